#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Browsers put an element that would open deeper than a fixed depth beside
// its parent instead (Blink: 512). The HTML parser the web view reads pages
// with has no such limit, and its work for every tag grows with the depth of
// the elements still open: a page of thousands of unclosed tags held the app
// for seconds. Pages are flattened the browsers' way before it reads them.
inline constexpr std::size_t kHtmlDepthLimit = 512;

// `html` without the start tags that would open an element deeper than
// `limit`, and without their end tags; their content stays where it was,
// inside the deepest element kept. Links are kept at any depth (a link closes
// the one before it, so they never pile up). Everything else is copied byte
// for byte. One pass over the text, whatever it holds.
//
// The depth is read from the tags the way the parser builds its tree: void
// elements, comments and the text of scripts and styles open nothing; the
// end tags and the tags that close an open paragraph, list item, cell or row
// close as the parser closes them; formatting elements (b, i, a, ...) count
// until their own end tag, since the parser reopens them later, and past a
// few of those still open, further ones are left out as well. Where the rules
// are subtle the count errs towards deeper. The parser still adds the body
// and row a table leaves out, so bare nested tables reach about twice the
// limit.
std::string flattenNesting(std::string_view html, std::size_t limit = kHtmlDepthLimit);

}  // namespace platform
