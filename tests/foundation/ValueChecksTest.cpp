/*
 * Checks the emptiness guards of QV_CommonTool and KNJudgementTool and the typed getters of
 * NSDictionary_SafeJSON against parsed JSON values. Each test builds a table of inputs with their
 * expected answers and runs every row through each overload that accepts that kind of input, so
 * the overloads must agree. The tables pin down where the two tools differ: QV_CommonTool treats
 * the whole texts "(null)" and "<null>" as empty and KNJudgementTool does not. Other tests cover
 * regex checks of the whole value, setObject's set-or-remove behaviour, and sortByKeyMD5, which
 * yields an empty string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/KNJudgementTool.h"
#include "foundation/NSDictionary_SafeJSON.h"
#include "foundation/QV_CommonTool.h"

namespace {

// One row of the emptiness table, with the answer each tool must give. The two flags differ only
// for the texts "(null)" and "<null>".
struct EmptyCase {
    Json value;
    bool qvEmpty;  // QV_CommonTool::isEmpty
    bool knEmpty;  // KNJudgementTool::isEmptyString
};

// Blank texts made of spaces, tabs, newlines or the ideographic space U+3000 count as empty for
// both tools. "(null) " with a trailing space and the bare word "null" do not, so only an exact
// marker text counts as left out. An empty array or object is empty, but 0, false and 12.5 are
// present values.
TEST(QV_CommonTool, IsEmptyGuardsSingleTextFields) {
    const std::vector<EmptyCase> cases = {
        {nullptr, true, true},
        {"", true, true},
        {"(null)", true, false},
        {"<null>", true, false},
        {"   ", true, true},
        {"\n\n", true, true},
        {" \t\r\n ", true, true},
        {"\u3000", true, true},
        {"0", false, false},
        {" a ", false, false},
        {"(null) ", false, false},
        {"null", false, false},
        {"禾岚", false, false},
        // Present values of other kinds.
        {0, false, false},
        {12.5, false, false},
        {false, false, false},
        {Json::array(), true, true},
        {Json::array({1}), false, false},
        {Json::object(), true, true},
    };
    // Every row goes through the pointer and reference overloads. String rows also go through
    // std::string and std::optional<std::string>, so each overload must give the same answer for
    // the same text.
    for (const auto& c : cases) {
        EXPECT_EQ(QV_CommonTool::isEmpty(&c.value), c.qvEmpty) << c.value.dump();
        EXPECT_EQ(QV_CommonTool::isEmpty(c.value), c.qvEmpty) << c.value.dump();
        EXPECT_EQ(KNJudgementTool::isEmptyString(&c.value), c.knEmpty) << c.value.dump();
        if (c.value.is_string()) {
            const std::string text = c.value.get<std::string>();
            EXPECT_EQ(QV_CommonTool::isEmpty(text), c.qvEmpty) << text;
            EXPECT_EQ(QV_CommonTool::isEmpty(std::optional<std::string>(text)), c.qvEmpty) << text;
            EXPECT_EQ(KNJudgementTool::isEmptyString(text), c.knEmpty) << text;
        }
    }
    // A null Json pointer, a literal nullptr, an empty optional and a null char pointer all mean
    // an absent value, and all read as empty.
    const Json* missing = nullptr;
    EXPECT_TRUE(QV_CommonTool::isEmpty(missing));
    EXPECT_TRUE(QV_CommonTool::isEmpty(nullptr));
    EXPECT_TRUE(QV_CommonTool::isEmpty(std::optional<std::string>()));
    EXPECT_TRUE(QV_CommonTool::isEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(KNJudgementTool::isEmptyString(missing));
    EXPECT_TRUE(KNJudgementTool::isEmptyString(nullptr));
}

TEST(QV_CommonTool, IsEmptyCatchesTheTextOfAMissingReplyField) {
    // goods_jingle is present but null and goods_spec is absent. The texts textAt makes for them
    // must still read as empty, while the real name "奶粉" does not.
    const Json reply = Json::parse(R"({"goods_name":"奶粉","goods_jingle":null})");
    EXPECT_FALSE(QV_CommonTool::isEmpty(textAt(reply, "goods_name")));
    EXPECT_TRUE(QV_CommonTool::isEmpty(textAt(reply, "goods_jingle")));  // "<null>"
    EXPECT_TRUE(QV_CommonTool::isEmpty(textAt(reply, "goods_spec")));    // "(null)"
    // valueAt gives nullptr for the absent key, and isEmpty accepts that too.
    EXPECT_TRUE(QV_CommonTool::isEmpty(valueAt(reply, "goods_spec")));
}

// Only a non-empty array or a non-empty object counts as usable. Null, an absent key, any text
// (even the non-blank "abc") and a number all count as empty.
TEST(QV_CommonTool, ListGuardsCountOnlyCollectionsWithEntriesAsRows) {
    const Json reply = Json::parse(R"({
        "empty": [], "one": [{"goods_id": "1"}], "dict": {"a": 1}, "emptyDict": {},
        "null": null, "text": "", "word": "abc", "number": 0})");
    struct Case {
        const char* key;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"empty", true},   {"one", false}, {"dict", false}, {"emptyDict", true}, {"null", true},
        {"missing", true}, {"text", true}, {"word", true},  {"number", true},
    };
    for (const auto& c : cases) {
        const Json* value = valueAt(reply, c.key);
        // isEmptyArray and isEmptyDictionary share one expected flag, so neither checks the
        // container kind. The one-element list passes the dictionary guard, and the one-key
        // dictionary passes the array guard.
        EXPECT_EQ(QV_CommonTool::isEmptyArray(value), c.empty) << c.key;
        EXPECT_EQ(QV_CommonTool::isEmptyDictionary(value), c.empty) << c.key;
        EXPECT_EQ(KNJudgementTool::isEmptyArray(value), c.empty) << c.key;
    }
}

// The pattern is anchored with ^ and $, so the whole value must match. 5 or 21 characters fail,
// exactly 20 digits pass, and an underscore, a space, non-ASCII text or the empty string fail.
TEST(QV_CommonTool, IsValidateMatchesTheWholeValue) {
    const char* account = "(^[A-Za-z0-9]{6,20}$)";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"abc123", true},
        {"ABCdef", true},
        {"12345678901234567890", true},
        {"abc12", false},
        {"123456789012345678901", false},
        {"abc_123", false},
        {"abc 123", false},
        {"密码123456", false},
        {"", false},
    };
    for (const auto& [value, valid] : cases) {
        EXPECT_EQ(QV_CommonTool::isValidate(account, value), valid) << value;
    }
    // "([" is not a valid regular expression, and isValidate answers false instead of throwing.
    EXPECT_FALSE(QV_CommonTool::isValidate("([", "abc"));
}

// A non-null value sets the key, adding "c" and overwriting "a" with 3. A nullptr value removes
// the key ("b"), and removing a key that is not there ("never") changes nothing.
TEST(QV_CommonTool, SetObjectSetsOrRemoves) {
    Json dict = Json::object({{"a", 1}, {"b", 2}});
    const Json three = 3;
    QV_CommonTool::setObject(&three, "c", dict);
    QV_CommonTool::setObject(&three, "a", dict);
    QV_CommonTool::setObject(nullptr, "b", dict);
    QV_CommonTool::setObject(nullptr, "never", dict);
    EXPECT_EQ(dict, Json::parse(R"({"a":3,"c":3})"));

    // A default-constructed Json is null, and setObject turns it into an object holding the new
    // key.
    Json fresh;
    QV_CommonTool::setObject(&three, "x", fresh);
    EXPECT_EQ(fresh, Json::parse(R"({"x":3})"));

    // An array takes no keys, so setObject leaves it unchanged.
    Json list = Json::array({1});
    QV_CommonTool::setObject(&three, "x", list);
    EXPECT_EQ(list, Json::array({1}));
}

// The result is the empty string whether an object or nullptr is passed.
TEST(QV_CommonTool, SortByKeyMD5IsAlwaysEmpty) {
    const Json value = Json::object({{"b", 1}, {"a", 2}});
    EXPECT_EQ(QV_CommonTool::sortByKeyMD5(&value), "");
    EXPECT_EQ(QV_CommonTool::sortByKeyMD5(nullptr), "");
}

// stringForKey answers only for string values, so the number 12 gives nullopt rather than "12".
// arrayForKey and dictionaryForKey return a pointer only when the kind matches, and nullptr
// otherwise.
TEST(NSDictionary_SafeJSON, GettersAnswerOnlyForTheRightKind) {
    const Json dict = Json::parse(R"({
        "text": "12", "number": 12, "fraction": 2.5, "list": [1], "dict": {"a": 1},
        "null": null, "flag": true, "priceText": " 0.615"})");
    EXPECT_EQ(NSDictionary_SafeJSON::stringForKey(dict, "text"), std::optional<std::string>("12"));
    EXPECT_EQ(NSDictionary_SafeJSON::stringForKey(dict, "number"), std::nullopt);
    EXPECT_EQ(NSDictionary_SafeJSON::stringForKey(dict, "null"), std::nullopt);
    EXPECT_EQ(NSDictionary_SafeJSON::stringForKey(dict, "missing"), std::nullopt);

    ASSERT_NE(NSDictionary_SafeJSON::arrayForKey(dict, "list"), nullptr);
    EXPECT_EQ(*NSDictionary_SafeJSON::arrayForKey(dict, "list"), Json::array({1}));
    EXPECT_EQ(NSDictionary_SafeJSON::arrayForKey(dict, "dict"), nullptr);
    EXPECT_EQ(NSDictionary_SafeJSON::arrayForKey(dict, "text"), nullptr);
    ASSERT_NE(NSDictionary_SafeJSON::dictionaryForKey(dict, "dict"), nullptr);
    EXPECT_EQ(NSDictionary_SafeJSON::dictionaryForKey(dict, "list"), nullptr);
    EXPECT_EQ(NSDictionary_SafeJSON::dictionaryForKey(dict, "missing"), nullptr);

    struct Case {
        const char* key;
        long long integer;
        double real;
    };
    // The numeric getters convert across kinds. The text "12" reads as 12, 2.5 truncates to the
    // integer 2, and true reads as 1. Lists, dictionaries, null and absent keys read as 0. "
    // 0.615" reads as 0.615 as a double but as 0 as an integer, because its integer part is 0.
    const std::vector<Case> cases = {
        {"text", 12, 12},  {"number", 12, 12}, {"fraction", 2, 2.5},
        {"list", 0, 0},    {"dict", 0, 0},     {"null", 0, 0},
        {"missing", 0, 0}, {"flag", 1, 1},     {"priceText", 0, 0.615},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSDictionary_SafeJSON::integerForKey(dict, c.key), c.integer) << c.key;
        EXPECT_EQ(NSDictionary_SafeJSON::doubleForKey(dict, c.key), c.real) << c.key;
        // floatForKey must equal the double answer rounded to single precision.
        EXPECT_EQ(NSDictionary_SafeJSON::floatForKey(dict, c.key), float(c.real)) << c.key;
    }
    // Not a dictionary at all.
    EXPECT_EQ(NSDictionary_SafeJSON::integerForKey(Json::array({12}), "text"), 0);
    // A container that is not an object, such as an array or a string, behaves like one with the
    // key absent.
    EXPECT_EQ(NSDictionary_SafeJSON::stringForKey(Json("text"), "text"), std::nullopt);
}

}  // namespace
