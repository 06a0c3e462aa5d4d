#include "platform/web/HtmlTree.h"

#include <algorithm>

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

// HtmlLimits::parserBytesPerByte for each byte of the page read, beyond what
// the parser holds for any page, within HtmlLimits::maxParserBytes.
std::size_t parserBudget(const HtmlLimits& limits, std::size_t length) {
    constexpr std::size_t kParserState = 1024 * 1024;
    const std::size_t most = limits.maxParserBytes, perByte = limits.parserBytesPerByte;
    if (perByte != 0 && length > most / perByte) return most;
    const std::size_t forPage = length * perByte;
    return forPage >= most - std::min(most, kParserState) ? most : kParserState + forPage;
}

HtmlReading readingOf(GumboOutputStatus status, bool cut) {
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
    return cut ? HtmlReading::CutAtSize : HtmlReading::Whole;
}

}  // namespace

HtmlTree::HtmlTree(std::string_view html, const HtmlLimits& limits) {
    const std::size_t length = readableLength(html, limits.maxPageBytes);
    GumboOptions options = kGumboDefaultOptions;
    // Nothing here reads the parser's list of the page's mistakes, and each
    // entry copies the names of all the elements open at that point.
    options.max_errors = 0;
    options.max_tree_depth = limits.maxDepth;
    options.max_attributes = limits.maxAttributes;
    options.max_allocated_bytes = parserBudget(limits, length);
    output_ = gumbo_parse_with_options(&options, html.data(), length);
    reading_ = readingOf(output_->status, length < html.size());
}

HtmlTree::~HtmlTree() {
    gumbo_destroy_output(output_);
}

}  // namespace platform
