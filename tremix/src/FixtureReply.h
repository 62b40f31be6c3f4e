// What one frame's JSON object says, read once (FixtureReplyReader): its command, its MAC and the
// fields of a test_result and of a device_list, already cut to the records' fields. A reply goes
// as it is to the request it answers, a push to the session's store.
#pragma once

#include "tremix/Tremix.h"

#include <string>

namespace tremix {

class FixtureReply {
public:
    // Holds nothing yet (the item lists are not zeroed: only their used entries are ever read).
    FixtureReply() { Clear(); }

    // "cmd" and "mac" whole, zero bytes included; empty when missing or not a text.
    const std::string& Cmd() const { return m_cmd; }
    const std::string& Mac() const { return m_mac; }
    // Copies the test result into out; false, out unchanged, when "mac" is missing, empty, not a
    // text or holds a zero byte.
    bool TestResult(FixtureTestResult& out) const;
    // Writes the non-empty texts of a device list over out's fields, and always port_num.
    void DevList(FixtureDevInfo& out) const;

private:
    friend class FixtureReplyReader;

    // Empties every field; the entries of the lists are left as they are, none of them used.
    void Clear();

    std::string m_cmd;
    std::string m_mac;
    // Of the lists, only the first m_gpioUsed and m_netUsed entries are written (the counts are
    // at most these); mac is filled once the object has been read.
    FixtureTestResult m_result;
    int m_gpioUsed;
    int m_netUsed;
    FixtureDevInfo m_dev; // a text left empty is not written
};

} // namespace tremix
