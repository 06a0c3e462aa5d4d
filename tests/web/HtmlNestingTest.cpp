#include <gtest/gtest.h>
#include <gumbo.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/web/HtmlNesting.h"
#include "platform/web/HtmlText.h"
#include "platform/web/WebView.h"
#include "support/TempHome.h"

using namespace platform;

namespace {

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct FlattenCase {
    const char* name;
    std::size_t limit;
    const char* html;
    const char* flattened;
};

void PrintTo(const FlattenCase& flattenCase, std::ostream* out) {
    *out << flattenCase.name;
}

class FlattenNestingTest : public ::testing::TestWithParam<FlattenCase> {};

TEST_P(FlattenNestingTest, FlattensThePage) {
    EXPECT_EQ(flattenNesting(GetParam().html, GetParam().limit), GetParam().flattened);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlattenNestingTest,
    ::testing::Values(
        FlattenCase{"DeepElementsLoseTheirTagsNotTheirContent", 3,
                    "<div><div><div><div><p>a</p></div>b</div></div></div>c",
                    "<div><div><div>ab</div></div></div>c"},
        FlattenCase{"UnclosedTags", 3, "<DIV><div class=x><div><div><div>x",
                    "<DIV><div class=x><div>x"},
        FlattenCase{"ClosedSiblingsStayShallow", 2,
                    "<div><p>a</p><p>b</p><p>c</p></div><div><p>d</p></div>",
                    "<div><p>a</p><p>b</p><p>c</p></div><div><p>d</p></div>"},
        // What the count closes, the flattened page closes in so many words.
        FlattenCase{"ParagraphsCloseOneAnother", 2, "<div><p>a<p>b<p>c<div>d",
                    "<div><p>a</p><p>b</p><p>c</p><div>d"},
        FlattenCase{
            "ListItemsAndCellsCloseOneAnother", 3,
            "<ul><li>a<li>b<li>c</ul><dl><dt>a<dd>b<dt>c<dd>d</dl>"
            "<table><tr><td>a<td>b<tr><td>c</table><select><option>a<option>b<option>c</select>",
            "<ul><li>a</li><li>b</li><li>c</li></ul>"
            "<dl><dt>a</dt><dd>b</dd><dt>c</dt><dd>d</dd></dl>"
            "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
            "<select><option>a</option><option>b</option><option>c</option></select>"},
        // The parser ignores a cell outside a table, and takes only the form
        // itself off its open elements: told to close what they hold, it
        // keeps nothing open that the count no longer counts.
        FlattenCase{"ACellOutsideATableClosesWhatItHolds", 3, "<td><div><div><td>x",
                    "<td><div><div></div></div></td><td>x"},
        FlattenCase{"AFormClosesWhatItHolds", 3, "<form><div></form>x",
                    "<form><div></div></form>x"},
        FlattenCase{"LinksCloseOneAnother", 3, "<a href=1>x<a href=2>y",
                    "<a href=1>x</a><a href=2>y"},
        FlattenCase{"LeavingSvgClosesItsElements", 3, "<svg><g><div>x", "<svg><g></g></svg><div>x"},
        FlattenCase{"VoidElementsOpenNothing", 3,
                    "<div><div><br><img src=a.png><hr><input><div><div>x",
                    "<div><div><br><img src=a.png><hr><input><div>x"},
        FlattenCase{"CommentsScriptsAndQuotedValuesAreNoTags", 3,
                    "<div title=\"a>b<div>\"><!-- <div><div> --><script>\"<div><div>\"</script>"
                    "<div><div><div>x",
                    "<div title=\"a>b&lt;div>\"><script>\"&lt;div>&lt;div>\"</script><div><div>x"},
        // The parser ignores an end tag that would close an element around a block.
        FlattenCase{"AnEndTagPastABlockClosesNothing", 3, "<span><div></span><span><div></span>x",
                    "<span><div></span><span></span>x"},
        // Closed with its paragraph, so the parser copies it into no later
        // one, and the depth it took is free again.
        FlattenCase{"AFormattingElementEndsWithItsBlock", 3, "<p><b>a</p><p>b</p><div><div><div>c",
                    "<p><b>a</b></p><p>b</p><div><div><div>c"},
        // An end tag past a block is the parser's to sort out: the count
        // keeps both open.
        FlattenCase{"AFormattingEndTagPastABlockStays", 2, "<b>x<div>y</b>z</div><div><div>w",
                    "<b>x<div>y</b>z</div><div>w"},
        FlattenCase{"LinksStayAtAnyDepth", 2, "<div><div><div><a href=a>a</a><div><a href=b>b</a>",
                    "<div><div><a href=a>a</a><a href=b>b</a>"},
        // The parser drops it too.
        FlattenCase{"ATagCutOffByTheEndOfThePageIsLeftOut", 1, "<div><div x=\"", "<div>"},
        // Whatever the parser makes of what follows, no "<" it reads opens a
        // tag the count did not see.
        FlattenCase{"ALessThanInTheTextOpensNothing", 3, "a < b <3 <中 <<div>x",
                    "a &lt; b &lt;3 &lt;中 &lt;<div>x"},
        FlattenCase{"ALessThanInsideATagOpensNothing", 3, "<div title=\"a<b\" <p>x",
                    "<div title=\"a&lt;b\" &lt;p>x"},
        FlattenCase{"CommentsAreLeftOut", 3, "a<!-- <div> -->b<!-->c<!--->d<!-- x --!>e<!-- <p>",
                    "abcde"},
        FlattenCase{"BogusCommentsAreLeftOut", 3, "a<!x <div>>b<?php <p> ?>c</ x>d</>e",
                    "a>b ?>cde"},
        FlattenCase{"TheDoctypeStays", 3, "<!DOCTYPE html><p>x", "<!DOCTYPE html><p>x"},
        FlattenCase{"RawTextHoldsNoTag", 3,
                    "<script>if (a<b) \"<div>\"</script><style>a<b</STYLE ><title>1<2</title>"
                    "<textarea><p></textarea><xmp><b></xmp><plaintext></plaintext><div>",
                    "<script>if (a&lt;b) \"&lt;div>\"</script><style>a&lt;b</STYLE >"
                    "<title>1&lt;2</title><textarea>&lt;p></textarea><xmp>&lt;b></xmp>"
                    "<plaintext>&lt;/plaintext>&lt;div>"},
        // A style inside a select is no raw text to the parser, an escaped
        // script runs past its first end tag, and CDATA outside svg is a
        // comment to the first ">": either way the divs stay text.
        FlattenCase{"AStyleInASelectHidesNoTag", 3, "<select><style></select><div><div>",
                    "<select><style>&lt;/select>&lt;div>&lt;div>"},
        FlattenCase{"AnEscapedScriptHidesNoTag", 3,
                    "<script><!--<script></script><style></script><div>",
                    "<script>&lt;!--&lt;script></script><style>&lt;/script>&lt;div>"},
        FlattenCase{"CdataInSvgIsText", 3, "<select><svg><![CDATA[></select><div>]]>a&b</svg>",
                    "<select><svg>>&lt;/select>&lt;div>a&b</svg>"},
        FlattenCase{"CdataKeepsItsCharacters", 3, "<svg><![CDATA[a<b&amp;c]]></svg>",
                    "<svg>a&lt;b&amp;amp;c</svg>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlNestingTest, TheTextAndLinksPastTheLimitStay) {
    const HtmlDocument page =
        parseHtml(repeated("<div>", 3000) + "<p>奶粉<a href='more.html'>更多</a></p>尾",
                  "http://shop.example/help/");
    EXPECT_EQ(page.text, "奶粉更多尾");
    EXPECT_EQ(page.links, (std::vector<WebLink>{{"http://shop.example/help/more.html", "更多"}}));
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The page that held the app for 14 s, timed in this thread's processor time
// so that a busy machine does not count.
TEST(HtmlNestingTest, APageOfTwelveThousandUnclosedTagsShowsWithinASecond) {
    support::TempHome home;
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 416));
    const double start = threadSeconds();
    web->loadHTMLString(repeated("<div>", 12000) + "禾岚宝贝", "");
    RunLoop::main().runUntil([&] { return !web->isLoading(); }, 30);
    EXPECT_LT(threadSeconds() - start, 1.0);
    EXPECT_EQ(web->text(), "禾岚宝贝");
}

// The parser's work for a tag grows with the elements open around it, and
// every element it makes is work: the depths of all elements of the parsed
// page, summed, measure it without a clock.
struct TreeWork {
    std::size_t deepest = 0;
    std::size_t depths = 0;
};

TreeWork treeWork(const std::string& page) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
    TreeWork work;
    std::vector<std::pair<const GumboNode*, std::size_t>> nodes{{output->document, 0}};
    while (!nodes.empty()) {
        const auto [node, depth] = nodes.back();
        nodes.pop_back();
        work.deepest = std::max(work.deepest, depth);
        work.depths += depth;
        const GumboVector* children =
            node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children
            : node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE
                ? &node->v.element.children
                : nullptr;
        for (unsigned i = 0; children && i < children->length; ++i)
            nodes.push_back({static_cast<const GumboNode*>(children->data[i]), depth + 1});
    }
    gumbo_destroy_output(&options, output);
    return work;
}

TreeWork parsedTreeWork(const std::string& html) {
    return treeWork(flattenNesting(html));
}

TEST(HtmlNestingTest, ThePagesWorkGrowsNoFasterThanThePage) {
    const struct {
        const char* name;
        std::function<std::string(int)> page;  // the page of n repeats
    } shapes[] = {
        {"unclosed tags", [](int n) { return repeated("<div>", n) + "x"; }},
        {"an end tag past a block", [](int n) { return repeated("<span><div></span>", n) + "x"; }},
        {"bare tables", [](int n) { return repeated("<table><td>", n) + "x"; }},
        {"reopened formatting",
         [](int n) {
             std::string page;
             for (int i = 0; i < n; ++i) page += "<p><b id=" + std::to_string(i) + ">x</p>";
             return page;
         }},
        // Three ways a page once hid its nesting from the count.
        {"a style inside a select",
         [](int n) { return "<select><style></select>" + repeated("<div>", n) + "x"; }},
        {"an escaped script",
         [](int n) {
             return "<script><!--<script></script><style></script>" + repeated("<div>", n) + "x";
         }},
        {"CDATA in an svg the parser did not open",
         [](int n) { return "<select><svg><![CDATA[></select>" + repeated("<div>", n) + "x"; }},
        // And three ways the parser kept open what the count had closed.
        {"cells outside a table", [](int n) { return repeated("<td><div><div>", n) + "x"; }},
        {"forms' end tags", [](int n) { return repeated("<form><div></form>", n) + "x"; }},
        {"formatting reopened around a table",
         [](int n) { return repeated("<p><b>x</p>y<table></b></table>", n); }},
    };
    constexpr int kRepeats = 1000;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::string small = shape.page(kRepeats);
        const std::string large = shape.page(4 * kRepeats);
        const TreeWork once = parsedTreeWork(small);
        const TreeWork four = parsedTreeWork(large);
        EXPECT_LT(four.depths, 5 * once.depths);
        // A repeat of a few tags is a bounded amount of work whatever came before it.
        EXPECT_LT(four.depths, std::size_t{4 * kRepeats} * 1000);
        EXPECT_LE(four.deepest, maxParsedDepth(kHtmlDepthLimit));
        // The flattening itself reads the page once.
        FlattenReport report;
        (void)flattenNesting(large, kHtmlDepthLimit, &report);
        EXPECT_LE(report.steps, kFlattenStepsPerByte * (large.size() + 1));
    }
}

