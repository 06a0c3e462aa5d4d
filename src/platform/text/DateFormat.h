#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Dates as the phone's date formatter writes them. A date is seconds since
// 1970-01-01 00:00 UTC. Patterns use the ICU/CLDR letters ("yyyy-MM-dd HH:mm",
// "yyyy年MM月dd日", "EEEE"); locales are ICU ids ("en_US", "zh_CN"); time zones
// are Olson ids ("Asia/Shanghai") or "UTC". A date that is not a finite
// number (a time stamp text too large to read) gives the empty text and
// weekday 0.
class DateFormat {
  public:
    // `date` in the current locale and time zone.
    static std::string format(double date, std::string_view pattern);
    // `date` in the named locale and the current time zone.
    static std::string format(double date, std::string_view pattern, std::string_view locale);
    // `date` in the named locale and time zone.
    static std::string format(double date, std::string_view pattern, std::string_view locale,
                              std::string_view timeZone);

    // Weekday in the Gregorian calendar in the current time zone: 1 = Sunday … 7 = Saturday.
    static int gregorianWeekday(double date);
    static int gregorianWeekday(double date, std::string_view timeZone);

    // Noon of that day (month 1-12) in the Gregorian calendar and the current
    // time zone; nullopt for a day that does not exist.
    static std::optional<double> noonOfDay(int year, int month, int day);

    // The device's locale and time zone: the process's own unless set here.
    // Tests set them so that dates come out the same on every machine; an
    // empty id returns to the process's own.
    static void setCurrentLocale(std::string_view locale);
    static void setCurrentTimeZone(std::string_view timeZone);
    static std::string currentLocale();
    static std::string currentTimeZone();
};

}  // namespace platform
