// The reader of the fixture's JSON against the reference reading (the lenient tree reader and
// type-checked copies): the same texts accepted, the same fields filled, byte for byte, for the
// listed quirks, the fuzzer's seeds and seeded random mutations of them.
#include "FixtureReplyReader.h"
#include "JsonCopyReference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tremix;

namespace {

std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The differences between the two readings of text, empty when they agree.
std::string differences(const std::string& text) {
    static FixtureReplyReader reader;
    static const auto reply = std::make_unique<FixtureReply>();
    FixtureTestResult pattern;
    std::memset(&pattern, 0x5A, sizeof pattern);
    FixtureDevInfo devPattern;
    std::memset(&devPattern, 0x3C, sizeof devPattern);
    const auto expected =
        std::make_unique<reference::Reading>(reference::read(text.data(), text.size(), pattern, devPattern));
    const bool object = reader.Read(text.data(), text.size(), *reply);
    std::string out;
    if (object != expected->object)
        return object ? "accepted, the reference refuses" : "refused, the reference accepts";
    if (!object)
        return out;
    if (reply->Cmd() != expected->cmd)
        out += "cmd '" + reply->Cmd() + "' against '" + expected->cmd + "'; ";
    if (reply->Mac() != expected->mac)
        out += "mac '" + reply->Mac() + "' against '" + expected->mac + "'; ";
    const auto result = std::make_unique<FixtureTestResult>(pattern);
    if (reply->TestResult(*result) != expected->result)
        out += "result given or not; ";
    else if (std::memcmp(result.get(), &expected->record, sizeof pattern) != 0)
        out += "test result record differs; ";
    FixtureDevInfo dev = devPattern;
    reply->DevList(dev);
    if (std::memcmp(&dev, &expected->dev, sizeof dev) != 0)
        out += "device list record differs; ";
    return out;
}

#define EXPECT_SAME_READING(text) EXPECT_EQ(differences(text), "") << "text (hex): " << hex(text)

std::string items(const char* key, int count, int failing, const char* extra = "", int failing2 = -1) {
    std::string list = std::string("\"") + key + "\":[";
    for (int i = 0; i < count; ++i) {
        list += i ? "," : "";
        list += "{\"name\":\"I" + std::to_string(i) + "\",\"status\":\"" +
                (i == failing || i == failing2 ? "NG" : "OK") + "\"" + extra + "}";
    }
    return list + "]";
}

std::vector<std::string> seeds() {
    std::vector<std::string> texts;
    DIR* dir = opendir(TREMIX_FUZZ_SEEDS);
    if (!dir)
        return texts;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream file(std::string(TREMIX_FUZZ_SEEDS) + "/" + entry->d_name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        texts.push_back(bytes.str());
    }
    closedir(dir);
    return texts;
}

} // namespace

