/*
 * Pins down the text and number conversions in Value.h. textOf and textAt render a JSON value the
 * way "%@" prints it. shownText and shownAround turn left-out markers into nothing for display,
 * and the *ValueOf functions read a leading number from text, clamping it to range. The price
 * functions round the written decimal half up to two places. The Cents helpers read amounts back
 * exactly and add, subtract or multiply with saturation. The tests follow one chain: valueAt finds
 * a member, textAt makes the stored text, and shownText makes the on-screen form. A record holding
 * textAt's text must therefore show the same as a read straight from the reply.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace {

// Long long limits that integer parsing clamps to.
constexpr long long kLongMax = std::numeric_limits<long long>::max();
constexpr long long kLongMin = std::numeric_limits<long long>::min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct TextCase {
    Json value;
    std::string text;
};

// JSON null prints "<null>", booleans print as 1 and 0, and integers print in full, up to the
// unsigned maximum. At the exponent threshold, 1e16 has decimal exponent 16 and prints all 17
// digits, while 1.5e17 has exponent 17 and switches to "1.5e+17". Exponents keep at least two
// digits ("1e-05"), and -0.0 keeps its sign.
TEST(ValueText, ScalarsPrintAsPercentAtDoes) {
    const std::vector<TextCase> cases = {
        {nullptr, "<null>"},
        {"abc", "abc"},
        {"", ""},
        {"禾岚宝贝", "禾岚宝贝"},
        {" 12 ", " 12 "},
        {12, "12"},
        {-3, "-3"},
        {0, "0"},
        {18446744073709551615ULL, "18446744073709551615"},
        {kLongMin, "-9223372036854775808"},
        {true, "1"},
        {false, "0"},
        // Numbers with a fraction: the shortest digits that read back the same.
        {0.1, "0.1"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {58.8, "58.8"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        // Integral doubles print without a decimal point.
        {3.0, "3"},
        {100.0, "100"},
        {-0.0, "-0"},
        {1e16, "10000000000000000"},
        // Exponents only where "%g" would use them (17 digits, 1e-4).
        {1e20, "1e+20"},
        {1.5e17, "1.5e+17"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5e-7, "-2.5e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    // Each case is checked both by reference and through a pointer.
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.value), c.text) << c.value.dump();
        EXPECT_EQ(textOf(&c.value), c.text) << c.value.dump();
    }
    // A null pointer stands for an absent key and prints "(null)", which is distinct from the
    // "<null>" of a present JSON null.
    EXPECT_EQ(textOf(nullptr), "(null)");
}

// A string keeps its written digits ("12.50"), while a parsed number prints in shortest form
// ("12.5"). 3.0 prints as "3", and 1e20 keeps its exponent. textAt on a non-object gives "(null)",
// just as an absent key does.
TEST(ValueText, ParsedReplyNumbersKeepTheirKind) {
    const Json reply = Json::parse(
        R"({"goods_price":"12.50","goods_marketprice":12.50,"num":3.0,"id":100,"big":1e20,"neg":-7})");
    EXPECT_EQ(textAt(reply, "goods_price"), "12.50");
    EXPECT_EQ(textAt(reply, "goods_marketprice"), "12.5");
    EXPECT_EQ(textAt(reply, "num"), "3");
    EXPECT_EQ(textAt(reply, "id"), "100");
    EXPECT_EQ(textAt(reply, "big"), "1e+20");
    EXPECT_EQ(textAt(reply, "neg"), "-7");
    EXPECT_EQ(textAt(reply, "missing"), "(null)");
    EXPECT_EQ(textAt(Json::parse(R"({"a":null})"), "a"), "<null>");
    EXPECT_EQ(textAt(Json::array({1}), "a"), "(null)");
}

// A list or dictionary where the server owes a text, an id or a count reads
// as the value left out, however deep it goes: "(null)" in a request or a
// record, nothing on screen, and no text that grows with its nesting.
TEST(ValueText, ListsAndDictionariesReadAsALeftOutValue) {
    // The "name" member is "奶粉" wrapped in 511 nested arrays. It must still read as "(null)"
    // rather than as text that grows with the brackets.
    const Json reply = Json::parse(std::string(R"({"name":)") + std::string(511, '[') + R"("奶粉")" +
                                   std::string(511, ']') +
                                   R"(,"empty":[],"none":{},"row":{"goods_name":"奶粉"},"ids":[1,2]})");
    // Every container key must give the left-out answer on every reading path: textOf by value and
    // by pointer, textAt, shownText, shownTextAt, shownAround and singleValueAt.
    for (const char* key : {"name", "empty", "none", "row", "ids"}) {
        const Json* value = valueAt(reply, key);
        ASSERT_TRUE(value) << key;
        EXPECT_EQ(textOf(*value), "(null)") << key;
        EXPECT_EQ(textOf(value), "(null)") << key;
        EXPECT_EQ(textAt(reply, key), "(null)") << key;
        EXPECT_EQ(shownText(value), "") << key;
        EXPECT_EQ(shownTextAt(reply, key), "") << key;
        EXPECT_EQ(shownAround("月销", value, "笔"), "") << key;
        EXPECT_EQ(singleValueAt(reply, key), nullptr) << key;
    }
    // Reading inside still works: a dictionary's own texts, a list's elements.
    EXPECT_EQ(textAt(*valueAt(reply, "row"), "goods_name"), "奶粉");
    // Explicit access into a container still works.
    EXPECT_EQ(textOf(valueAt(reply, "ids")->at(1)), "2");
    // singleValueAt returns the address of the member inside the parsed reply, not a copy.
    EXPECT_EQ(singleValueAt(*valueAt(reply, "row"), "goods_name"), &valueAt(reply, "row")->at("goods_name"));
}

// On screen a value the server left out reads as nothing, however it reached
// the screen: straight from the reply or through a record filled with "%@".
TEST(ValueShownText, ALeftOutValueReadsEmptyAndEverythingElseAsPercentAt) {
    // The json delimiter on the raw string is needed because the content contains `(null)"`, and
    // `)"` would end a plain R"( literal.
    const Json reply = Json::parse(
        R"json({"name":"奶粉","count":0,"price":12.5,"none":null,"nullText":"(null)","nilText":"<null>",
                "blank":"","spaces":"  ","flag":true,"list":[1]})json");
    struct Case {
        const char* key;
        std::string shown;
    };
    // Only null, absent keys, lists, the empty text and the exact texts "(null)" and "<null>" show
    // as nothing. Two spaces stay two spaces, 0 shows "0" and true shows "1".
    const Case cases[] = {
        {"name", "奶粉"},      {"count", "0"}, {"price", "12.5"}, {"none", ""},     {"nullText", ""},
        {"nilText", ""},       {"blank", ""},  {"spaces", "  "},  {"flag", "1"},    {"missing", ""},
        {"list", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownTextAt(reply, c.key), c.shown) << c.key;
        // A record keeps the "%@" text and shows the same.
        const std::optional<std::string> stored = textAt(reply, c.key);
        EXPECT_EQ(shownText(stored), c.shown) << c.key;
        EXPECT_EQ(shownText(*stored), c.shown) << c.key;
    }
    EXPECT_EQ(textAt(reply, "missing"), "(null)") << "requests and records keep the %@ text";
    EXPECT_EQ(shownText(std::optional<std::string>()), "") << "a field never filled";
    EXPECT_EQ(shownText(static_cast<const Json*>(nullptr)), "");
    EXPECT_EQ(shownText(std::string("(null) ")), "(null) ") << "only the whole text stands for a left-out value";
}

// shownAround joins the prefix, the value's text and the suffix. It gives nothing at all when the
// value reads empty. 0 is a real value and gives "月销0笔".
TEST(ValueShownText, FixedWordsShowOnlyAroundAValue) {
    const Json row = Json::parse(R"({"goods_salenum":12,"zero":0,"none":null})");
    EXPECT_EQ(shownAround("月销", valueAt(row, "goods_salenum"), "笔"), "月销12笔");
    EXPECT_EQ(shownAround("月销", valueAt(row, "zero"), "笔"), "月销0笔");
    for (const char* key : {"none", "missing"}) EXPECT_EQ(shownAround("月销", valueAt(row, key), "笔"), "") << key;
    EXPECT_EQ(shownAround("￥", std::optional<std::string>(), ""), "");
    // shownText("(null)") is "", so the suffix is empty and the result is just "X2".
    EXPECT_EQ(shownAround("X", std::string("2"), shownText(std::string("(null)"))), "X2");
}

// valueAt returns a pointer into the parsed document. A present null member gives a non-null
// pointer to a null value, which is distinct from nullptr for an absent key. Non-objects give
// nullptr, including an array whose element has the key, so no element is searched.
TEST(ValueAt, FindsKeysOnlyInDictionaries) {
    const Json reply = Json::parse(R"({"listData":{"a":1},"n":null})");
    ASSERT_NE(valueAt(reply, "listData"), nullptr);
    EXPECT_EQ(*valueAt(reply, "listData"), Json::parse(R"({"a":1})"));
    EXPECT_EQ(valueAt(valueAt(reply, "listData"), "a")->get<int>(), 1);
    ASSERT_NE(valueAt(reply, "n"), nullptr);  // present, null
    EXPECT_TRUE(valueAt(reply, "n")->is_null());
    EXPECT_EQ(valueAt(reply, "missing"), nullptr);
    EXPECT_EQ(valueAt(static_cast<const Json*>(nullptr), "a"), nullptr);
    EXPECT_EQ(valueAt(Json::array({Json::object({{"a", 1}})}), "a"), nullptr);
    EXPECT_EQ(valueAt(Json("a"), "a"), nullptr);
    EXPECT_EQ(valueAt(Json(), "a"), nullptr);
}

struct IntegerCase {
    std::string text;
    long long value;
};

// After leading whitespace (U+3000 and U+00A0 included), one optional sign must be directly
// followed by decimal digits. Reading stops at the first non-digit, so "12.9" gives 12, "1e3"
// gives 1 and "0x1A" gives 0. "- 5", "--5" and "+-5" give 0. Out-of-range values clamp to the long
// long limits.
TEST(ValueNumbers, IntegerValueOfReadsLikeTheText) {
    const std::vector<IntegerCase> cases = {
        {"12", 12},
        {"  12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"12.9", 12},
        {"-12.9", -12},
        {"1e3", 1},
        {"0x1A", 0},
        {" \t\n42", 42},
        {"\u3000\u00a05", 5},
        {"- 5", 0},
        {"--5", 0},
        {"+-5", 0},
        {"-", 0},
        {"١٢", 0},  // Arabic-Indic digits are not read
        {"9223372036854775807", kLongMax},
        {"9223372036854775808", kLongMax},
        {"99999999999999999999999", kLongMax},
        {"-9223372036854775808", kLongMin},
        {"-9223372036854775809", kLongMin},
        {"-99999999999999999999999", kLongMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(integerValueOf(c.text), c.value) << "\"" << c.text << "\"";
}

// The clamp is to int even when the text is beyond long long as well: "9223372036854775808" gives
// INT_MAX, not a wrapped value.
TEST(ValueNumbers, IntValueOfClampsToInt) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {" 3件", 3},
        {"abc", 0},
        {"9223372036854775808", INT_MAX},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(intValueOf(text), value) << text;
}

struct DoubleCase {
    std::string text;
    double value;
};

// A number needs at least one digit on either side of the point: ".5" reads as 0.5, but "." reads
// as 0. An exponent is taken only when digits follow it, so "1e" and "1e+" give 1. A comma or a
// space ends the number, and hex, inf and nan are not read. Overflow goes to ±infinity and
// underflow to 0. "0.0001e310" gives 1e306, so range is judged only after the mantissa and
// exponent are combined.
TEST(ValueNumbers, DoubleValueOfReadsFractionsAndExponents) {
    const std::vector<DoubleCase> cases = {
        {"1.5e3", 1500},
        {"1.5E3", 1500},
        {".5", 0.5},
        {"+.5", 0.5},
        {"-0.25", -0.25},
        {"5.", 5},
        {"  3.25xyz", 3.25},
        {"12,5", 12},
        {"1 000", 1},
        {"1e", 1},
        {"1e+", 1},
        {"1e-2", 0.01},
        {"2e+2", 200},
        {"0.1", 0.1},
        {"58.80元", 58.8},
        {"1700000000", 1700000000},
        {"1700000000.5", 1700000000.5},
        {"e5", 0},
        {".", 0},
        {"-.", 0},
        {"-", 0},
        {"", 0},
        {"abc", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"0.0001e310", 1e306},
        {"1e999", kInfinity},
        {"-1e999", -kInfinity},
        {"99999999999e99999999999999", kInfinity},
        {"1e-999", 0},
        {"0e999999", 0},
        {"0.000001e-99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(doubleValueOf(c.text), c.value) << "\"" << c.text << "\"";
}

// The last check shows rounding to float. Between 2^30 and 2^31, floats are 128 apart. 1700000000
// is 13281250 × 128, so 1700000063, which is 63 above it, rounds back down to 1700000000.
TEST(ValueNumbers, FloatValueOfRoundsToSinglePrecision) {
    EXPECT_EQ(floatValueOf("0.615"), 0.615f);
    EXPECT_EQ(floatValueOf(" 12.50"), 12.5f);
    EXPECT_EQ(floatValueOf("-1.5e3abc"), -1500.0f);
    EXPECT_EQ(floatValueOf("3.4e38"), 3.4e38f);
    EXPECT_EQ(floatValueOf("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(floatValueOf("1e-50"), 0.0f);
    EXPECT_EQ(floatValueOf("x1"), 0.0f);
    // Single precision moves a present-day time stamp: the reason dates never
    // go through it.
    EXPECT_EQ(double(floatValueOf("1700000063")), 1700000000.0);
}

// Reply numbers truncate toward zero (12.9 gives 12, -12.9 gives -12), booleans give 1 and 0, and
// containers, null and absent keys give 0. 1e30 and the unsigned maximum clamp to the long long
// limits. intValue clamps separately to int, so 5000000000 stays whole for integerValue but
// becomes INT_MAX for intValue. Text values parse like the *ValueOf functions.
TEST(ValueNumbers, ReplyValuesReadAsNumbers) {
    const Json reply = Json::parse(R"({
        "int": 12, "text": "12", "fraction": 12.9, "negFraction": -12.9, "yes": true, "no": false,
        "list": [1], "dict": {}, "null": null, "huge": 1e30, "tiny": -1e30,
        "unsigned": 18446744073709551615, "spaced": " 7 ", "wide": 5000000000,
        "price": "0.615", "priceNumber": 0.615, "garbage": "abc"})");
    struct Case {
        const char* key;
        long long integer;
        int intValue;
        double doubleValue;
    };
    const std::vector<Case> cases = {
        {"int", 12, 12, 12},
        {"text", 12, 12, 12},
        {"fraction", 12, 12, 12.9},
        {"negFraction", -12, -12, -12.9},
        {"yes", 1, 1, 1},
        {"no", 0, 0, 0},
        {"list", 0, 0, 0},
        {"dict", 0, 0, 0},
        {"null", 0, 0, 0},
        {"missing", 0, 0, 0},
        {"huge", kLongMax, INT_MAX, 1e30},
        {"tiny", kLongMin, INT_MIN, -1e30},
        {"unsigned", kLongMax, INT_MAX, 18446744073709551615.0},
        {"spaced", 7, 7, 7},
        {"wide", 5000000000LL, INT_MAX, 5000000000.0},
        {"price", 0, 0, 0.615},
        {"garbage", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Json* value = valueAt(reply, c.key);
        EXPECT_EQ(integerValue(value), c.integer) << c.key;
        EXPECT_EQ(intValue(value), c.intValue) << c.key;
        EXPECT_EQ(doubleValue(value), c.doubleValue) << c.key;
        EXPECT_EQ(floatValue(value), float(c.doubleValue)) << c.key;
    }
    // A null pointer reads as 0.
    EXPECT_EQ(integerValue(nullptr), 0);
}

// The written decimal digits decide the rounding, and negatives round away from zero ("-0.615"
// gives "-0.62"). An exponent moves the point, so "5e-3" gives "0.01". A carry can ripple through
// every digit ("99999999.995" gives "100000000.00"). The limit 92233720368547758.07 is the long
// long maximum counted in fen, with the point placed before the last two digits.
TEST(ValuePrices, PriceIsTheWrittenDecimalRoundedHalfUpToTheFen) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.615", "0.62"},
        {"0", "0.00"},
        {"12.5", "12.50"},
        {"19.9", "19.90"},
        {"1.005", "1.01"},  // halves go up, whatever a float would hold
        {"2.675", "2.68"},
        {"0.125", "0.13"},
        {"0.0149999", "0.01"},
        {"-0.615", "-0.62"},
        {"-1.5", "-1.50"},
        {"1234567.89", "1234567.89"},
        {"16777217", "16777217.00"},
        {"99999999.99", "99999999.99"},
        {"99999999.995", "100000000.00"},
        {"1e2", "100.00"},
        {"5e-3", "0.01"},
        {"4.9e-3", "0.00"},
        {"0.0000000000000000000000001e25", "1.00"},
        {"  58.80元", "58.80"},
        {"+3.", "3.00"},
        // No finite number: nothing to show but zero.
        {"abc", "0.00"},
        {"", "0.00"},
        {"inf", "0.00"},
        {"nan", "0.00"},
        {"1e400", "0.00"},
        {"-1e400", "0.00"},
        {"0e999999999", "0.00"},
        {"1e-999999999", "0.00"},
        // Finite but beyond every amount: held at the limit.
        {"1e300", "92233720368547758.07"},
        {"-100000000000000000", "-92233720368547758.07"},
    };
    for (const auto& [text, price] : cases) EXPECT_EQ(priceTextOf(text), price) << text;
}

// The reply number 0.615 must give "0.62", the same as the text "0.615". true gives "1.00". The
// unsigned maximum clamps to the fen limit, and the long long minimum of yuan gives the fen
// minimum.
TEST(ValuePrices, PricesOfReplyValuesAndTexts) {
    const Json reply = Json::parse(
        R"({"text":"0.615","number":0.615,"int":12,"intText":"12","unit":" 58.80元","bad":"abc","null":null,"flag":true,"list":[1],
            "large":1234567.89,"inf":"1e400","most":18446744073709551615,"least":-9223372036854775808})");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text", "0.62"},  {"number", "0.62"}, {"int", "12.00"}, {"intText", "12.00"},
        {"unit", "58.80"}, {"bad", "0.00"},    {"null", "0.00"}, {"missing", "0.00"},
        {"flag", "1.00"},  {"list", "0.00"},   {"large", "1234567.89"}, {"inf", "0.00"},
        {"most", "92233720368547758.07"},       {"least", "-92233720368547758.08"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(priceText(valueAt(reply, key)), text) << key;

    const std::vector<std::pair<std::string, std::string>> texts = {
        {"0.615", "0.62"}, {"", "0.00"},    {"-3.5", "-3.50"},
        {"1e2", "100.00"}, {"abc", "0.00"}, {"2.675", "2.68"},
    };
    for (const auto& [text, price] : texts) EXPECT_EQ(priceTextOf(text), price) << text;
}

// The 1000-character argument must come back whole inside the brackets, so the output is not cut
// at a fixed buffer size.
TEST(ValueFormat, FormatsLikePrintfAtAnyLength) {
    EXPECT_EQ(format("%d件", 3), "3件");
    EXPECT_EQ(format("%s", ""), "");
    const std::string longText(1000, 'x');
    EXPECT_EQ(format("[%s]", longText.c_str()), "[" + longText + "]");
    EXPECT_EQ(format("%.2f", 12.5), "12.50");
}

}  // namespace

namespace {

// Every amount in fen reads back from its text and from the number a reply
// carries for it, exactly; sums stop at the limits instead of wrapping.
TEST(ValuePrices, AmountsReadBackExactlyAndSumsSaturate) {
    // Every fen amount from -10.00 to 2000.00 must round-trip through centsText and centsOfText.
    // It must also round-trip through the double a reply carries, cents / 100, which is only the
    // nearest binary value. centsOf therefore has to recover the exact fen from that double.
    for (Cents cents = -1000; cents <= 200000; ++cents) {
        ASSERT_EQ(centsOfText(centsText(cents)), cents) << cents;
        const Json number = double(cents) / 100;
        ASSERT_EQ(centsOf(&number), cents) << cents;
    }
    // Larger amounts, up to 99999999.99 yuan, must come back exactly as well.
    for (Cents cents : {Cents(9999999999), Cents(123456789), Cents(1677721700)}) {
        const Json number = double(cents) / 100;
        EXPECT_EQ(centsOf(&number), cents) << cents;
    }
    // The saturating helpers clamp to the long long range instead of wrapping. 0 minus the minimum
    // would be 2^63, so it gives the maximum. Half the maximum times 3 gives the maximum, and
    // times -3 gives the minimum.
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    EXPECT_EQ(addSaturating(kMost, 1), kMost);
    EXPECT_EQ(addSaturating(kLeast, -1), kLeast);
    EXPECT_EQ(addSaturating(kMost, -1), kMost - 1);
    EXPECT_EQ(subtractSaturating(0, kLeast), kMost);
    EXPECT_EQ(subtractSaturating(kLeast, 1), kLeast);
    EXPECT_EQ(multiplySaturating(kMost / 2, 3), kMost);
    EXPECT_EQ(multiplySaturating(kMost / 2, -3), kLeast);
    EXPECT_EQ(multiplySaturating(123456789, 2), 246913578);
    // The minimum prints all its digits with the point before the last two, even though its
    // magnitude is beyond the maximum.
    EXPECT_EQ(centsText(kLeast), "-92233720368547758.08");
}

}  // namespace
