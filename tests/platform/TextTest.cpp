/*
 * Tests the text helpers: whole-text regex matching, Unicode trimming and UTF-16 counting, date
 * formatting under a settable locale and zone, digests and HMACs, and hex output. The DateFormat
 * tests share process-wide state, the current locale and time zone. Their fixture sets both before
 * each test and clears them with empty strings afterwards. This keeps each date expectation
 * independent of test order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/DateFormat.h"
#include "platform/text/Digest.h"
#include "platform/text/Regex.h"
#include "platform/text/UnicodeText.h"

using namespace platform;

namespace {

// One row for matchesWhole: a pattern, a text, and whether the whole text must match.
struct MatchCase {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(Regex, WholeTextMustMatchLikeTheSelfMatchesPredicate) {
    // Six to twenty ASCII letters or digits. The "abc123\n" row shows that a trailing newline does
    // not satisfy the closing anchor.
    const char* account = "(^[A-Za-z0-9]{6,20}$)";
    const char* chinese = "(^[一-龥]+$)";
    const std::vector<MatchCase> cases = {
        {account, "abc123", true},
        {account, "abcdefghij0123456789", true},    // twenty
        {account, "abc12", false},                  // five
        {account, "abcdefghij01234567890", false},  // twenty-one
        {account, "abc_123", false},
        {account, "", false},
        {account, "abc123\n", false},
        // No anchors in the pattern: a match inside the text is not enough.
        {"[0-9]+", "a123", false},
        {"[0-9]+", "123", true},
        {"1[3-9]\\d{9}", "13812345678", true},
        {"1[3-9]\\d{9}", "138123456789", false},
        {chinese, "禾岚宝贝", true},
        {chinese, "奶粉a", false},
        {chinese, "奶粉1", false},
        {chinese, "奶 粉", false},
        {chinese, "", false},
        {chinese, "〇", false},  // U+3007 lies outside 一-龥
        // Patterns that do not compile answer false instead of failing.
        {"([a-z", "abc", false},
        {"*", "", false},
        {"[z-a]", "a", false},
    };
    // The pattern and text go into the failure message, so a broken row can be found among the
    // cases.
    for (const auto& c : cases) {
        EXPECT_EQ(matchesWhole(c.pattern, c.text), c.matches)
            << "pattern " << c.pattern << " text \"" << c.text << "\"";
    }
}

// The 0xff byte cannot start a UTF-8 character, so the whole text fails even though "ab" alone
// would match.
TEST(Regex, IllFormedUtf8NeverMatchesALetterClass) {
    EXPECT_FALSE(matchesWhole("[a-z]+", std::string("ab\xff", 3)));
}

TEST(UnicodeText, TrimsUnicodeWhiteSpaceAndLineEndsFromBothEnds) {
    struct Case {
        std::string text, trimmed;
    };
    // Each input is paired with its trimmed form, and isBlank must be true exactly when that form
    // is empty.
    const std::vector<Case> cases = {
        {"", ""},
        {"   ", ""},
        {"\n\r\n", ""},
        {" \t a b \t ", "a b"},
        {"\u3000奶粉\u3000", "奶粉"},                 // ideographic space
        {"\u00a012.50\u00a0", "12.50"},               // no-break space
        {"\u2028x\u2029", "x"},                       // line and paragraph separators
        {"\u200bx", "\u200bx"},                       // zero-width space is not white space
        {"a\u3000b", "a\u3000b"},                     // inner space stays
        {std::string("\xff "), std::string("\xff")},  // ill-formed byte stops the trim
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimWhitespaceAndNewlines(c.text), c.trimmed) << "\"" << c.text << "\"";
        EXPECT_EQ(isBlank(c.text), c.trimmed.empty()) << "\"" << c.text << "\"";
    }
    // U+3000 takes three bytes in UTF-8 and is followed by one ASCII space, so the length is
    // counted in bytes: 3 + 1 = 4.
    EXPECT_EQ(leadingWhitespaceLength("\u3000 12"), 4u);
}

// The count is in UTF-16 units, not bytes. "奶粉" is six UTF-8 bytes but two units, and the emoji is
// four bytes but two units.
TEST(UnicodeText, CountsUtf16UnitsAsThePhoneDoes) {
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("奶粉"), 2u);
    EXPECT_EQ(utf16Length("😀"), 2u);  // outside the basic plane: a surrogate pair
    EXPECT_EQ(toUtf16("a奶😀"), std::u16string(u"a奶😀"));
}

// Each test fixes the device's locale and time zone and gives them back.
class DateFormatTest : public ::testing::Test {
  protected:
    // Fixing locale and zone here makes the calls below that name neither give fixed results.
    void SetUp() override {
        DateFormat::setCurrentLocale("zh_CN");
        DateFormat::setCurrentTimeZone("Asia/Shanghai");
    }
    // An empty name returns to the process's own setting, as the settings test checks. Without
    // this, later tests would inherit zh_CN and Shanghai.
    void TearDown() override {
        DateFormat::setCurrentLocale("");
        DateFormat::setCurrentTimeZone("");
    }
};

constexpr double kTuesdayEvening = 1700000000;  // 2023-11-14 22:13:20 UTC

TEST_F(DateFormatTest, FormatsInTheNamedOrCurrentLocaleAndZone) {
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy-MM-dd", "en_US", "UTC"), "2023-11-14");
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy-MM-dd HH:mm:ss", "en_US", "UTC"),
              "2023-11-14 22:13:20");
    // Shanghai is already on the next morning.
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy年MM月dd日 HH:mm"), "2023年11月15日 06:13");
    // With no locale or zone named, the fixture's zh_CN and Shanghai apply, where it is already
    // Wednesday.
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "EEEE"), "星期三");
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "EEEE", "en_US"), "Wednesday");
    // New York lies behind UTC, so the date stays on the 14th.
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "MM/dd", "en_US", "America/New_York"), "11/14");
    EXPECT_EQ(DateFormat::format(0, "yyyy-MM-dd HH:mm", "en_US", "UTC"), "1970-01-01 00:00");
    // One second before the epoch lands on the previous day and year.
    EXPECT_EQ(DateFormat::format(-1, "yyyy-MM-dd HH:mm:ss", "en_US", "UTC"), "1969-12-31 23:59:59");
    // Fractions of a second never round the minute up.
    EXPECT_EQ(DateFormat::format(59.999, "HH:mm:ss", "en_US", "UTC"), "00:00:59");
}

TEST_F(DateFormatTest, LocaleDecidesDigitsAndCalendarUnlessOneIsNamed) {
    DateFormat::setCurrentLocale("ar_EG");
    EXPECT_NE(DateFormat::format(kTuesdayEvening, "yyyy-MM-dd").find("٢٠٢٣"), std::string::npos);
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy-MM-dd", "en_US"), "2023-11-15");
    DateFormat::setCurrentLocale("th_TH@calendar=buddhist");
    // Under the Buddhist calendar the year is 2023 + 543 = 2566.
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy"), "2566");
    EXPECT_EQ(DateFormat::format(kTuesdayEvening, "yyyy", "en_US"), "2023");
}

// Clearing the zone gives back a non-empty name of the process's own zone, and a later clear must
// return the same name.
TEST_F(DateFormatTest, SettingsCanBeSetAndReturnToTheProcesssOwn) {
    EXPECT_EQ(DateFormat::currentLocale(), "zh_CN");
    EXPECT_EQ(DateFormat::currentTimeZone(), "Asia/Shanghai");
    DateFormat::setCurrentTimeZone("");
    const std::string own = DateFormat::currentTimeZone();
    EXPECT_FALSE(own.empty());
    DateFormat::setCurrentTimeZone("Europe/Paris");
    EXPECT_EQ(DateFormat::currentTimeZone(), "Europe/Paris");
    DateFormat::setCurrentTimeZone("");
    EXPECT_EQ(DateFormat::currentTimeZone(), own);
}

// Weekdays run from 1 for Sunday to 7 for Saturday. The same instant is Tuesday (3) in UTC and
// Wednesday (4) in Shanghai. One second before a Sunday midnight is Saturday (7).
TEST_F(DateFormatTest, GregorianWeekdayCountsFromSundayInTheZone) {
    EXPECT_EQ(DateFormat::gregorianWeekday(kTuesdayEvening, "UTC"), 3);
    EXPECT_EQ(DateFormat::gregorianWeekday(kTuesdayEvening), 4);    // Wednesday in Shanghai
    EXPECT_EQ(DateFormat::gregorianWeekday(1700352000, "UTC"), 1);  // Sunday 2023-11-19
    EXPECT_EQ(DateFormat::gregorianWeekday(1700352000 - 1, "UTC"), 7);
    EXPECT_EQ(DateFormat::gregorianWeekday(0, "UTC"), 5);  // 1970-01-01 was a Thursday
    DateFormat::setCurrentLocale("th_TH@calendar=buddhist");
    // A non-Gregorian current locale does not change the weekday number.
    EXPECT_EQ(DateFormat::gregorianWeekday(0, "UTC"), 5);
}

struct DigestCase {
    DigestAlgorithm algorithm;
    std::string data;
    std::string hex;
};

// FIPS 180 and RFC 1321 examples.
const std::vector<DigestCase>& publishedDigests() {
    // Built once on first call and shared by every later call.
    static const std::vector<DigestCase> cases = {
        {DigestAlgorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestAlgorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestAlgorithm::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {DigestAlgorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::SHA1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {DigestAlgorithm::SHA256, "",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DigestAlgorithm::SHA256, "abc",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestAlgorithm::SHA256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {DigestAlgorithm::SHA512, "",
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
         "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        {DigestAlgorithm::SHA512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    };
    return cases;
}

TEST(Digest, OneShotAndIncrementalGiveThePublishedValues) {
    for (const auto& c : publishedDigests()) {
        EXPECT_EQ(digestHex(c.algorithm, c.data), c.hex) << c.data;
        // Each digest byte becomes two hex digits, so the string is twice digestLength long.
        EXPECT_EQ(digestHex(c.algorithm, c.data).size(), digestLength(c.algorithm) * 2);
        // Fed one byte at a time, as a file read in pieces would be.
        Digest digest(c.algorithm);
        ASSERT_TRUE(digest.ok());
        // Feeding bytes one at a time must reach the same value as the one-shot call.
        for (char byte : c.data) digest.update(&byte, 1);
        EXPECT_EQ(digest.finishHex(), c.hex) << c.data;
        // After finishHex the digest reports not ok, so a finished Digest cannot be fed again.
        EXPECT_FALSE(digest.ok());
    }
}

TEST(Digest, EmbeddedZeroBytesAreDigested) {
    // The explicit length keeps the zero byte. Its digest differs from that of "a" alone, showing
    // the bytes after the zero are hashed.
    EXPECT_EQ(digestHex(DigestAlgorithm::MD5, std::string("a\0b", 3)),
              "70350f6027bce3713f6b76473084309b");
    EXPECT_EQ(digestHex(DigestAlgorithm::MD5, "a"), "0cc175b9c0f1b6a831c399e269772661");
}

struct HmacCase {
    DigestAlgorithm algorithm;
    std::string key, data, hex;
};

TEST(Digest, HmacGivesThePublishedValues) {
    const std::string jefe = "what do ya want for nothing?";
    // A 131-byte key is longer than the hash block, which HMAC hashes down before use.
    const std::string longKey(131, '\xaa');
    const std::string longKeyData = "Test Using Larger Than Block-Size Key - Hash Key First";
    // RFC 2202 (MD5, SHA-1) and RFC 4231 (SHA-256, SHA-512), cases 1, 2 and 6,
    // plus the empty key.
    const std::vector<HmacCase> cases = {
        {DigestAlgorithm::MD5, std::string(16, '\x0b'), "Hi There",
         "9294727a3638bb1c13f48ef8158bfc9d"},
        {DigestAlgorithm::MD5, "Jefe", jefe, "750c783e6ab0b503eaa86e310a5db738"},
        {DigestAlgorithm::MD5, "", "", "74e6f7298a9c2d168935f58c001bad88"},
        {DigestAlgorithm::SHA1, "Jefe", jefe, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {DigestAlgorithm::SHA1, std::string(20, '\x0b'), "Hi There",
         "b617318655057264e28bc0b6fb378c8ef146be00"},
        {DigestAlgorithm::SHA256, std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {DigestAlgorithm::SHA256, "Jefe", jefe,
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {DigestAlgorithm::SHA256, longKey, longKeyData,
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {DigestAlgorithm::SHA256, "", "",
         "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
        {DigestAlgorithm::SHA512, "Jefe", jefe,
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
         "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737"},
        {DigestAlgorithm::SHA512, longKey, longKeyData,
         "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f352"
         "6b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598"},
    };
    // The key and data are printed so a failing vector can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(hmacHex(c.algorithm, c.key, c.data), c.hex) << c.key << " / " << c.data;
    }
}

TEST(Digest, HexStringWritesTwoLowerCaseDigitsPerByte) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    // Every byte gives exactly two lower-case digits, including leading zeros: 0x0f becomes "0f".
    EXPECT_EQ(hexString(bytes, 4), "000fa0ff");
    // A zero length yields an empty string.
    EXPECT_EQ(hexString(bytes, 0), "");
}

}  // namespace
