/*
 * Trims and measures UTF-8 text with ICU, stepping one code point at a time: leading white space
 * is scanned forward from the start, trailing white space backward from the end, and the backward
 * scan never passes where the forward one stopped, so an all-blank text trims to empty.
 */
#include "platform/text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace platform {

namespace {

// Ill-formed bytes are never white space, so trimming stops at them.
bool isSpace(UChar32 c) {
    return c >= 0 && u_isUWhiteSpace(c);
}

std::size_t trailingWhitespaceStart(std::string_view text, std::size_t floor) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t end = int32_t(text.size());
    while (end > int32_t(floor)) {
        int32_t i = end;
        UChar32 c;
        U8_PREV(s, int32_t(floor), i, c);
        if (!isSpace(c)) break;
        end = i;
    }
    return std::size_t(end);
}

}  // namespace

std::size_t leadingWhitespaceLength(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t next = i;
        UChar32 c;
        U8_NEXT(s, next, length, c);
        if (!isSpace(c)) break;
        i = next;
    }
    return std::size_t(i);
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    const std::size_t begin = leadingWhitespaceLength(text);
    // Using `begin` as the floor keeps `end` at or after `begin`: for "   " both are 3, and the
    // result is empty rather than an underflowed length.
    const std::size_t end = trailingWhitespaceStart(text, begin);
    return std::string(text.substr(begin, end - begin));
}

bool isBlank(std::string_view text) {
    return leadingWhitespaceLength(text) == text.size();
}

std::u16string toUtf16(std::string_view text) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    return std::u16string(u.getBuffer(), std::size_t(u.length()));
}

std::size_t utf16Length(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    std::size_t units = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Code points above U+FFFF take a surrogate pair, so "a" followed by U+1F600 counts 1 + 2
        // = 3; an ill-formed sequence decodes negative and counts as one unit.
        units += (c > 0xFFFF) ? 2 : 1;
    }
    return units;
}

}  // namespace platform