// Sixteen formatting elements still open are as many as a page nests on
// purpose: the seventeenth, and its end tag, are left out.
TEST(HtmlNestingTest, TheSeventeenthFormattingElementOpenIsLeftOut) {
    const std::vector<std::pair<std::string, std::string>> tags = {
        {"b", ""},         {"i", ""},         {"u", ""},   {"em", ""},        {"strong", ""},
        {"s", ""},         {"small", ""},     {"big", ""}, {"code", ""},      {"font", ""},
        {"nobr", ""},      {"strike", ""},    {"tt", ""},  {"b", " class=x"}, {"i", " class=x"},
        {"u", " class=x"}, {"em", " class=x"}};
    ASSERT_EQ(tags.size(), 17u);
    std::string page, kept, closeAll, closeKept;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const auto& [name, attributes] = tags[i];
        page += "<" + name + attributes + ">";
        if (i < 16) kept += "<" + name + attributes + ">";
        closeAll = "</" + name + ">" + closeAll;
        if (i < 16) closeKept = "</" + name + ">" + closeKept;
    }
    EXPECT_EQ(flattenNesting(page + "x" + closeAll), kept + "x" + closeKept);
}

// Formatting elements other than links change how text looks, not what it
// says: the flattening closes them with their block, where the parser would
// copy them into the blocks that follow.
bool isFormatting(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_B:
        case GUMBO_TAG_BIG:
        case GUMBO_TAG_CODE:
        case GUMBO_TAG_EM:
        case GUMBO_TAG_FONT:
        case GUMBO_TAG_I:
        case GUMBO_TAG_NOBR:
        case GUMBO_TAG_S:
        case GUMBO_TAG_SMALL:
        case GUMBO_TAG_STRIKE:
        case GUMBO_TAG_STRONG:
        case GUMBO_TAG_TT:
        case GUMBO_TAG_U:
            return true;
        default:
            return false;
    }
}

