#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The pieces of an address that other apps open the client with
// ("scheme://host/path?query#fragment"), split without judging them: the
// providers' return addresses are not always well-formed.
struct UrlParts {
    std::string scheme;  // as written; compare without case
    std::string host;
    std::string path;
    std::string query;     // without the '?'
    std::string fragment;  // without the '#'
};

UrlParts splitUrl(std::string_view url);
// %XX escapes decoded (a malformed one stays as written); '+' becomes a blank
// when `plusIsSpace`.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);
// "a=1&b=2" into its pairs in order, each decoded as a form field.
std::vector<std::pair<std::string, std::string>> parseFormFields(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
