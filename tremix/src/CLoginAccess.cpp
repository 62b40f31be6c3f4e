#include "CLoginAccess.h"

#include "CClient.h"
#include "LibraryThread.h"
#include "TestHooks.h"
#include "TremixTime.h"
#include "Trace.h"
#include "quillet/Quillet.h"
#include "winport/WinPort.h"

#include <cstdint>
#include <cstring>

namespace tremix {

CLoginAccess::~CLoginAccess() {
    StopThread();
    WriteLines();
}

void CLoginAccess::LogFrame(const char* payload, std::size_t length) {
    // Requests are refused on the library's threads: a frame read there is the connection thread's.
    if (!onLibraryThread()) {
        std::lock_guard<std::mutex> lock(m_lineLock);
        if (m_queued.size() + sizeof(std::uint32_t) + length <= kMaxQueuedBytes) {
            const auto size = static_cast<std::uint32_t>(length);
            m_queued.append(reinterpret_cast<const char*>(&size), sizeof size);
            m_queued.append(payload, length);
            return;
        }
    }
    WriteLines(payload, length);
}

void CLoginAccess::WriteLines(const char* payload, std::size_t length) {
    std::lock_guard<std::mutex> writing(m_writeLock);
    {
        std::lock_guard<std::mutex> lock(m_lineLock);
        m_writing.swap(m_queued);
    }
    auto write = [](const char* text, std::size_t n) {
        Qx_Write_Log(600, "CLoginAccess::ProcessCMD", "pRecvbuf:%.*s, nRecvLen:%d", static_cast<int>(n), text,
                     static_cast<int>(n));
    };
    for (std::size_t at = 0; at + sizeof(std::uint32_t) <= m_writing.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, m_writing.data() + at, sizeof size);
        at += sizeof size;
        write(m_writing.data() + at, size);
        at += size;
    }
    m_writing.clear();
    if (payload)
        write(payload, length);
}

void CLoginAccess::Lost() {
    SetLinkUp(false);
    if (m_sink && m_running.load())
        m_sink->MessageNotify(IAccessEvent::kLost, m_index, nullptr);
    SetExit(true);
}

void CLoginAccess::RunOnce() {
    WriteLines();
    if (!Opened()) {
        SetOpened();
        trace("m_Chaninfo.host = %s, m_Chaninfo.port = %d, CClient::m_WaitTime = %d \n", m_Chaninfo.host,
              m_Chaninfo.port, CClient::m_WaitTime.load());
        if (OpenConnection(m_Chaninfo.host, m_Chaninfo.port) != 0) {
            if (m_sink && m_running.load())
                m_sink->MessageNotify(IAccessEvent::kLost, m_index, nullptr);
            SetExit(true);
            return;
        }
        if (const TestHooks* hooks = testHooks(); hooks && hooks->connected)
            hooks->connected(hooks->user);
        SetLinkUp(true);
        TouchLastRecv();
        if (m_sink && m_running.load())
            m_sink->MessageNotify(IAccessEvent::kConnected, m_index, nullptr);
        return;
    }
    const int received = RecvData();
    if (received > 0)
        return;
    if (received < 0) {
        Lost();
        return;
    }
    if (nowMs() - LastRecvMs() >= scaledMs(kSilenceLimitMs)) {
        trace("IP[%s:%d]-INDEXID[%d] recv no data more than 10s, reconnecting...\n", m_Chaninfo.host,
              m_Chaninfo.port, m_index);
        Lost();
    }
    winport::sleepRealMs(10);
}

void CLoginAccess::ProcessCMD(const FixtureFrameHeader& header, const char* payload, std::size_t length) {
    LogFrame(payload, length);
    if (header.type != kFrameReply && header.type != kFramePush)
        return;
    if (!m_reply) {
        std::lock_guard<std::mutex> lock(m_spareLock);
        m_reply = m_spare ? std::move(m_spare) : std::make_unique<FixtureReply>();
    }
    if (!m_replyReader.Read(payload, length, *m_reply)) {
        trace("bad json format!\n");
        return;
    }
    const std::string& cmd = m_reply->Cmd();
    if (header.type == kFrameReply) {
        if (cmd == kCmdHeartbeat) {
            if (m_sink)
                m_sink->MessageNotify(IAccessEvent::kHeartbeatReply, m_index, nullptr);
        } else if (cmd == kCmdDeviceList || cmd == kCmdTestResult) {
            const std::string key = CRequestGate::KeyOf(cmd, m_reply->Mac());
            if (!OfferReply(key, m_reply))
                Qx_Write_Log(600, "CLoginAccess::ProcessCMD", "reply not awaited, dropped: %s", cmd.c_str());
        }
    } else if (cmd == kCmdTestResult && m_sink) {
        m_sink->MessageNotify(IAccessEvent::kPushedResult, static_cast<int>(length), m_reply.get());
    }
}

int CLoginAccess::GetDevList(FixtureDevInfo* out, std::uint64_t sendByNs) {
    if (!out)
        return -1;
    const std::string request = deviceListRequest();
    TREMIX_DEBUG_LINE("%s\n", request.c_str());
    std::unique_ptr<FixtureReply> reply;
    if (Request(request, CRequestGate::KeyOf(kCmdDeviceList, std::string()), "PTQ_FT_GetDevList", sendByNs,
                reply) != 0 ||
        !reply)
        return -1;
    reply->DevList(*out);
    Recycle(std::move(reply));
    return 0;
}

void CLoginAccess::Recycle(std::unique_ptr<FixtureReply> reply) {
    std::lock_guard<std::mutex> lock(m_spareLock);
    if (!m_spare)
        m_spare = std::move(reply);
}

int CLoginAccess::GetTestResult(const char* mac, FixtureTestResult* out, std::uint64_t sendByNs,
                                const std::function<bool(std::uint64_t)>& pushed) {
    // An empty MAC can never be answered (a result without a MAC is no result).
    if (!out || !mac || !*mac)
        return -1;
    const std::string request = testResultRequest(mac);
    TREMIX_DEBUG_LINE("%s\n", request.c_str());
    std::unique_ptr<FixtureReply> reply;
    const int got = Request(request, CRequestGate::KeyOf(kCmdTestResult, mac), "PTQ_FT_GetTestResult",
                            sendByNs, reply, pushed);
    if (got == 1)
        return 0;
    if (got != 0 || !reply)
        return -1;
    const bool copied = reply->TestResult(*out);
    Recycle(std::move(reply));
    return copied ? 0 : -1;
}

int CLoginAccess::SendHeartbeat() {
    const std::string request = heartbeatRequest();
    Qx_Write_Log(600, "CLoginAccess::SendHeartbeat", "SendCmdData:%s\n", request.c_str());
    return SendFrame(buildFrame(kFrameRequest, request), SendDeadlineNs());
}

} // namespace tremix