TEST(TremixReplyParity, ListedQuirks) {
    const std::string zero(1, '\0');
    const std::vector<std::string> rows = {
        // comments, anywhere the lenient reader takes them, and where it does not
        R"({/*a*/"mac":"M"/*b*/,"port":1//c
})",
        "{\"mac\":\"M\"//c\r,\"uuid\":\"U\"\n}",
        R"({"mac"/*c*/:"M"})",
        R"({"mac":"M"/* unterminated)",
        // text after the object, trailing commas, a byte-order mark
        R"({"mac":"M"} {"mac":"N"})",
        R"({"mac":"M"}])",
        R"({"mac":"M","gpio":[{"name":"G","status":"OK"},],})",
        R"({"mac":"M",,"port":1})",
        "\xEF\xBB\xBF{\"mac\":\"M\"}",
        " \xEF\xBB\xBF{\"mac\":\"M\"}",
        // repeated keys: the last value, also one of another type
        R"({"mac":"M","mac":"N","port":1,"port":"2"})",
        R"({"mac":"M","gpio":[{"name":"A","status":"OK"},{"name":"B","status":"OK"}],"gpio":[{"name":"C"}]})",
        R"({"mac":"M","gpio":[{"name":"A","status":"OK","name":5,"status":"OK","function":"F"}]})",
        R"({"mac":"M","gpio":[{"name":"A","status":"OK"}],"gpio":null})",
        R"({"mac":"M","mac":["M"]})",
        // numbers
        R"({"mac":"M","port":1.0,"port_num":-0.0})",
        R"({"mac":"M","port":3000000000,"port_num":-2147483648})",
        R"({"mac":"M","port":2147483648.0,"port_num":-2147483649})",
        R"({"mac":"M","port":1e2,"port_num":1.5})",
        R"({"mac":"M","port":1e400})",
        R"({"mac":"M","port":1e-400,"port_num":99999999999999999999})",
        R"({"mac":"M","port":01,"port_num":-})",
        R"({"mac":"M","port":+1,"port_num":1.})",
        R"({"mac":"M","port":-.5})",
        R"({"mac":"M","port":true,"port_num":null})",
        R"({"mac":"M","port":-42,"port_num":-7})",
        R"({"mac":"M","port":3000000000,"port_num":-9000000000,"uuid":"U",})",
        R"({"mac":"M","port":-42,"port_num":2147483647,"uuid":"U",})",
        // texts: escaped and raw zero bytes, raw control and high bytes, surrogates
        R"({"mac":"M","audio":"OK\u0000NG","uuid":"\u0000"})",
        "{\"mac\":\"M\",\"audio\":\"OK" + zero + "NG\"}",
        "{\"mac\":\"M\",\"uart\":\"a\x01\x1f"
        "b\",\"mode\":\"\t\"}",
        "{\"mac\":\"M\xff\xfe\",\"uuid\":\"\xe9\x9f\xb3\x80\"}",
        R"({"mac":"M","version":"\ud83d\ude00","mode":"\udc00","uuid":"\ud800"})",
        R"({"mac":"M","uuid":"\ud800\u0041"})",
        R"({"mac":"M","uuid":"\x"})",
        R"({"mac":"M\u0000"})",
        "{\"mac\":\"M\"" + zero + "}",
        "{\"mac\":\"M\"}" + zero + "garbage",
        // not objects
        "[1]",
        "\"mac\"",
        "5",
        "",
        " ",
        "{",
        "}",
        "nul",
        zero,
        // items past the kept ones, non-object elements, values that are containers
        "{\"mac\":\"M\"," + items("gpio", 130, 129) + "," + items("network", 129, -1) + "}",
        "{\"mac\":\"M\"," + items("gpio", 140, 5) + "," + items("network", 131, 130, ",\"name\":\"\"") + "}",
        "{\"mac\":\"M\"," + items("gpio", 140, 131, "", 135) + "," +
            items("network", 140, 130, ",\"function\":\"F\"", 139) + "}",
        R"({"mac":"M","network":[1,[{"name":"N","status":"OK"}],{"name":{"n":1},"status":["OK"]},{"name":"X","status":"OK"}]})",
        R"({"mac":{"a":"b"},"cmd":["test_result"],"uuid":[],"uart":{}})",
    };
    for (const std::string& row : rows)
        EXPECT_SAME_READING(row);

    // Nesting at the fast reader's limit and at the lenient reader's.
    for (const int depth :
         {FixtureReplyReader::kFastDepth - 2, FixtureReplyReader::kFastDepth - 1,
          FixtureReplyReader::kFastDepth, FixtureReplyReader::kFastDepth + 1, 998, 999, 1000, 1001}) {
        SCOPED_TRACE(depth);
        EXPECT_SAME_READING("{\"mac\":\"M\",\"x\":" + std::string(depth, '[') + std::string(depth, ']') +
                            "}");
        EXPECT_SAME_READING("{\"mac\":\"M\",\"gpio\":[{\"name\":" + std::string(depth, '[') +
                            std::string(depth, ']') + ",\"status\":\"OK\"}]}");
        EXPECT_SAME_READING(std::string(depth, '[') + std::string(depth, ']'));
    }
}

TEST(TremixReplyParity, SeedsAndRandomMutations) {
    const std::vector<std::string> texts = seeds();
    ASSERT_GE(texts.size(), 5u) << "the fuzzer's seeds under " << TREMIX_FUZZ_SEEDS;
    for (const std::string& text : texts)
        EXPECT_SAME_READING(text);

    const char* const tokens[] = {"/*c*/",
                                  "//c\n",
                                  "//c\r",
                                  ",",
                                  "]",
                                  "}",
                                  "{",
                                  "[",
                                  "\"",
                                  ":",
                                  "\\u0000",
                                  "\\ud800",
                                  "\\udc00",
                                  "\\",
                                  "\x01",
                                  "\xEF\xBB\xBF",
                                  "\xff",
                                  "-",
                                  "01",
                                  "+1",
                                  "1.",
                                  "1e5",
                                  "1.0",
                                  "1e400",
                                  "3000000000",
                                  "-0",
                                  "true",
                                  "null",
                                  "\r",
                                  " ",
                                  "\"mac\":\"X\",",
                                  "\"port\":7,",
                                  "{\"name\":\"a\",\"status\":\"OK\"},",
                                  "\"gpio\":[",
                                  "\"network\":[1,",
                                  "\"uuid\":\"",
                                  "\"status\":"};
    const char* const seedText = std::getenv("TREMIX_PARITY_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : static_cast<unsigned>(std::random_device{}());
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n ? n : 1)); };
    int differing = 0;
    for (int round = 0; round < 20000 && differing < 5; ++round) {
        std::string text = texts[pick(texts.size())];
        for (std::size_t edits = 1 + pick(4); edits > 0; --edits) {
            const std::size_t at = pick(text.size() + 1);
            switch (pick(5)) {
            case 0:
                text.insert(at, tokens[pick(sizeof tokens / sizeof *tokens)]);
                break;
            case 1:
                if (at < text.size())
                    text[at] = static_cast<char>(random());
                break;
            case 2:
                text.erase(at, pick(8));
                break;
            case 3:
                text.resize(at);
                break;
            default:
                text.insert(at, text.substr(pick(text.size() + 1), pick(40)));
                break;
            }
        }
        const std::string found = differences(text);
        if (!found.empty()) {
            ++differing;
            ADD_FAILURE() << "seed " << seed << " (TREMIX_PARITY_SEED), round " << round << ": " << found
                          << "\ntext (hex): " << hex(text);
        }
    }
}
