/*
 * String helpers for Chinese-only text, time-stamp texts and text sizing. Each time-stamp function
 * first turns its text into seconds through toDate(), then passes those seconds to the platform
 * date formatter with a fixed pattern; stringWithDate takes seconds directly. sizeWithFont asks
 * the shared text measurer and swaps an all-zero result for the given limit.
 */
#include "foundation/NSString_HFExtension.h"

#include <array>

#include "foundation/Value.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Regex.h"
#include "platform/text/TextMeasurer.h"

bool NSString_HFExtension::isChinese(std::string_view self) {
    return platform::matchesWhole("(^[一-龥]+$)", self);
}

double NSString_HFExtension::toDate(std::string_view self) {
    // Read as a double, not as a float: single precision would move a
    // present-day time stamp by up to a minute.
    return doubleValueOf(self);
}

std::string NSString_HFExtension::getDateFromTimeStamp(std::string_view timeStamp) {
    return platform::DateFormat::format(toDate(timeStamp), "yyyy-MM-dd HH:mm");
}

std::string NSString_HFExtension::stringWithDate(double date) {
    return platform::DateFormat::format(date, "yyyy年MM月dd日 HH:mm");
}

std::string NSString_HFExtension::stringWithDate(double date, std::string_view format) {
    return platform::DateFormat::format(date, format);
}

std::string NSString_HFExtension::weekStrFromTimeStamp(std::string_view self) {
    static constexpr std::array<const char*, 7> kDays = {"日", "一", "二", "三", "四", "五", "六"};
    const int weekday = platform::DateFormat::gregorianWeekday(toDate(self));
    // Weekday 1 picks kDays[0] and weekday 7 picks kDays[6]; a value outside 1…7 leaves just the
    // prefix instead of reading outside the array.
    const char* day = (weekday >= 1 && weekday <= 7) ? kDays[std::size_t(weekday - 1)] : "";
    return std::string("星期") + day;
}

std::string NSString_HFExtension::monthAndDayFromTimeStamp(std::string_view self) {
    return platform::DateFormat::format(toDate(self), "MM/dd");
}

platform::Size NSString_HFExtension::sizeWithFont(std::string_view self, const platform::Font& font,
                                                  platform::Size maxSize) {
    const platform::Size measured =
        platform::TextMeasurer::shared().boundingSize(std::string(self), font, maxSize);
    // Only a result that is zero in both directions is replaced; any other measurement is returned
    // as it is.
    if (measured.width == 0 && measured.height == 0) return maxSize;
    return measured;
}
