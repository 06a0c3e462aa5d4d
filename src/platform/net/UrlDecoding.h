#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// %XX escapes decoded (a malformed one stays as written); '+' becomes a blank
// when `plusIsSpace`.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);

// The phone's percent-escape removal: nothing (nullopt) when an escape is
// malformed or the decoded bytes are not UTF-8.
std::optional<std::string> removingPercentEncoding(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool isValidUTF8(std::string_view bytes);

// "a=1&b=%E4%B8%AD" into its pairs in the order written, each name and value
// decoded. A form body writes a blank as "+"; in a query '+' may stand for itself.
std::vector<std::pair<std::string, std::string>> parseFormFields(std::string_view text,
                                                                 bool plusIsSpace = true);

}  // namespace platform
