// Reads a frame's JSON text once, straight into a FixtureReply, walking each member once and
// copying each text from the parser into its field. Strict JSON is read by a fast event parser;
// whatever it refuses (comments, trailing commas, a byte-order mark, raw control bytes in a text,
// numbers such as "01" or "+1", deep nesting) goes to the lenient reader the protocol was first
// read with, whose tree is walked through the same copy rules, so both accept the same texts and
// fill the same fields. A repeated key takes its last value.
#pragma once

#include "FixtureReply.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Json {
class Value;
}

namespace tremix {

class FixtureReplyReader {
public:
    // False when the text is not a JSON object; out is then of no use.
    bool Read(const char* text, std::size_t length, FixtureReply& out);

    // The fast parser's events (lengths in its size type).
    bool Null();
    bool Bool(bool value);
    bool Int(int value);
    bool Uint(unsigned value);
    bool Int64(std::int64_t value);
    bool Uint64(std::uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, unsigned length, bool copy);
    bool String(const char* text, unsigned length, bool copy);
    bool StartObject();
    bool Key(const char* text, unsigned length, bool copy);
    bool EndObject(unsigned members);
    bool StartArray();
    bool EndArray(unsigned elements);

    // Deeper than this the fast parser gives the text to the lenient reader, which has its own
    // limit.
    static constexpr int kFastDepth = 32;

private:
    enum class Field : std::uint8_t {
        None,
        Cmd,
        Mac,
        Uuid,
        Port,
        Uart,
        Audio,
        Gpio,
        Network,
        Version,
        Mode,
        PortNum,
        Name,
        Function,
        Status
    };

    void Begin(FixtureReply& out, bool fast);
    bool Done();
    void Replay(const Json::Value& value);
    // A value that is not a container, for the current key or list element.
    bool Scalar(const char* text, std::size_t length, bool isText, int number);
    bool Open(bool object);
    bool Close();
    // The current key's field: text (isText) or cleared, or the number for a port.
    void Assign(const char* text, std::size_t length, bool isText, int number);
    void ResetList(Field list);
    void BeginItem();
    void EndItem();
    // The entry of the current element: its place in the record, or the dropped item's.
    FixtureGpioItem& ItemGpio();
    FixtureNetItem& ItemNet();

    std::vector<char> m_text; // the fast parser's copy of the text
    FixtureReply* m_out = nullptr;
    bool m_fast = true;
    bool m_root = false; // the text is an object
    int m_depth = 0;     // containers open
    int m_skipTo = 0;    // > 0: inside a container that is skipped, opened at this depth
    Field m_field = Field::None;
    Field m_list = Field::None; // the list whose array is open at depth 2
    int m_index = 0;            // its next element
    int m_itemDepth = 0;        // the depth an element's container opened at (0: none)
    bool m_allOk = true;        // the kept entries all read OK
    bool m_replaced = false;    // a dropped item took the last entry
    FixtureGpioItem m_gpioDropped{};
    FixtureNetItem m_netDropped{};
};

} // namespace tremix
