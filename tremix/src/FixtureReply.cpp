#include "FixtureReply.h"

#include <cstring>

namespace tremix {

bool FixtureReply::TestResult(FixtureTestResult& out) const {
    // A MAC with a zero byte inside names no device: no C text can ask for it.
    if (m_mac.empty() || m_mac.find('\0') != std::string::npos)
        return false;
    std::memcpy(&out, &m_result, sizeof out);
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
