/*
 * Checks the text helpers: MD5 text digests, emptiness and blankness tests, current-date and
 * fixed-format date texts, and the hash, HMAC, file-digest and hex helpers. The date tests derive
 * from FixedLocaleTest and may change the locale or zone inside a test. The file and clock tests
 * work in a temporary home. Expected digests are compared as lower-case hex text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NSString_Addition.h"
#include "foundation/NSString_Hash.h"
#include "foundation/FixedLocale.h"
#include "platform/text/DateFormat.h"
#include "support/TempHome.h"

namespace {

// Expected MD5 of a file with no bytes, used by the file-digest test.
constexpr const char* kEmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";

TEST(NSString_Addition, Md5OfTextsAndTheEmptyText) {
    EXPECT_EQ(NSString_Addition::md5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");  // UTF-8 bytes
    // stringFromMD5 gives no value for empty text instead of a digest, unlike fileMD5Hash on an
    // empty file.
    EXPECT_EQ(NSString_Addition::stringFromMD5(""), std::nullopt);
    EXPECT_EQ(NSString_Addition::stringFromMD5("abc"),
              std::optional<std::string>("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(NSString_Addition, StringIsEmptyOnlyForNoTextOrLengthZero) {
    // Only a string of length zero counts as empty among strings; whitespace and the text "(null)"
    // do not. Every non-string value (null, number, bool, array, object) counts as empty.
    const std::vector<std::pair<Json, bool>> cases = {
        {nullptr, true},        {"", true},   {" ", false},
        {"\n", false},          {"a", false}, {12, true},
        {"(null)", false},      {true, true}, {Json::array(), true},
        {Json::object(), true},
    };
    for (const auto& [value, empty] : cases) {
        EXPECT_EQ(NSString_Addition::stringIsEmpty(&value), empty) << value.dump();
    }
    // The overloads for a null pointer, std::string, optional and C string follow the same rule:
    // no text or length zero.
    EXPECT_TRUE(NSString_Addition::stringIsEmpty(nullptr));
    EXPECT_TRUE(NSString_Addition::stringIsEmpty(std::string()));
    EXPECT_FALSE(NSString_Addition::stringIsEmpty(std::string(" ")));
    EXPECT_TRUE(NSString_Addition::stringIsEmpty(std::optional<std::string>()));
    EXPECT_FALSE(NSString_Addition::stringIsEmpty("x"));
}

TEST(NSString_Addition, StringIsBlankAfterTrimming) {
    // Trimming removes ASCII whitespace and the ideographic space U+3000, so these count as blank;
    // "0" is not blank.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true}, {" ", true}, {"\n\t ", true}, {"\u3000", true}, {" a ", false}, {"0", false},
    };
    for (const auto& [text, blank] : cases)
        EXPECT_EQ(NSString_Addition::stringIsBlank(text), blank);
    // No text at all, including a null C string, is blank.
    EXPECT_TRUE(NSString_Addition::stringIsBlank(std::optional<std::string>()));
    EXPECT_TRUE(NSString_Addition::stringIsBlank(static_cast<const char*>(nullptr)));
}

class DateTexts : public FixedLocaleTest {};

TEST_F(DateTexts, CurrentDateIsTheLoopsClock) {
    support::TempHome home;
    // The loop's clock is set through the temporary home, and the fractional second comes back
    // unchanged.
    home.clock().set(1700000000.25);
    EXPECT_EQ(NSString_Addition::getCurrentDate(), 1700000000.25);
}

TEST_F(DateTexts, EnglishDateTextsIgnoreTheDevicesLocale) {
    // 2023-11-15 06:13 in Shanghai.
    for (const char* locale :
         {"zh_CN", "ar_EG", "th_TH@calendar=buddhist", "ja_JP@calendar=japanese"}) {
        // The date texts keep Gregorian digits even under Arabic, Thai Buddhist and Japanese
        // calendar locales.
        platform::DateFormat::setCurrentLocale(locale);
        EXPECT_EQ(NSString_Addition::getDateStringFromDate(1700000000), "2023-11-15") << locale;
        EXPECT_EQ(NSString_Addition::getDateStringFromDateToBias(1700000000), "2023/11/15")
            << locale;
    }
    platform::DateFormat::setCurrentTimeZone("UTC");
    // In UTC, 1700000000 is still 22:13 on the 14th, so the date follows the zone though not the
    // locale.
    EXPECT_EQ(NSString_Addition::getDateStringFromDate(1700000000), "2023-11-14");
}

// One known answer per digest; the digests themselves are checked with the
// platform's. The zero byte shows the receiver is digested whole.
TEST(NSString_Hash, DigestsGiveThePublishedValues) {
    EXPECT_EQ(NSString_Hash::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NSString_Hash::sha1String("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(NSString_Hash::sha256String("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(NSString_Hash::sha512String("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // The length 3 keeps the zero byte inside the text, so a digest that stopped at the zero byte
    // would differ.
    EXPECT_EQ(NSString_Hash::md5String(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(NSString_Hash, HmacsTakeTheReceiverAsMessageAndTheArgumentAsKey) {
    // RFC 2202 / RFC 4231 test case 2: key "Jefe".
    const std::string message = "what do ya want for nothing?";
    EXPECT_EQ(NSString_Hash::hmacMD5StringWithKey(message, "Jefe"),
              "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(NSString_Hash::hmacSHA1StringWithKey(message, "Jefe"),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(NSString_Hash::hmacSHA256StringWithKey(message, "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(NSString_Hash::hmacSHA512StringWithKey(message, "Jefe"),
              "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
              "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
    // Swapping message and key changes the result, so the argument order matters.
    EXPECT_NE(NSString_Hash::hmacSHA256StringWithKey("Jefe", message),
              NSString_Hash::hmacSHA256StringWithKey(message, "Jefe"));
}

TEST(NSString_Hash, FileDigestsReadTheWholeFileOrGiveNil) {
    support::TempHome home;
    const auto write = [&](const char* name, const std::string& bytes) {
        const auto path = home.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    };
    const std::string empty = write("empty.bin", "");
    const std::string abc = write("abc.txt", "abc");
    // Larger than one 4096-byte chunk and not a multiple of it.
    const std::string big = write("big.bin", std::string(10000, 'a'));

    EXPECT_EQ(NSString_Hash::fileMD5Hash(empty), std::optional<std::string>(kEmptyMd5));
    EXPECT_EQ(NSString_Hash::fileMD5Hash(abc), std::optional<std::string>("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(NSString_Hash::fileSHA1Hash(abc),
              std::optional<std::string>("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(NSString_Hash::fileSHA256Hash(abc),
              std::optional<std::string>("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(NSString_Hash::fileSHA512Hash(abc),
              std::optional<std::string>("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"));
    // 10000 bytes is two full 4096-byte chunks and 1808 more, so the last partial read must be
    // counted.
    EXPECT_EQ(NSString_Hash::fileMD5Hash(big),
              std::optional<std::string>("0d0c9c4db6953fee9e03f528cafd7d3e"));
    EXPECT_EQ(NSString_Hash::fileSHA256Hash(big),
              std::optional<std::string>(
                  "27dd1f61b867b6a0f6e9d8a41c43231de52107e53ae424de8f847b821db4b711"));

    // A missing file, a folder, an empty path and a path with an embedded zero byte each give no
    // value rather than a digest.
    EXPECT_EQ(NSString_Hash::fileMD5Hash((home.path() / "missing").string()), std::nullopt);
    EXPECT_EQ(NSString_Hash::fileSHA1Hash(home.path().string()), std::nullopt);  // a folder
    EXPECT_EQ(NSString_Hash::fileSHA256Hash(""), std::nullopt);
    // A real file's path with a zero byte and a character appended still gives no value.
    EXPECT_EQ(NSString_Hash::fileMD5Hash(abc + std::string("\0x", 2)), std::nullopt);
}

TEST(NSString_Hash, StringFromBytesWritesLowerCaseHex) {
    const unsigned char bytes[] = {0xde, 0xad, 0x00, 0x0f};
    // Each byte becomes two lower-case hex digits, with a leading zero for 0x00 and 0x0f.
    EXPECT_EQ(NSString_Hash::stringFromBytes(bytes, 4), "dead000f");
    EXPECT_EQ(NSString_Hash::stringFromBytes(bytes, 0), "");
    // A zero or negative length, or a null pointer, gives empty text.
    EXPECT_EQ(NSString_Hash::stringFromBytes(bytes, -1), "");
    EXPECT_EQ(NSString_Hash::stringFromBytes(nullptr, 4), "");
}

}  // namespace
