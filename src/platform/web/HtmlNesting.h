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

// How deep the parser's tree of a page flattened at `limit` can go, counted
// from its document node (html is at 1, body at 2, text in body at 3): two
// levels for each element kept, since a table and a cell become table, body,
// row and cell, and five more: html, body, a link kept past the limit, a
// script, style or title in it, and that element's text.
constexpr std::size_t maxParsedDepth(std::size_t limit) {
    return 2 * limit + 5;
}

// The flattening's own work is at most this many steps for each byte of the
// page, plus one, whatever the page holds.
inline constexpr std::size_t kFlattenStepsPerByte = 64;

// What a flattening did, for those who check it.
struct FlattenReport {
    // Bytes read and written, elements opened and closed, and the bytes of
    // every name looked up among the open elements.
    std::size_t steps = 0;
    // Where each tag of the flattened page starts and ends ([from, to)), in
    // order: the only places the parser can read a tag.
    struct Span {
        std::size_t from = 0, to = 0;
    };
    std::vector<Span> tags;
};

// `html` without the start tags that would open an element deeper than
// `limit`, and without their end tags; their content stays where it was,
// inside the deepest element kept. Links, scripts, styles and titles are kept
// at any depth: a link closes the one before it, the others hold text only.
// Past sixteen formatting elements (b, i, font, ...) open, further ones are
// left out as well.
//
// The parser's tree of the result is no deeper than maxParsedDepth(limit),
// whatever the page holds, because the parser can neither read a tag the
// count did not see nor keep open an element the count has closed:
// - Every "<" that opens no tag the count read is written as "&lt;": in text,
//   inside tags, in the text of scripts, styles, titles, text areas and the
//   like (which runs up to their own end tag, whatever the parser makes of
//   the start tag), and in CDATA, which becomes text that reads the same.
//   Comments and other markup nobody reads are left out, and so is a tag cut
//   off by the end of the page (the parser drops it). The doctype stays.
// - Every element the count closes, by an end tag or because a tag implies
//   it (a paragraph, list item, cell or row ending at the next one, svg left
//   for HTML), is closed with its end tag written out, so the parser closes
//   it too wherever its own rules would not (a cell outside a table, a form's
//   end tag, a formatting element it would copy into the blocks that follow).
// Where the count errs, it errs towards deeper. On well-formed pages the
// parser builds the same tree as from the page itself; the text of raw-text
// elements shows "&lt;" for a "<" (scripts and styles are never shown; xmp,
// plaintext, noembed and noframes are obsolete).
//
// One pass over the text: at most kFlattenStepsPerByte steps for each byte
// (`report` counts them), and at most eight bytes written for each byte read
// (a "<" in a tag name is written as "&lt;" in its start and its end tag).
std::string flattenNesting(std::string_view html, std::size_t limit = kHtmlDepthLimit,
                           FlattenReport* report = nullptr);

}  // namespace platform
