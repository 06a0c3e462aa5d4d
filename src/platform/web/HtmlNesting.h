#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Browsers put an element that would open deeper than a fixed depth beside
// its parent instead (Blink: 512). The HTML parser the web view reads pages
// with has no such limit, and its work for every tag grows with the depth of
// the elements still open: a page of thousands of unclosed tags held the app
// for seconds. Pages are flattened the browsers' way before it reads them.
inline constexpr std::size_t kHtmlDepthLimit = 512;

// How deep the parser's tree of a flattened page goes at most, counted from
// its document node (html is at 1, body at 2): two levels for each level the
// flattening keeps, since a table and a cell become table, body, row and
// cell, and five more: html, body, a link kept past the limit, a script,
// style or title in it, and that element's text.
constexpr std::size_t maxParsedDepth(std::size_t limit) {
    return 2 * limit + 5;
}

// The flattening's own work is at most this many steps for each byte of the
// page, plus one, whatever the page holds.
inline constexpr std::size_t kFlattenStepsPerByte = 64;

// What the flattening did, for those who check it.
struct FlattenReport {
    // Bytes read and written, elements opened and closed, and every lookup
    // of the elements still open.
    std::size_t steps = 0;
    // Where each tag of the flattened page starts and ends ([from, to)), in
    // the page's order: the only places the parser can read a tag.
    struct Span {
        std::size_t from = 0, to = 0;
    };
    std::vector<Span> tags;
};

// `html` without the start tags that would open an element deeper than
// `limit`, and without their end tags; their content stays where it was,
// inside the deepest element kept. Links are kept at any depth (a link closes
// the one before it, so they never pile up).
//
// The depth is read from the tags the way the parser builds its tree: void
// elements open nothing; the end tags and the tags that close an open
// paragraph, list item, cell or row close as the parser closes them;
// formatting elements (b, i, a, ...) count until their own end tag, since the
// parser reopens them later, and past sixteen of those still open, further
// ones are left out as well. Where the rules are subtle the count errs
// towards deeper.
//
// The parser cannot read a tag the count did not see, whatever the page
// holds: every "<" that does not open a tag the count read is written as
// "&lt;" (in text, and in the text of scripts, styles, titles, text areas and
// the like, which runs up to their own end tag), comments and the other
// markup nobody reads are left out, a tag cut off by the end of the page is
// left out (the parser drops it), and CDATA in svg or math is written as
// text. Where the parser reads as text what the count took for markup, it
// only builds less. Only the text of raw-text elements (scripts, styles, and
// the obsolete xmp, plaintext, noembed and noframes) reads differently: "&lt;"
// for a "<" in it.
//
// One pass over the text: at most kFlattenStepsPerByte steps for each of its
// bytes (`report` counts them), and at most five bytes written for each byte
// read. The parser's tree of the result is no deeper than
// maxParsedDepth(limit).
std::string flattenNesting(std::string_view html, std::size_t limit = kHtmlDepthLimit,
                           FlattenReport* report = nullptr);

}  // namespace platform
