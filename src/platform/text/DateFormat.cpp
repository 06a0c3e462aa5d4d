/*
 * Formats dates and works out weekdays and the noon of a calendar day with ICU, turning the
 * seconds used here into ICU's milliseconds and back. Every call builds a fresh formatter or
 * calendar from a locale id and a time zone id. The overloads that take no id read the current
 * settings, which are an override kept under a mutex or else ICU's process default. A non-finite
 * date or an ICU failure gives the empty text, weekday 0 or nullopt.
 */
#include "platform/text/DateFormat.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// Date texts are made on any thread, so the device settings are guarded.
std::mutex settingsMutex;
// An empty override means none is set, so the current settings fall back to ICU's process default.
std::string localeOverride;
std::string timeZoneOverride;

// ICU works in UTF-16, so each UTF-8 view is converted here; the length is narrowed to int32_t
// because ICU's StringPiece takes one.
icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// An empty id picks the process's default zone; the caller owns the zone and hands it to a
// formatter or calendar that adopts it.
std::unique_ptr<icu::TimeZone> makeTimeZone(std::string_view id) {
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(unicode(id)));
}

// ICU's UDate counts milliseconds and dates here count seconds, so 1.5 seconds becomes 1500
// milliseconds.
constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

std::string DateFormat::format(double date, std::string_view pattern) {
    return format(date, pattern, currentLocale(), currentTimeZone());
}

std::string DateFormat::format(double date, std::string_view pattern, std::string_view locale) {
    return format(date, pattern, locale, currentTimeZone());
}

std::string DateFormat::format(double date, std::string_view pattern, std::string_view locale,
                               std::string_view timeZone) {
    if (!std::isfinite(date)) return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(
        unicode(pattern), icu::Locale::createCanonical(std::string(locale).c_str()), status);
    if (U_FAILURE(status)) return {};
    // adoptTimeZone takes ownership, which is why the unique_ptr gives up the zone with release().
    formatter.adoptTimeZone(makeTimeZone(timeZone).release());
    icu::UnicodeString out;
    formatter.format(date * kMillisecondsPerSecond, out);
    return utf8(out);
}

int DateFormat::gregorianWeekday(double date) {
    return gregorianWeekday(date, currentTimeZone());
}

int DateFormat::gregorianWeekday(double date, std::string_view timeZone) {
    if (!std::isfinite(date)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, so it is released from its unique_ptr and not freed here.
    icu::GregorianCalendar calendar(makeTimeZone(timeZone).release(), status);
    if (U_FAILURE(status)) return 0;
    calendar.setTime(date * kMillisecondsPerSecond, status);
    const int32_t weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
    // ICU's day of week already runs 1 for Sunday to 7 for Saturday, so it is returned unchanged.
    return U_SUCCESS(status) ? int(weekday) : 0;
}

std::optional<double> DateFormat::noonOfDay(int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(makeTimeZone(currentTimeZone()).release(), status);
    if (U_FAILURE(status)) return std::nullopt;
    // Without strict checking ICU would roll day 30 of month 2 into the next month; non-lenient,
    // getTime fails instead and the result is nullopt.
    calendar.setLenient(false);
    // Clearing first keeps the current time's fields from leaking into the result; month - 1
    // because ICU counts months from 0.
    calendar.clear();
    calendar.set(year, month - 1, day, 12, 0, 0);
    const UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return millis / kMillisecondsPerSecond;
}

void DateFormat::setCurrentLocale(std::string_view locale) {
    std::lock_guard lock(settingsMutex);
    localeOverride = locale;
}

void DateFormat::setCurrentTimeZone(std::string_view timeZone) {
    std::lock_guard lock(settingsMutex);
    timeZoneOverride = timeZone;
}

std::string DateFormat::currentLocale() {
    {
        // The lock covers only the override read and is released before ICU's default is queried.
        std::lock_guard lock(settingsMutex);
        if (!localeOverride.empty()) return localeOverride;
    }
    return icu::Locale::getDefault().getName();
}

std::string DateFormat::currentTimeZone() {
    {
        std::lock_guard lock(settingsMutex);
        if (!timeZoneOverride.empty()) return timeZoneOverride;
    }
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    return utf8(id);
}

}  // namespace platform
