#include "FixtureReplyReader.h"

// The fast parser scans texts 16 bytes at a time (its only user in the library is this file).
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <json/json.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

namespace tremix {

namespace {

static_assert(std::is_same<rapidjson::SizeType, unsigned>::value, "the events' length type");

// In place, in a copy of the text; numbers come as their texts, converted exactly here.
constexpr unsigned kFastFlags =
    rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// The reader the protocol was first read with, in its default settings: comments, trailing
// commas and text after the object are accepted, nesting is limited.
bool readLenient(const char* text, std::size_t length, Json::Value& out) {
    thread_local std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    try {
        return reader->parse(text, text + length, &out, nullptr);
    } catch (...) {
        return false;
    }
}

bool same(const char* text, std::size_t length, std::string_view word) {
    return std::string_view(text, length) == word;
}

// Copies a text into a fixed field, bounded and terminated, the rest zero. A zero byte inside is
// stored as '?': the field then shows that more followed and never reads as a shorter text.
void copyText(char* field, std::size_t size, const char* text, std::size_t length) {
    const std::size_t n = length < size - 1 ? length : size - 1;
    for (std::size_t i = 0; i < n; ++i)
        field[i] = text[i] == '\0' ? '?' : text[i];
    std::memset(field + n, 0, size - n);
}

int intOf(std::int64_t value) {
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

int intOf(std::uint64_t value) {
    return value <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(value) : 0;
}

// An entry that reads OK: a name and the status "OK" (the whole text).
template <typename Item> bool itemOk(const Item& item) {
    return item.name[0] != '\0' && std::strcmp(item.status, "OK") == 0;
}

} // namespace

bool FixtureReplyReader::Read(const char* text, std::size_t length, FixtureReply& out) {
    if (!text || length == 0)
        return false;
    Begin(out, true);
    // A zero byte ends the text for the fast parser: one before the object's end makes it refuse.
    // The zeros behind it fill the 16-byte block the terminator lies in, which the parser loads whole.
    m_text.assign(text, text + length);
    m_text.resize(length + 16, '\0');
    rapidjson::InsituStringStream stream(m_text.data());
    rapidjson::Reader reader; // allocates nothing: in place, nothing goes on its stack
    if (!reader.Parse<kFastFlags>(stream, *this).IsError())
        return Done();
    Json::Value root;
    if (!readLenient(text, length, root) || !root.isObject())
        return false;
    Begin(out, false);
    Replay(root);
    return Done();
}

void FixtureReplyReader::Begin(FixtureReply& out, bool fast) {
    m_out = &out;
    out.Clear();
    m_fast = fast;
    m_root = false;
    m_depth = 0;
    m_skipTo = 0;
    m_field = Field::None;
    m_list = Field::None;
    m_index = 0;
    m_itemDepth = 0;
}

bool FixtureReplyReader::Done() {
    if (!m_root)
        return false;
    FixtureTestResult& result = m_out->m_result;
    copyText(result.mac, sizeof result.mac, m_out->m_mac.data(), m_out->m_mac.size());
    return true;
}

void FixtureReplyReader::Replay(const Json::Value& value) {
    switch (value.type()) {
    case Json::nullValue:
        Null();
        break;
    case Json::intValue:
        Int64(value.asInt64());
        break;
    case Json::uintValue:
        Uint64(value.asUInt64());
        break;
    case Json::realValue:
        Double(value.asDouble());
        break;
    case Json::booleanValue:
        Bool(value.asBool());
        break;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        Scalar(begin, static_cast<std::size_t>(end - begin), true, 0);
        break;
    }
    case Json::arrayValue:
        Open(false);
        for (Json::ArrayIndex i = 0; !m_skipTo && i < value.size(); ++i)
            Replay(value[i]);
        Close();
        break;
    case Json::objectValue:
        Open(true);
        for (auto it = value.begin(); !m_skipTo && it != value.end(); ++it) {
            const std::string name = it.name();
            Key(name.data(), static_cast<unsigned>(name.size()), true);
            Replay(*it);
        }
        Close();
        break;
    }
}

bool FixtureReplyReader::Null() {
    return Scalar(nullptr, 0, false, 0);
}
bool FixtureReplyReader::Bool(bool) {
    return Scalar(nullptr, 0, false, 0);
}
bool FixtureReplyReader::Int(int value) {
    return Scalar(nullptr, 0, false, value);
}
bool FixtureReplyReader::Uint(unsigned value) {
    return Scalar(nullptr, 0, false, intOf(static_cast<std::uint64_t>(value)));
}
bool FixtureReplyReader::Int64(std::int64_t value) {
    return Scalar(nullptr, 0, false, intOf(value));
}
bool FixtureReplyReader::Uint64(std::uint64_t value) {
    return Scalar(nullptr, 0, false, intOf(value));
}
bool FixtureReplyReader::Double(double value) {
    // An integral number within int reads as that int, whatever its notation ("1.0", "1e2").
    double whole = 0;
    const bool integral = value >= INT_MIN && value <= INT_MAX && std::modf(value, &whole) == 0.0;
    return Scalar(nullptr, 0, false, integral ? static_cast<int>(value) : 0);
}
bool FixtureReplyReader::RawNumber(const char* text, unsigned length, bool) {
    // An integer of up to nine digits is exact as it stands.
    const bool minus = length > 0 && text[0] == '-';
    const std::size_t digits = length - (minus ? 1 : 0);
    if (digits >= 1 && digits <= 9) {
        int value = 0;
        for (std::size_t i = minus ? 1 : 0; i < length && value >= 0; ++i)
            value = text[i] >= '0' && text[i] <= '9' ? value * 10 + (text[i] - '0') : -1;
        if (value >= 0)
            return Scalar(nullptr, 0, false, minus ? -value : value);
    }
    // Correctly rounded, whatever the locale; one too large or too small for a double goes to
    // the lenient reader, which decides.
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, text + length, value);
    if (read.ec != std::errc() || read.ptr != text + length)
        return false;
    return Double(value);
}
bool FixtureReplyReader::String(const char* text, unsigned length, bool) {
    return Scalar(text, length, true, 0);
}
bool FixtureReplyReader::StartObject() {
    return Open(true);
}
bool FixtureReplyReader::EndObject(unsigned) {
    return Close();
}
bool FixtureReplyReader::StartArray() {
    return Open(false);
}
bool FixtureReplyReader::EndArray(unsigned) {
    return Close();
}

