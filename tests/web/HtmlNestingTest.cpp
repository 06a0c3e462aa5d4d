#include <gtest/gtest.h>
#include <gumbo.h>

#include <ctime>
#include <functional>
#include <memory>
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

class FlattenNestingTest : public ::testing::TestWithParam<FlattenCase> {};

TEST_P(FlattenNestingTest, LeavesOutOnlyTheTagsPastTheDepth) {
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
        FlattenCase{"ParagraphsCloseOneAnother", 2, "<div><p>a<p>b<p>c<div>d",
                    "<div><p>a<p>b<p>c<div>d"},
        FlattenCase{
            "ListItemsAndCellsCloseOneAnother", 3,
            "<ul><li>a<li>b<li>c</ul><dl><dt>a<dd>b<dt>c<dd>d</dl>"
            "<table><tr><td>a<td>b<tr><td>c</table><select><option>a<option>b<option>c</select>",
            "<ul><li>a<li>b<li>c</ul><dl><dt>a<dd>b<dt>c<dd>d</dl>"
            "<table><tr><td>a<td>b<tr><td>c</table><select><option>a<option>b<option>c</select>"},
        FlattenCase{"VoidElementsOpenNothing", 3,
                    "<div><div><br><img src=a.png><hr><input><div><div>x",
                    "<div><div><br><img src=a.png><hr><input><div>x"},
        FlattenCase{
            "CommentsScriptsAndQuotedValuesAreNoTags", 3,
            "<div title=\"a>b<div>\"><!-- <div><div> --><script>if (a<b) \"<div><div>\"</script>"
            "<div><div><div>x",
            "<div title=\"a>b<div>\"><!-- <div><div> --><script>if (a<b) \"<div><div>\"</script>"
            "<div><div>x"},
        // The parser ignores an end tag that would close an element around a block.
        FlattenCase{"AnEndTagPastABlockClosesNothing", 3, "<span><div></span><span><div></span>x",
                    "<span><div></span><span></span>x"},
        // It reopens an unclosed <b> in the next paragraph, and in the next...
        FlattenCase{"FormattingCountsUntilItsOwnEndTag", 3, "<p><b>a</p><p>b</p><div><div><div>c",
                    "<p><b>a</p><p>b</p><div><div>c"},
        // ... but only three written alike.
        FlattenCase{"OnlyThreeAlikeAreReopened", 5,
                    "<p><b>1</p><p><b>2</p><p><b>3</p><p><b>4</p><div><div>x",
                    "<p><b>1</p><p><b>2</p><p><b>3</p><p><b>4</p><div><div>x"},
        FlattenCase{"LinksStayAtAnyDepth", 2, "<div><div><div><a href=a>a</a><div><a href=b>b</a>",
                    "<div><div><a href=a>a</a><a href=b>b</a>"},
        FlattenCase{"ATagCutOffByTheEndOfThePageIsNoTag", 1, "<div><div x=\"", "<div><div x=\""}),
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

TreeWork parsedTreeWork(const std::string& html) {
    const std::string page = flattenNesting(html);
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
    };
    constexpr int kRepeats = 1000;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const TreeWork once = parsedTreeWork(shape.page(kRepeats));
        const TreeWork four = parsedTreeWork(shape.page(4 * kRepeats));
        EXPECT_LT(four.depths, 5 * once.depths);
        // A repeat of a few tags is a bounded amount of work whatever came before it.
        EXPECT_LT(four.depths, std::size_t{4 * kRepeats} * 1000);
        EXPECT_LE(four.deepest, 2 * kHtmlDepthLimit + 8);
    }
}

}  // namespace
