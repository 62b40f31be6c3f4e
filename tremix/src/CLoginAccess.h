// The fixture protocol on a connection: frame handling and the three requests.
#pragma once

#include "CNetAccess.h"
#include "FixtureReplyReader.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace tremix {

class CLoginAccess : public CNetAccess {
public:
    explicit CLoginAccess(IAccessEvent* sink) : CNetAccess(sink) {}
    ~CLoginAccess() override;

    // 0 with out filled, -1 on failure (out unchanged). Sent through the gate by sendByNs at the
    // latest. pushed, when given, copies a push that came after sentNs into out (true) for a
    // request without a reply in time.
    int GetDevList(FixtureDevInfo* out, std::uint64_t sendByNs);
    int GetTestResult(const char* mac, FixtureTestResult* out, std::uint64_t sendByNs,
                      const std::function<bool(std::uint64_t sentNs)>& pushed = nullptr);
    // Sends a heartbeat within one socket wait, without waiting for its reply; 0 sent, -1 not.
    int SendHeartbeat();

protected:
    void RunOnce() override;
    void ProcessCMD(const FixtureFrameHeader& header, const char* payload, std::size_t length) override;

private:
    void Lost();

    // Under the read lock, with ProcessCMD: each frame is read once into m_reply, which goes to
    // the request it answers (a new one is made for the next frame).
    FixtureReplyReader m_replyReader;
    std::unique_ptr<FixtureReply> m_reply;
    // A reply record a request has used, kept for the next frame.
    void Recycle(std::unique_ptr<FixtureReply> reply);
    std::mutex m_spareLock;
    std::unique_ptr<FixtureReply> m_spare;

    // The log line of each frame. A frame read on a request's thread has its line queued and
    // written by the connection thread on its next pass (or by the destructor), so that the
    // caller does not wait for it; the connection thread writes what is queued before a line of
    // its own, so that the lines keep the order of the frames.
    void LogFrame(const char* payload, std::size_t length);
    // Writes the queued lines, then the line of payload when given.
    void WriteLines(const char* payload = nullptr, std::size_t length = 0);
    std::mutex m_writeLock; // held while lines are written, taken before m_lineLock
    std::mutex m_lineLock;
    std::string m_queued;  // under m_lineLock: per line a 4-byte length, then the payload
    std::string m_writing; // under m_writeLock: the lines being written
    // Beyond this a request's thread writes the queue and its line itself.
    static constexpr std::size_t kMaxQueuedBytes = 1 << 20;
};

} // namespace tremix
