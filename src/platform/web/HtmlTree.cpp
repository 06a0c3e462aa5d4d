#include "platform/web/HtmlTree.h"

#include <algorithm>

#include "platform/web/HtmlCharset.h"

namespace platform {

namespace {

// Where a page longer than `limit` is cut: at most `limit` bytes, before the
// first byte of a character.
std::size_t readableLength(std::string_view page, std::size_t limit) {
    if (page.size() <= limit) return page.size();
    std::size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(page[cut]) & 0xC0) == 0x80; ++back)
        --cut;
    return cut;
}

// HtmlLimits::parserBytesPerByte for each byte of the page read, within
// HtmlLimits::minParserBytes and maxParserBytes.
std::size_t parserBudget(const HtmlLimits& limits, std::size_t length) {
    const std::size_t most = limits.maxParserBytes, perByte = limits.parserBytesPerByte;
    const std::size_t forPage = perByte != 0 && length > most / perByte ? most : length * perByte;
    return std::min(most, std::max(limits.minParserBytes, forPage));
}

// A page read as its start says so first, whatever else stopped the parser
// in that start: the reader is told the page goes on.
HtmlReading readingOf(GumboOutputStatus status, bool cut) {
    if (cut) return HtmlReading::CutAtSize;
    switch (status) {
        case GUMBO_STATUS_TREE_TOO_DEEP:
            return HtmlReading::StoppedAtDepth;
        case GUMBO_STATUS_TOO_MANY_ATTRIBUTES:
            return HtmlReading::StoppedAtAttributes;
        case GUMBO_STATUS_OUT_OF_MEMORY:
            return HtmlReading::StoppedAtMemory;
        case GUMBO_STATUS_OK:
            break;
    }
    return HtmlReading::Whole;
}

}  // namespace

HtmlTree::HtmlTree(std::string_view html, const HtmlLimits& limits, std::string_view contentType) {
    const PageEncoding encoding = pageEncoding(html, contentType);
    const bool cut = html.size() > limits.maxPageBytes;
    std::string_view page = html.substr(encoding.skip);
    const std::size_t room = limits.maxPageBytes - std::min(limits.maxPageBytes, encoding.skip);
    if (encoding.isUtf8()) {
        page = page.substr(0, readableLength(page, room));
    } else {
        decoded_ = decodedPage(page.substr(0, room), encoding.name, !cut);
        page = decoded_;
    }
    const std::size_t length = page.size();
    GumboOptions options = kGumboDefaultOptions;
    // Nothing here reads the parser's list of the page's mistakes, and each
    // entry copies the names of all the elements open at that point.
    options.max_errors = 0;
    options.max_tree_depth = limits.maxDepth;
    options.max_attributes = limits.maxAttributes;
    options.max_allocated_bytes = parserBudget(limits, length);
    // The client runs no script, but shows a page as a browser that does:
    // what a noscript holds is for browsers without, and stays one hidden
    // text instead of markup placed around it.
    options.parse_noscript_content_as_text = true;
    output_ = gumbo_parse_with_options(&options, page.data(), length);
    reading_ = readingOf(output_->status, cut);
}

HtmlTree::~HtmlTree() {
    gumbo_destroy_output(output_);
}

}  // namespace platform
