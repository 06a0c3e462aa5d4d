#pragma once

#include <string>
#include <vector>

namespace platform {

// A link of a page: its address (resolved against the page's address when a
// base is given) and the text a reader sees on it.
struct WebLink {
    std::string href;
    std::string text;
    bool operator==(const WebLink&) const = default;
};

// What a reader gets from an HTML page: its title, its visible text (each
// block element on lines of its own, blanks collapsed, no empty lines) and
// its links in document order.
struct HtmlDocument {
    std::string title;
    std::string text;
    std::vector<WebLink> links;
};

// `baseURL` resolves relative links (a <base href> in the page wins); an
// empty base leaves them as written.
HtmlDocument parseHtml(const std::string& html, const std::string& baseURL = "");
// The visible text alone.
std::string htmlToText(const std::string& html);

}  // namespace platform
