#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/web/HtmlCharset.h"
#include "platform/web/HtmlText.h"
#include "platform/web/HtmlTree.h"
#include "support/HeapPeak.h"

namespace fuzz {

namespace {

// 0 gives the web view's own limits; anything else small ones, which short
// pages reach as a long page reaches the web view's.
platform::HtmlLimits limitsFor(std::uint8_t byte) {
    if (byte == 0) return {};
    const unsigned scale = byte >> 5;  // 0 to 7
    platform::HtmlLimits limits;
    limits.maxPageBytes = std::size_t{512} << scale;
    limits.maxDepth = byte % 32;
    limits.maxAttributes = static_cast<int>(scale) + 1;
    limits.maxParserBytes = std::size_t{8192} << scale;
    limits.maxLinkBytes = std::size_t{256} << scale;
    return limits;
}

// How deep the parser's tree may go, counted from the document node. It
// stops before a token once more than maxDepth elements are open, and that
// token may first rebuild the formatting elements open around it (each of
// them was open, below the limit, before); then html, body, the token's own
// element and its text.
std::size_t depthBound(const platform::HtmlLimits& limits) {
    return 2 * std::size_t{limits.maxDepth} + 8;
}

std::size_t deepest(const GumboNode* document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const GumboNode*, std::size_t>> nodes{{document, 0}};
    while (!nodes.empty()) {
        const auto [node, depth] = nodes.back();
        nodes.pop_back();
        deepest = std::max(deepest, depth);
        const GumboVector* children = node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children
                                      : node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE
                                          ? &node->v.element.children
                                          : nullptr;
        for (unsigned i = 0; children && i < children->length; ++i)
            nodes.push_back({static_cast<const GumboNode*>(children->data[i]), depth + 1});
    }
    return deepest;
}

// What reading `page` may hold at its peak. A page in another charset than
// UTF-8 is read decoded, where each of its bytes may take three (U+FFFD),
// in a string that may have grown to twice that. The parser: its budget,
// then the token that passed it, which may rebuild an element for each level
// of the depth bound, each with its attributes, and copy attribute values
// the page holds (each kept by at most three alike formatting elements),
// with room for its fixed state. The reading: the text (a byte of the page
// may read as a three-byte replacement character), the links within their
// budget, and a link's place in the list for each few bytes of the page.
std::size_t memoryBound(const platform::HtmlLimits& limits, const std::string& page) {
    constexpr std::size_t kElement = 512, kAttribute = 256, kFixed = 256 * 1024;
    const bool decoded = !platform::pageEncoding(page, {}).isUtf8();
    const std::size_t read = decoded ? 3 * page.size() : page.size();
    const std::size_t attributes = static_cast<std::size_t>(std::max(limits.maxAttributes, 0));
    const std::size_t token = depthBound(limits) * (kElement + attributes * kAttribute) + 3 * read * 2;
    const std::size_t reading = 3 * read + 2 * limits.maxLinkBytes + 16 * read;
    return (decoded ? 2 * read : 0) + limits.maxParserBytes + token + kFixed + reading;
}

}  // namespace

// Limits (the first byte) and a page, read as the web view reads it. However
// the page nests, however many attributes its tags carry and however much it
// makes the parser rebuild, the parser's tree stays within the depth bound
// and the reading within the memory bound (under the sanitizers, which count
// every allocation).
int nestingTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const platform::HtmlLimits limits = limitsFor(input.byte());
    const std::string page = input.rest();

    std::size_t depth = 0;
    {
        const platform::HtmlTree tree(page, limits);
        depth = deepest(tree.document());
    }
    if (depth > depthBound(limits))
        FuzzApp::fail("the parsed page is " + std::to_string(depth) + " deep, past " +
                      std::to_string(depthBound(limits)) + " for a depth limit of " +
                      std::to_string(limits.maxDepth));

    const support::HeapPeak heap;
    const platform::HtmlDocument document = platform::parseHtml(page, "http://shop.example/help/page.html", limits);
    const std::size_t held = heap.bytes();
    if (held > memoryBound(limits, page))
        FuzzApp::fail("reading " + std::to_string(page.size()) + " bytes held " + std::to_string(held) +
                      " bytes, past " + std::to_string(memoryBound(limits, page)));
    std::size_t linkBytes = 0;
    for (const auto& link : document.links) linkBytes += link.href.size() + link.text.size();
    if (linkBytes > limits.maxLinkBytes)
        FuzzApp::fail("the links hold " + std::to_string(linkBytes) + " bytes, past " +
                      std::to_string(limits.maxLinkBytes));
    return 0;
}

}  // namespace fuzz
