#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A link of a page: its address (resolved against the page's address when a
// base is given) and the text a reader sees on it.
struct WebLink {
    std::string href;
    std::string text;
    bool operator==(const WebLink&) const = default;
};

// What reading a page may cost, whatever the page holds. The HTML parser
// (third_party/gumbo-parser) keeps the depth, the attributes and its own
// memory itself: past any of them it stops, and the page reads as far as it
// got, as a page cut off in transfer would.
struct HtmlLimits {
    // A longer page is read as its start, cut before a character.
    std::size_t maxPageBytes = 4u * 1024u * 1024u;
    // Elements open inside one another, as browsers bound them (Blink: 512).
    // Once more are open, the parser stops before the next tag or text; the
    // token that opened them may have rebuilt the formatting elements left
    // open before, so its tree can reach twice as deep.
    unsigned maxDepth = 512;
    // Attributes of one tag; the page reads up to the tag that has more.
    int maxAttributes = 400;
    // What the parser may hold allocated, its tree included: so much for each
    // byte of the page read (the sample shop's pages need 14), at least
    // minParserBytes and never more than maxParserBytes. A page can ask for
    // far more: a table whose every row rebuilds the formatting elements left
    // open before it. The parser's time follows its memory, and the floor is
    // what it builds in well under a second: old editors leave a <font> open
    // in every paragraph, which the parser rebuilds in each of the following
    // ones (300 KB of such paragraphs in ten colours need 68 MB).
    std::size_t parserBytesPerByte = 64;
    std::size_t minParserBytes = 80u * 1024u * 1024u;
    std::size_t maxParserBytes = 128u * 1024u * 1024u;
    // Links' places in the list, addresses and texts together, each address
    // counted again with the base it was resolved against (a long base would
    // otherwise be paid for by every link). Past it, no further link is
    // listed.
    std::size_t maxLinkBytes = 16u * 1024u * 1024u;
};

// How far into the page its reading got.
enum class HtmlReading {
    Whole,
    // Longer than maxPageBytes: its start was read, as far as the parser got
    // whatever stopped it there.
    CutAtSize,
    // The parser stopped at one of its limits.
    StoppedAtDepth,
    StoppedAtAttributes,
    StoppedAtMemory,
};

// What a reader gets from an HTML page: its title, its visible text (each
// block element on lines of its own, blanks collapsed, no empty lines) and
// its links in document order.
struct HtmlDocument {
    std::string title;
    std::string text;
    std::vector<WebLink> links;
    HtmlReading reading = HtmlReading::Whole;
};

// `baseURL` resolves relative links (a <base href> in the page wins); an
// empty base leaves them as written. `contentType` is the reply's, whose
// charset a page in another encoding than UTF-8 may name.
HtmlDocument parseHtml(const std::string& html, const std::string& baseURL = "",
                       const HtmlLimits& limits = {}, std::string_view contentType = {});
// The visible text alone.
std::string htmlToText(const std::string& html);

}  // namespace platform