// Depth 1 is the object's members, 2 the elements of a "gpio" or "network" array, 3 the members
// of such an element; everything else is skipped.
bool FixtureReplyReader::Key(const char* text, unsigned length, bool) {
    if (m_skipTo)
        return true;
    if (m_depth == 1) {
        static constexpr struct {
            std::string_view key;
            Field field;
        } kTop[] = {{"cmd", Field::Cmd},   {"mac", Field::Mac},         {"uuid", Field::Uuid},
                    {"port", Field::Port}, {"uart", Field::Uart},       {"audio", Field::Audio},
                    {"gpio", Field::Gpio}, {"network", Field::Network}, {"version", Field::Version},
                    {"mode", Field::Mode}, {"port_num", Field::PortNum}};
        m_field = Field::None;
        for (const auto& top : kTop)
            if (same(text, length, top.key)) {
                m_field = top.field;
                break;
            }
    } else if (m_depth == 3) {
        if (same(text, length, "name"))
            m_field = Field::Name;
        else if (same(text, length, "status"))
            m_field = Field::Status;
        else if (same(text, length, "function") && m_list == Field::Gpio)
            m_field = Field::Function;
        else
            m_field = Field::None;
    }
    return true;
}

bool FixtureReplyReader::Scalar(const char* text, std::size_t length, bool isText, int number) {
    if (m_skipTo)
        return true;
    if (m_depth == 1 || m_depth == 3) {
        Assign(text, length, isText, number);
    } else if (m_depth == 2) {
        // An element that is not an object is an item with every text empty.
        BeginItem();
        EndItem();
    }
    return true;
}

bool FixtureReplyReader::Open(bool object) {
    ++m_depth;
    if (m_fast && m_depth > kFastDepth)
        return false;
    if (m_skipTo)
        return true;
    if (m_depth == 1) {
        m_root = object;
        if (object)
            return true;
    } else if (m_depth == 2 && !object && (m_field == Field::Gpio || m_field == Field::Network)) {
        ResetList(m_field);
        m_list = m_field;
        return true;
    } else if (m_depth == 3) {
        BeginItem();
        m_itemDepth = 3;
        if (object)
            return true;
    } else {
        // A container where a text or a number belongs reads as missing.
        Assign(nullptr, 0, false, 0);
    }
    m_skipTo = m_depth;
    return true;
}

