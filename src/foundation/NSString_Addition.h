#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

// Text checks, MD5 and the date texts of the sign-in and account screens.
// Texts are UTF-8 and taken whole, embedded zero bytes included. Dates are
// seconds since 1970-01-01 UTC.
class NSString_Addition {
  public:
    NSString_Addition() = delete;

    // Lower-case hex MD5 of the text (of no bytes for the empty text).
    static std::string md5(std::string_view text);
    // Lower-case hex MD5 of the receiver; nil for the empty text.
    static std::optional<std::string> stringFromMD5(std::string_view self);

    // YES when the object is no text (nil, null, a number, a list...) or a
    // text of length 0; a text of spaces is NOT empty. The sign-in and
    // account input checks use this.
    static bool stringIsEmpty(const Json* object);
    static bool stringIsEmpty(const Json& object) { return stringIsEmpty(&object); }
    static bool stringIsEmpty(std::string_view text) { return text.empty(); }
    static bool stringIsEmpty(const std::string& text) { return text.empty(); }
    static bool stringIsEmpty(const char* text) { return !text || *text == '\0'; }
    static bool stringIsEmpty(const std::optional<std::string>& text) {
        return !text || text->empty();
    }
    static bool stringIsEmpty(std::nullptr_t) { return true; }

    // YES when nothing remains after trimming white space and line ends; nil too.
    static bool stringIsBlank(std::string_view text);
    static bool stringIsBlank(const std::string& text) {
        return stringIsBlank(std::string_view(text));
    }
    static bool stringIsBlank(const char* text) {
        return !text || stringIsBlank(std::string_view(text));
    }
    static bool stringIsBlank(const std::optional<std::string>& text) {
        return !text || stringIsBlank(*text);
    }

    // The current date on the main loop's clock.
    static double getCurrentDate();
    // "yyyy-MM-dd" and "yyyy/MM/dd" in the locale "en_US" (Gregorian, Western
    // digits whatever the device's locale) and the current time zone.
    static std::string getDateStringFromDate(double date);
    static std::string getDateStringFromDateToBias(double date);
};
