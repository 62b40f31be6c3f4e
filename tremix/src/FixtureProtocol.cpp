#include "FixtureProtocol.h"

#include "FixtureReplyReader.h"

#include <json/json.h>

#include <memory>
#include <sstream>

namespace tremix {

const char* const kCmdHeartbeat = "heart_beat";
const char* const kCmdDeviceList = "device_list";
const char* const kCmdTestResult = "test_result";

namespace {

std::string writeCompact(const Json::Value& value) {
    thread_local std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(value, &out);
    out << '\n';
    return out.str();
}

std::string getRequest(const char* cmd) {
    Json::Value request(Json::objectValue);
    request["action"] = "get";
    request["cmd"] = cmd;
    return writeCompact(request);
}

} // namespace

std::string heartbeatRequest() {
    return getRequest(kCmdHeartbeat);
}
std::string deviceListRequest() {
    return getRequest(kCmdDeviceList);
}

std::string testResultRequest(const char* mac) {
    // The compact writer's bytes for {"action","cmd","mac"} (keys sorted), built directly.
    static const char head[] = "{\"action\":\"get\",\"cmd\":\"test_result\",\"mac\":";
    const std::string quoted = Json::valueToQuotedString(mac ? mac : "");
    std::string request;
    request.reserve(sizeof head + quoted.size() + 2);
    request.append(head, sizeof head - 1).append(quoted).append("}\n");
    return request;
}

std::string buildFrame(std::uint8_t type, const std::string& payload) {
    const std::size_t length = payload.size() > kMaxPayload ? kMaxPayload : payload.size();
    std::string frame;
    frame.reserve(kFrameHeaderSize + length);
    frame.push_back(static_cast<char>(kFrameMark));
    frame.push_back(0x01);
    frame.push_back(static_cast<char>(type));
    frame.push_back(0x01);
    frame.push_back(static_cast<char>(length & 0xFF));
    frame.push_back(static_cast<char>((length >> 8) & 0xFF));
    frame.push_back(0);
    frame.push_back(0);
    frame.append(payload, 0, length);
    return frame;
}

bool parseTestResult(const char* text, std::size_t length, FixtureTestResult& out) {
    thread_local FixtureReplyReader reader;
    thread_local auto reply = std::make_unique<FixtureReply>();
    return reader.Read(text, length, *reply) && reply->TestResult(out);
}

bool parseDevList(const char* text, std::size_t length, FixtureDevInfo& out) {
    thread_local FixtureReplyReader reader;
    thread_local auto reply = std::make_unique<FixtureReply>();
    if (!reader.Read(text, length, *reply))
        return false;
    reply->DevList(out);
    return true;
}

std::string macKey(std::string_view mac) {
    if (mac.empty() || mac.find('\0') != std::string::npos)
        return std::string();
    std::string key; // a MAC's twelve digits stay within the string's own buffer
    for (char c : mac) {
        if (c >= 'A' && c <= 'Z')
            key.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key.push_back(c);
    }
    return key.empty() ? "=" + std::string(mac) : key;
}

bool macMatches(const std::string& a, const std::string& b) {
    const std::string key = macKey(a);
    return !key.empty() && key == macKey(b);
}

} // namespace tremix