// A page as the parser builds it, as far as a reader can tell: elements with
// their names and attributes, and text, without comments, without the text
// of scripts and styles, which nobody reads, and with formatting elements
// other than links standing for their content.
void describeTree(const GumboNode* node, std::string& out, bool inRawText = false) {
    switch (node->type) {
        case GUMBO_NODE_DOCUMENT: {
            const GumboDocument& document = node->v.document;
            out += "#document " + std::string(document.has_doctype ? document.name : "-") + " " +
                   document.public_identifier + " " + document.system_identifier + " " +
                   std::to_string(document.doc_type_quirks_mode);
            for (unsigned i = 0; i < document.children.length; ++i)
                describeTree(static_cast<const GumboNode*>(document.children.data[i]), out);
            return;
        }
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& element = node->v.element;
            if (isFormatting(element.tag) && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                for (unsigned i = 0; i < element.children.length; ++i)
                    describeTree(static_cast<const GumboNode*>(element.children.data[i]), out);
                return;
            }
            GumboStringPiece name = element.original_tag;
            if (element.tag == GUMBO_TAG_UNKNOWN) gumbo_tag_from_original_text(&name);
            out += "<" +
                   (element.tag == GUMBO_TAG_UNKNOWN
                        ? std::string(name.data, name.length)
                        : std::string(gumbo_normalized_tagname(element.tag))) +
                   " " + std::to_string(element.tag_namespace);
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* attribute =
                    static_cast<const GumboAttribute*>(element.attributes.data[i]);
                out += std::string(" ") + attribute->name + "=\"" + attribute->value + "\"";
            }
            out += ">";
            const bool raw = element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE;
            for (unsigned i = 0; i < element.children.length; ++i)
                describeTree(static_cast<const GumboNode*>(element.children.data[i]), out, raw);
            out += "</>";
            return;
        }
        case GUMBO_NODE_COMMENT:
            return;
        default:
            // Text split by a comment reads as one.
            if (inRawText) return;
            if (out.empty() || out.back() != '|') out += "|";
            out.insert(out.size() - 1, node->v.text.text);
            return;
    }
}

