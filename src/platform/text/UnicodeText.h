#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Unicode helpers over UTF-8 texts, with the phone's notion of white space
// and line ends (the Unicode White_Space property: blanks, tabs, line and
// paragraph separators, U+00A0 and the ideographic space U+3000 included).

// `text` without white space and line ends at either end.
std::string trimWhitespaceAndNewlines(std::string_view text);
// Whether nothing remains after trimming.
bool isBlank(std::string_view text);
// Bytes of white space and line ends at the start of `text`.
std::size_t leadingWhitespaceLength(std::string_view text);

// The text in UTF-16 code units, as the phone's strings count and compare
// them. Ill-formed bytes become U+FFFD.
std::u16string toUtf16(std::string_view text);
// Length in UTF-16 code units (the phone's `length`).
std::size_t utf16Length(std::string_view text);

}  // namespace platform
