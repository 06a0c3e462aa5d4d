#pragma once

#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"

// Chinese-text test, time stamps and date texts, and text sizing. Dates are
// seconds since 1970-01-01 UTC, written in the device's current locale and
// time zone.
class NSString_HFExtension {
  public:
    NSString_HFExtension() = delete;

    // Whether the receiver is one or more characters of U+4E00…U+9FA5 only.
    static bool isChinese(std::string_view self);

    // The date of a time stamp text (seconds since 1970), read at full
    // precision: "1700000000" is exactly that second, "1700000000.5" half a
    // second later; a text without a number reads as 0 (1970-01-01 00:00 UTC).
    static double toDate(std::string_view self);
    // "yyyy-MM-dd HH:mm" of a time stamp text.
    static std::string getDateFromTimeStamp(std::string_view timeStamp);
    // "yyyy年MM月dd日 HH:mm".
    static std::string stringWithDate(double date);
    static std::string stringWithDate(double date, std::string_view format);
    // "星期日" … "星期六" of a time stamp text.
    static std::string weekStrFromTimeStamp(std::string_view self);
    // "MM/dd" of a time stamp text.
    static std::string monthAndDayFromTimeStamp(std::string_view self);

    // The size the receiver needs in `font` within `maxSize`; the maximum size
    // itself when the text measures nothing (the empty text). The order
    // detail screen sizes its footer text with this.
    static platform::Size sizeWithFont(std::string_view self, const platform::Font& font,
                                       platform::Size maxSize);
};