bool FixtureReplyReader::Close() {
    const int depth = m_depth--;
    if (m_skipTo) {
        if (depth != m_skipTo)
            return true;
        m_skipTo = 0;
    }
    if (depth == 3 && m_itemDepth == 3)
        EndItem();
    else if (depth == 2)
        m_list = Field::None;
    return true;
}

void FixtureReplyReader::Assign(const char* text, std::size_t length, bool isText, int number) {
    FixtureTestResult& result = m_out->m_result;
    FixtureDevInfo& dev = m_out->m_dev;
    if (!isText) {
        text = "";
        length = 0;
    }
    switch (m_field) {
    case Field::None:
        break;
    case Field::Cmd:
        m_out->m_cmd.assign(text, length);
        break;
    case Field::Mac:
        m_out->m_mac.assign(text, length);
        break;
    case Field::Uuid:
        copyText(result.uuid, sizeof result.uuid, text, length);
        copyText(dev.uuid, sizeof dev.uuid, text, length);
        break;
    case Field::Port:
        result.port = isText ? 0 : number;
        break;
    case Field::Uart:
        copyText(result.uart, 17, text, length);
        break;
    case Field::Audio:
        copyText(result.audio, sizeof result.audio, text, length);
        break;
    case Field::Gpio:
    case Field::Network:
        ResetList(m_field);
        break;
    case Field::Version:
        copyText(dev.version, sizeof dev.version, text, length);
        break;
    case Field::Mode:
        copyText(dev.mode, sizeof dev.mode, text, length);
        break;
    case Field::PortNum:
        dev.port_num = isText ? 0 : number;
        break;
    case Field::Name: {
        // A name of zero bytes only names nothing.
        std::size_t i = 0;
        while (i < length && text[i] == '\0')
            ++i;
        if (i == length)
            length = 0;
        char* name = m_list == Field::Gpio ? ItemGpio().name : ItemNet().name;
        copyText(name, sizeof(FixtureNetItem::name), text, length);
        break;
    }
    case Field::Function:
        copyText(ItemGpio().function, sizeof(FixtureGpioItem::function), text, length);
        break;
    case Field::Status: {
        char* status = m_list == Field::Gpio ? ItemGpio().status : ItemNet().status;
        copyText(status, sizeof(FixtureNetItem::status), text, length);
        break;
    }
    }
}

FixtureGpioItem& FixtureReplyReader::ItemGpio() {
    return m_index < FIXTURE_MAX_ITEMS ? m_out->m_result.gpio[m_index] : m_gpioDropped;
}

FixtureNetItem& FixtureReplyReader::ItemNet() {
    return m_index < FIXTURE_MAX_ITEMS ? m_out->m_result.network[m_index] : m_netDropped;
}

void FixtureReplyReader::ResetList(Field list) {
    FixtureTestResult& result = m_out->m_result;
    if (list == Field::Gpio)
        result.gpioCount = m_out->m_gpioUsed = 0;
    else
        result.networkCount = m_out->m_netUsed = 0;
    m_index = 0;
    m_allOk = true;
    m_replaced = false;
}

void FixtureReplyReader::BeginItem() {
    if (m_list == Field::Gpio)
        std::memset(&ItemGpio(), 0, sizeof(FixtureGpioItem));
    else
        std::memset(&ItemNet(), 0, sizeof(FixtureNetItem));
}

// Entry i holds element i, the first 128 of them. Of further elements, the first that does not
// read OK takes the last entry when the kept ones all read OK, so that a list never reads OK for
// what was dropped; the others are dropped.
void FixtureReplyReader::EndItem() {
    FixtureTestResult& result = m_out->m_result;
    const bool gpio = m_list == Field::Gpio;
    const bool ok = gpio ? itemOk(ItemGpio()) : itemOk(ItemNet());
    if (m_index < FIXTURE_MAX_ITEMS) {
        m_allOk = m_allOk && ok;
        (gpio ? result.gpioCount : result.networkCount) = m_index + 1;
        (gpio ? m_out->m_gpioUsed : m_out->m_netUsed) = m_index + 1;
    } else if (m_allOk && !m_replaced && !ok) {
        if (gpio)
            result.gpio[FIXTURE_MAX_ITEMS - 1] = m_gpioDropped;
        else
            result.network[FIXTURE_MAX_ITEMS - 1] = m_netDropped;
        m_replaced = true;
    }
    ++m_index;
    m_itemDepth = 0;
}

} // namespace tremix