std::string treeOf(const std::string& page) {
    GumboOutput* output = gumbo_parse(page.c_str());
    std::string tree;
    describeTree(output->document, tree);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return tree;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Nothing the client reads from the shop's own pages changes by flattening
// them: the parser builds the same tree from the flattened page, as far as a
// reader can tell. The page fuzzer's seeds start with two bytes of their own.
TEST(HtmlNestingTest, TheShopsPagesParseAsTheyWere) {
    namespace fs = std::filesystem;
    const fs::path source = HLBB_SOURCE_DIR;
    std::vector<std::pair<fs::path, std::string>> pages;
    for (const auto& entry : fs::recursive_directory_iterator(source / "samples/store/pages"))
        if (entry.path().extension() == ".html")
            pages.push_back({entry.path(), fileText(entry.path())});
    for (const auto& entry : fs::directory_iterator(source / "tests/fuzz/corpus/webpage"))
        pages.push_back({entry.path(), fileText(entry.path()).substr(2)});
    std::size_t compared = 0;
    for (const auto& [file, page] : pages) {
        if (treeWork(page).deepest > kHtmlDepthLimit) continue;  // what flattening is for
        EXPECT_EQ(treeOf(flattenNesting(page)), treeOf(page)) << file;
        ++compared;
    }
    EXPECT_GE(compared, 40u);
}

}  // namespace
