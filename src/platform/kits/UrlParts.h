#pragma once

#include <string>
#include <string_view>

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
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
