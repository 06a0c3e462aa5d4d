#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/net/Transfer.h"
#include "platform/web/HtmlNesting.h"

namespace fuzz {

namespace {

using Span = platform::FlattenReport::Span;

// 0 is the web view's own limit; anything else a small one, where short
// pages meet the same rules a long page meets at 512.
std::size_t limitFor(std::uint8_t byte) {
    return byte == 0 ? platform::kHtmlDepthLimit : byte % 32;
}

// Every "<" of the flattened page opens a tag the flattening kept, or the
// doctype.
void checkEveryLessThanIsAKeptTag(const std::string& page, const std::vector<Span>& tags) {
    auto tag = tags.begin();
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        while (tag != tags.end() && tag->from < at) ++tag;
        if (tag != tags.end() && tag->from == at) continue;
        if (platform::startsWithNoCase(std::string_view(page).substr(at + 1), "!doctype")) continue;
        FuzzApp::fail("the flattened page has a \"<\" at " + std::to_string(at) +
                      " that opens no tag the flattening kept");
    }
}

bool isKeptTag(const GumboStringPiece& text, const char* page, const std::vector<Span>& tags) {
    const auto from = static_cast<std::size_t>(text.data - page);
    const auto it =
        std::lower_bound(tags.begin(), tags.end(), from,
                         [](const Span& span, std::size_t at) { return span.from < at; });
    return it != tags.end() && it->from == from && it->to == from + text.length;
}

// The parser read every tag of its tree exactly where the flattening kept one;
// no node of the tree is deeper than the header promises.
void checkTree(const std::string& page, const std::vector<Span>& tags, std::size_t limit) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
    std::size_t deepest = 0;
    std::vector<std::pair<const GumboNode*, std::size_t>> nodes{{output->document, 0}};
    std::string fault;
    while (!nodes.empty() && fault.empty()) {
        const auto [node, depth] = nodes.back();
        nodes.pop_back();
        deepest = std::max(deepest, depth);
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const GumboElement& element = node->v.element;
            for (const GumboStringPiece* text : {&element.original_tag, &element.original_end_tag})
                if (text->length > 0 && !isKeptTag(*text, page.data(), tags))
                    fault = "the parser read a tag the flattening did not keep: " +
                            std::string(text->data, text->length);
            children = &element.children;
        }
        for (unsigned i = 0; children && i < children->length; ++i)
            nodes.push_back({static_cast<const GumboNode*>(children->data[i]), depth + 1});
    }
    gumbo_destroy_output(&options, output);
    if (!fault.empty()) FuzzApp::fail(fault);
    if (deepest > platform::maxParsedDepth(limit))
        FuzzApp::fail("the parsed page is " + std::to_string(deepest) + " deep, past " +
                      std::to_string(platform::maxParsedDepth(limit)) + " for a limit of " +
                      std::to_string(limit));
}

}  // namespace

// A depth limit (the first byte) and a page. The page is flattened and parsed
// as the web view parses it: the flattening must stay one pass, and the
// parser may read tags only where the flattening kept them and build no
// deeper than the promised bound, whatever the page hides in comments,
// scripts, styles or CDATA.
int nestingTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::size_t limit = limitFor(input.byte());
    const std::string html = input.rest();

    platform::FlattenReport report;
    const std::string page = platform::flattenNesting(html, limit, &report);
    if (report.steps > platform::kFlattenStepsPerByte * (html.size() + 1))
        FuzzApp::fail("flattening " + std::to_string(html.size()) + " bytes took " +
                      std::to_string(report.steps) + " steps");
    if (page.size() > 8 * html.size())
        FuzzApp::fail("flattening " + std::to_string(html.size()) + " bytes wrote " +
                      std::to_string(page.size()));
    checkEveryLessThanIsAKeptTag(page, report.tags);
    checkTree(page, report.tags, limit);
    return 0;
}

}  // namespace fuzz
