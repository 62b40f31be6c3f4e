// The fake fixture's result files and its all-pass result.
#include "FixtureSim.h"

#include <json/json.h>

#include <fstream>
#include <sstream>

namespace {

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::string member(const Json::Value& object, const char* key) {
    const Json::Value* v =
        object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
    return v && v->isString() ? v->asString() : std::string();
}

} // namespace

std::string FixtureSim::passResult(const std::string& mac) {
    Json::Value r(Json::objectValue);
    r["cmd"] = "test_result";
    r["mac"] = mac;
    r["uuid"] = "fixture-sim-0001";
    r["port"] = 1;
    r["uart"] = "OK";
    r["audio"] = "OK";
    const char* gpioNames[] = {"GPIO1", "GPIO2", "GPIO3", "GPIO4"};
    const char* gpioFunctions[] = {"IR-CUT", "LED", "ALARM-IN", "ALARM-OUT"};
    for (int i = 0; i < 4; ++i) {
        Json::Value item(Json::objectValue);
        item["name"] = gpioNames[i];
        item["function"] = gpioFunctions[i];
        item["status"] = "OK";
        r["gpio"].append(item);
    }
    const char* netNames[] = {"eth0", "wifi"};
    for (const char* name : netNames) {
        Json::Value item(Json::objectValue);
        item["name"] = name;
        item["status"] = "OK";
        r["network"].append(item);
    }
    return compact(r);
}

bool FixtureSim::loadResults(const std::string& path, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    Json::Value root;
    try {
        Json::CharReaderBuilder builder;
        std::string message;
        if (!Json::parseFromStream(builder, text, &root, &message)) {
            if (error)
                *error = message;
            return false;
        }
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
    // An entry that names its MAC and nothing else has no result of its own: the all-pass one.
    const auto take = [this](const std::string& mac, const Json::Value& item) {
        bool onlyMac = item.isObject();
        for (const std::string& name : item.isObject() ? item.getMemberNames() : std::vector<std::string>())
            onlyMac = onlyMac && (name == "mac" || name == "cmd");
        setResult(mac, onlyMac ? passResult(mac) : compact(item));
    };
    if (root.isArray()) {
        for (const Json::Value& item : root) {
            const std::string mac = member(item, "mac");
            if (!mac.empty())
                take(mac, item);
        }
        return true;
    }
    if (root.isObject()) {
        for (const std::string& mac : root.getMemberNames()) {
            Json::Value item = root[mac];
            if (item.isObject() && !item.isMember("mac"))
                item["mac"] = mac;
            take(mac, item);
        }
        return true;
    }
    if (error)
        *error = "expected a JSON array or object";
    return false;
}
