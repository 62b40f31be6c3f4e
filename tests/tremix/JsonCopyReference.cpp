#include "JsonCopyReference.h"

#include "fields/FixedField.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace reference {

namespace {

bool parseJsonObject(const char* text, std::size_t length, Json::Value& out) {
    if (!text || length == 0)
        return false;
    static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        Json::Value value;
        if (!reader->parse(text, text + length, &value, nullptr) || !value.isObject())
            return false;
        out.swap(value);
        return true;
    } catch (...) {
        return false;
    }
}

const Json::Value* member(const Json::Value& object, const char* key) {
    return object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
}

std::string jsonString(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isString() ? value->asString() : std::string();
}

int jsonInt(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    return value && value->isInt() ? value->asInt() : 0;
}

template <typename Item> bool itemOk(const Item& item) {
    return item.name[0] != '\0' && std::strcmp(item.status, "OK") == 0;
}

template <typename Item, typename Fill>
int copyItems(const Json::Value& object, const char* key, Item* items, Fill fill) {
    const Json::Value* array = member(object, key);
    if (!array || !array->isArray())
        return 0;
    const Json::ArrayIndex size = std::min<Json::ArrayIndex>(array->size(), FIXTURE_MAX_ITEMS);
    bool allOk = true;
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        fill((*array)[i], items[i]);
        allOk = allOk && itemOk(items[i]);
    }
    for (Json::ArrayIndex i = size; allOk && i < array->size(); ++i) {
        Item dropped{};
        fill((*array)[i], dropped);
        if (!itemOk(dropped)) {
            items[size - 1] = dropped;
            break;
        }
    }
    return static_cast<int>(size);
}

void copyText(char* field, std::size_t size, const std::string& text) {
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    fixedfield::copyField(field, size, shown);
}

std::string itemName(const Json::Value& item) {
    std::string name = jsonString(item, "name");
    if (name.find_first_not_of('\0') == std::string::npos)
        name.clear();
    return name;
}

bool parseTestResult(const Json::Value& object, FixtureTestResult& out) {
    const std::string mac = jsonString(object, "mac");
    if (mac.empty() || mac.find('\0') != std::string::npos)
        return false;
    auto record = std::make_unique<FixtureTestResult>();
    std::memset(record.get(), 0, sizeof(FixtureTestResult));
    copyText(record->mac, sizeof record->mac, mac);
    copyText(record->uuid, sizeof record->uuid, jsonString(object, "uuid"));
    record->port = jsonInt(object, "port");
    copyText(record->uart, 17, jsonString(object, "uart"));
    copyText(record->audio, sizeof record->audio, jsonString(object, "audio"));
    record->gpioCount =
        copyItems(object, "gpio", record->gpio, [](const Json::Value& e, FixtureGpioItem& item) {
            copyText(item.name, sizeof item.name, itemName(e));
            copyText(item.function, sizeof item.function, jsonString(e, "function"));
            copyText(item.status, sizeof item.status, jsonString(e, "status"));
        });
    record->networkCount =
        copyItems(object, "network", record->network, [](const Json::Value& e, FixtureNetItem& item) {
            copyText(item.name, sizeof item.name, itemName(e));
            copyText(item.status, sizeof item.status, jsonString(e, "status"));
        });
    std::memcpy(&out, record.get(), sizeof(FixtureTestResult));
    return true;
}

void parseDevList(const Json::Value& object, FixtureDevInfo& out) {
    const std::string version = jsonString(object, "version");
    const std::string uuid = jsonString(object, "uuid");
    const std::string mode = jsonString(object, "mode");
    if (!version.empty())
        copyText(out.version, sizeof out.version, version);
    if (!uuid.empty())
        copyText(out.uuid, sizeof out.uuid, uuid);
    if (!mode.empty())
        copyText(out.mode, sizeof out.mode, mode);
    out.port_num = jsonInt(object, "port_num");
}

} // namespace

Reading read(const char* text, std::size_t length, const FixtureTestResult& record,
             const FixtureDevInfo& dev) {
    Reading reading;
    reading.record = record;
    reading.dev = dev;
    Json::Value object;
    reading.object = parseJsonObject(text, length, object);
    if (!reading.object)
        return reading;
    reading.cmd = jsonString(object, "cmd");
    reading.mac = jsonString(object, "mac");
    reading.result = parseTestResult(object, reading.record);
    parseDevList(object, reading.dev);
    return reading;
}

} // namespace reference
