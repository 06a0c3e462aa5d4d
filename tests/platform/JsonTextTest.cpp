/*
 * Checks the JSON depth guard in two ways. nestsDeeperThan must report the exact nesting of
 * brackets and braces, with brackets inside strings not counted. parseJson must accept text
 * exactly at kJsonDepthLimit, discard text nested one level deeper or text that is not JSON, and
 * still read wide but shallow documents.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonText.h"

namespace {

using platform::kJsonDepthLimit;
using platform::nestsDeeperThan;
using platform::parseJson;

// Balanced brackets only, so nested(3) is "[[[]]]" with depth exactly 3.
std::string nested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Only brackets outside strings count; an escaped quote does not end a string.
TEST(JsonText, CountsTheNestingOfListsAndDictionariesOutsideStrings) {
    const struct {
        const char* text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"\"text\"", 0},
        {R"({"a":{"b":[1,{}]}})", 4},
        {R"(["[[[[{{{{"])", 1},
        {R"(["\"[[[["])", 1},
        {R"(["\\",[[1]]])", 3},
        {"]]]][[", 2},
        {R"(["unclosed [[[[)", 1},
        {"[{},{},{}]", 2},
        {R"({"a":[],"b":{},"c":[{}]})", 3},
    };
    // The pair of checks pins the exact maximum: not deeper than depth, yet deeper than depth - 1.
    for (const auto& c : cases) {
        EXPECT_FALSE(nestsDeeperThan(c.text, c.depth)) << c.text;
        if (c.depth > 0) {
            EXPECT_TRUE(nestsDeeperThan(c.text, c.depth - 1)) << c.text;
        }
    }
}

TEST(JsonText, TextNestedBeyondTheLimitReadsAsNoJson) {
    EXPECT_FALSE(parseJson(nested(kJsonDepthLimit)).is_discarded());
    EXPECT_TRUE(parseJson(nested(kJsonDepthLimit + 1)).is_discarded());
    EXPECT_TRUE(parseJson(nested(100000)).is_discarded());
    EXPECT_TRUE(parseJson("{not json").is_discarded());
    // Closed dictionaries give their level back: a long list of them is shallow.
    std::string dictionaries = "[";
    // Each dictionary closes before the next opens, so 600 of them stay at depth 2.
    for (int i = 0; i < 600; ++i) dictionaries += i ? R"(,{"goods_id":1})" : R"({"goods_id":1})";
    const auto list = parseJson(dictionaries + "]");
    ASSERT_FALSE(list.is_discarded());
    EXPECT_EQ(list.size(), 600u);
    EXPECT_EQ(parseJson(R"({"userid":"1024","tags":["vip"]})"),
              (nlohmann::ordered_json{{"userid", "1024"}, {"tags", {"vip"}}}));
}

}  // namespace
