// The first reading of the protocol's JSON, kept as the reference the library's reader is held
// to: a parse with the lenient tree reader in its default settings, then type-checked reads of
// the tree into the records.
#pragma once

#include "tremix/Tremix.h"

#include <cstddef>
#include <string>

namespace reference {

struct Reading {
    bool object = false; // the text is a JSON object
    std::string cmd;     // "cmd" and "mac" as texts ("" when missing or not a text)
    std::string mac;
    bool result = false;      // a test result was copied into record
    FixtureTestResult record; // as handed in when no result
    FixtureDevInfo dev;       // as handed in, then the device list's fields written over it
};

// Reads text; record and dev start as copies of the given ones.
Reading read(const char* text, std::size_t length, const FixtureTestResult& record,
             const FixtureDevInfo& dev);

} // namespace reference
