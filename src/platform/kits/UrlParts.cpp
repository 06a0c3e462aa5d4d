#include "platform/kits/UrlParts.h"

#include <algorithm>

namespace platform {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSchemeChar(char c, bool first) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

UrlParts splitUrl(std::string_view url) {
    UrlParts parts;
    const std::size_t hash = url.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = std::string(url.substr(hash + 1));
        url = url.substr(0, hash);
    }
    const std::size_t question = url.find('?');
    if (question != std::string_view::npos) {
        parts.query = std::string(url.substr(question + 1));
        url = url.substr(0, question);
    }
    const std::size_t colon = url.find(':');
    // A colon at position 0, or after a character such as '/', is no scheme: "/a:b" stays a whole
    // path.
    if (colon != std::string_view::npos && colon > 0) {
        bool valid = true;
        for (std::size_t i = 0; i < colon; ++i) valid = valid && isSchemeChar(url[i], i == 0);
        if (valid) {
            parts.scheme = std::string(url.substr(0, colon));
            url = url.substr(colon + 1);
        }
    }
    if (url.substr(0, 2) == "//") {
        url = url.substr(2);
        const std::size_t slash = url.find('/');
        parts.host = std::string(url.substr(0, slash));
        // With no slash after the host, the host takes the rest and the path stays empty.
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    parts.path = std::string(url);
    return parts;
}

// Only ASCII letters are folded, so any other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace platform
