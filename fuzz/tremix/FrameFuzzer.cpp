// libFuzzer target: the receive buffer's frame cutter and the JSON-to-record copy, which must
// read every text as the reference reading does (the same texts accepted, the same bytes copied).
// The first input byte chooses the receive sizes; the rest is the byte stream from the fixture.
#include "CFrameBuffer.h"
#include "FixtureProtocol.h"
#include "FixtureReplyReader.h"
#include "JsonCopyReference.h"

#include <memory>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

template <std::size_t N> void checkText(const char (&field)[N]) {
    check(std::memchr(field, '\0', N) != nullptr);
}

void checkResult(const FixtureTestResult& r) {
    checkText(r.uuid);
    checkText(r.mac);
    checkText(r.uart);
    checkText(r.audio);
    check(std::strlen(r.uart) <= 16);
    // The counts are the entries filled, within the record.
    check(r.gpioCount >= 0 && r.gpioCount <= FIXTURE_MAX_ITEMS);
    check(r.networkCount >= 0 && r.networkCount <= FIXTURE_MAX_ITEMS);
    for (int i = 0; i < FIXTURE_MAX_ITEMS; ++i) {
        checkText(r.gpio[i].name);
        checkText(r.gpio[i].function);
        checkText(r.gpio[i].status);
        checkText(r.network[i].name);
        checkText(r.network[i].status);
    }
}

// Reads text with the library's reader and the reference; aborts where they differ.
void readBoth(const char* text, std::size_t length) {
    static tremix::FixtureReplyReader reader;
    static const auto reply = std::make_unique<tremix::FixtureReply>();
    static FixtureTestResult pattern;
    static FixtureDevInfo devPattern;
    std::memset(&pattern, 0x5A, sizeof pattern);
    std::memset(&devPattern, 0x3C, sizeof devPattern);
    const auto expected =
        std::make_unique<reference::Reading>(reference::read(text, length, pattern, devPattern));
    const bool object = reader.Read(text, length, *reply);
    check(object == expected->object);
    if (!object)
        return;
    check(reply->Cmd() == expected->cmd && reply->Mac() == expected->mac);
    (void)tremix::macMatches(reply->Mac(), "AA:BB:CC:DD:EE:FF");
    const auto result = std::make_unique<FixtureTestResult>(pattern);
    check(reply->TestResult(*result) == expected->result);
    check(std::memcmp(result.get(), &expected->record, sizeof pattern) == 0);
    if (expected->result) {
        check(!expected->mac.empty() && expected->mac.find('\0') == std::string::npos);
        checkResult(*result);
    }
    FixtureDevInfo dev = devPattern;
    reply->DevList(dev);
    check(std::memcmp(&dev, &expected->dev, sizeof dev) == 0);
}

void handleFrame(const tremix::FixtureFrameHeader& header, const char* payload, std::size_t length) {
    check(header.mark == tremix::kFrameMark);
    readBoth(payload, length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t step = 1 + data[0] * 37u;
    ++data;
    --size;

    // Cut the stream as it would arrive in receives of `step` bytes.
    tremix::CFrameBuffer buffer(120000);
    std::size_t pos = 0;
    std::size_t frames = 0;
    while (pos < size) {
        const std::size_t n = std::min(step, size - pos);
        check(buffer.Append(data + pos, n) == n);
        pos += n;
        std::size_t pending = 0;
        frames += buffer.Cut(handleFrame, &pending);
        check(buffer.Count() < tremix::kFrameHeaderSize + tremix::kMaxPayload);
        if (buffer.Count() > 0)
            check(buffer.WritePtr()[-static_cast<std::ptrdiff_t>(buffer.Count())] == tremix::kFrameMark);
    }
    (void)frames;

    // The whole input as one JSON text.
    readBoth(reinterpret_cast<const char*>(data), size);
    return 0;
}
