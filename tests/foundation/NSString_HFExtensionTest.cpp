/*
 * Checks the timestamp and text helpers: reading numeric timestamps, formatting them in the
 * device's locale and zone, weekday names, spotting text made only of Chinese characters, and text
 * measuring. The date tests derive from FixedLocaleTest, so each starts in zh_CN and
 * Asia/Shanghai. Some switch the zone partway through, and TearDown gives the zone back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NSString_HFExtension.h"
#include "foundation/FixedLocale.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextMeasurer.h"

namespace {

class TimeStampTexts : public FixedLocaleTest {};

TEST_F(TimeStampTexts, TimeStampsAreReadAtFullPrecision) {
    EXPECT_EQ(NSString_HFExtension::toDate("1700000000"), 1700000000.0);
    EXPECT_EQ(NSString_HFExtension::toDate("1700000001"), 1700000001.0);  // no 128-second steps
    EXPECT_EQ(NSString_HFExtension::toDate("1700000000.5"), 1700000000.5);
    EXPECT_EQ(NSString_HFExtension::toDate(" 1700000059 "), 1700000059.0);
    EXPECT_EQ(NSString_HFExtension::toDate("abc"), 0.0);
    EXPECT_EQ(NSString_HFExtension::toDate(""), 0.0);
    // 1700000059 is 22:14:19 UTC, which is 06:14 in Shanghai; a stamp that had lost its last
    // seconds would read 06:13 instead.
    EXPECT_EQ(NSString_HFExtension::getDateFromTimeStamp("1700000059"), "2023-11-15 06:14");
    // Unreadable text is read as zero, so the result is the epoch as seen at UTC+8 in Shanghai.
    EXPECT_EQ(NSString_HFExtension::getDateFromTimeStamp("abc"), "1970-01-01 08:00");
    platform::DateFormat::setCurrentTimeZone("UTC");
    EXPECT_EQ(NSString_HFExtension::getDateFromTimeStamp("abc"), "1970-01-01 00:00");
    // A number too large for any date gives an empty text rather than a date.
    EXPECT_EQ(NSString_HFExtension::getDateFromTimeStamp("1e999"), "");
}

TEST_F(TimeStampTexts, DateTextsInTheDevicesLocaleAndZone) {
    // 1700000000 is 2023-11-14 22:13:20 UTC, so Shanghai at UTC+8 is already on the 15th.
    EXPECT_EQ(NSString_HFExtension::stringWithDate(1700000000), "2023年11月15日 06:13");
    EXPECT_EQ(NSString_HFExtension::stringWithDate(1700000000, "yyyy-MM-dd HH:mm:ss"),
              "2023-11-15 06:13:20");
    EXPECT_EQ(NSString_HFExtension::stringWithDate(1700000000, "EEEE"), "星期三");
    EXPECT_EQ(NSString_HFExtension::monthAndDayFromTimeStamp("1700000000"), "11/15");
    platform::DateFormat::setCurrentTimeZone("America/New_York");
    // New York is UTC-5 in mid-November, so the same instant is 17:13 on the 14th.
    EXPECT_EQ(NSString_HFExtension::monthAndDayFromTimeStamp("1700000000"), "11/14");
}

TEST_F(TimeStampTexts, WeekdayNamesInChinese) {
    platform::DateFormat::setCurrentTimeZone("UTC");
    // 2023-11-19 (Sunday) 00:00 UTC and the six days after it.
    const std::vector<std::string> names = {"星期日", "星期一", "星期二", "星期三",
                                            "星期四", "星期五", "星期六"};
    for (int day = 0; day < 7; ++day) {
        // Adding 43200 seconds puts each stamp at noon UTC, well away from midnight on either
        // side.
        const std::string stamp = std::to_string(1700352000LL + day * 86400LL + 43200);
        EXPECT_EQ(NSString_HFExtension::weekStrFromTimeStamp(stamp), names[std::size_t(day)]);
    }
    // Unreadable text reads as zero, the first day of 1970 in UTC.
    EXPECT_EQ(NSString_HFExtension::weekStrFromTimeStamp("abc"), "星期四");  // 1970-01-01
    // The device's zone decides the day: Saturday 23:00 UTC is Sunday in Shanghai.
    EXPECT_EQ(NSString_HFExtension::weekStrFromTimeStamp("1700348400"), "星期六");
    platform::DateFormat::setCurrentTimeZone("Asia/Shanghai");
    EXPECT_EQ(NSString_HFExtension::weekStrFromTimeStamp("1700348400"), "星期日");
    // Out-of-range input yields only the weekday prefix with no day name after it.
    EXPECT_EQ(NSString_HFExtension::weekStrFromTimeStamp("1e999"), "星期");
}

TEST(NSString_HFExtension, IsChineseOnlyForChineseCharacters) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"禾岚宝贝", true}, {"中", true},     {"", false},       {"奶粉a", false},
        {"奶粉1", false},   {"奶 粉", false}, {"奶粉。", false}, {"abc", false},
    };
    for (const auto& [text, chinese] : cases) {
        EXPECT_EQ(NSString_HFExtension::isChinese(text), chinese) << text;
    }
}

TEST(NSString_HFExtension, SizeWithFontMeasuresOrFallsBackToTheMaximum) {
    const auto font = platform::Font::systemFont(14);
    const platform::Size max{200, 1000};
    // Empty text is not measured; the maximum size itself comes back.
    EXPECT_EQ(NSString_HFExtension::sizeWithFont("", font, max), max);
    const std::string footer = "下单时间：2023-11-15 06:13 订单编号：8000000000001";
    const platform::Size size = NSString_HFExtension::sizeWithFont(footer, font, max);
    EXPECT_EQ(size, platform::TextMeasurer::shared().boundingSize(footer, font, max));
    EXPECT_GT(size.width, 0);
    EXPECT_LE(size.width, max.width);
    EXPECT_GT(size.height, 0);
}

}  // namespace
