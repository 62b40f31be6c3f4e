#include "FixtureReply.h"

#include <cstddef>
#include <cstring>

namespace tremix {

namespace {
// The parts of the record around the two lists.
constexpr std::size_t kHeadEnd = offsetof(FixtureTestResult, gpio);
constexpr std::size_t kMidStart = offsetof(FixtureTestResult, audio);
constexpr std::size_t kMidEnd = offsetof(FixtureTestResult, network);
static_assert(kMidStart == kHeadEnd + sizeof(FixtureTestResult::gpio), "record layout");
static_assert(sizeof(FixtureTestResult) == kMidEnd + sizeof(FixtureTestResult::network), "record layout");

// Copies the used entries of a list and zeroes the rest.
template <typename Item, std::size_t N> void copyList(Item (&to)[N], const Item (&from)[N], int used) {
    const std::size_t n = static_cast<std::size_t>(used);
    std::memcpy(to, from, n * sizeof(Item));
    std::memset(to + n, 0, (N - n) * sizeof(Item));
}
} // namespace

void FixtureReply::Clear() {
    m_cmd.clear();
    m_mac.clear();
    auto* bytes = reinterpret_cast<unsigned char*>(&m_result);
    std::memset(bytes, 0, kHeadEnd);
    std::memset(bytes + kMidStart, 0, kMidEnd - kMidStart);
    m_gpioUsed = m_netUsed = 0;
    std::memset(&m_dev, 0, sizeof m_dev);
}

bool FixtureReply::TestResult(FixtureTestResult& out) const {
    // A MAC with a zero byte inside names no device: no C text can ask for it.
    if (m_mac.empty() || m_mac.find('\0') != std::string::npos)
        return false;
    auto* to = reinterpret_cast<unsigned char*>(&out);
    const auto* from = reinterpret_cast<const unsigned char*>(&m_result);
    std::memcpy(to, from, kHeadEnd);
    copyList(out.gpio, m_result.gpio, m_gpioUsed);
    std::memcpy(to + kMidStart, from + kMidStart, kMidEnd - kMidStart);
    copyList(out.network, m_result.network, m_netUsed);
    return true;
}

void FixtureReply::DevList(FixtureDevInfo& out) const {
    if (m_dev.version[0] != '\0')
        std::memcpy(out.version, m_dev.version, sizeof out.version);
    if (m_dev.uuid[0] != '\0')
        std::memcpy(out.uuid, m_dev.uuid, sizeof out.uuid);
    if (m_dev.mode[0] != '\0')
        std::memcpy(out.mode, m_dev.mode, sizeof out.mode);
    out.port_num = m_dev.port_num;
}

} // namespace tremix
