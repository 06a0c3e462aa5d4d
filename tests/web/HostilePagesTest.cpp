#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>

#include "platform/web/HtmlText.h"
#include "support/HeapPeak.h"

using namespace platform;

namespace {

// `unit` repeated after `head` until the page holds about `bytes`, then `tail`.
std::string pageOf(const std::string& head, const std::string& unit, std::size_t bytes,
                   const std::string& tail = "") {
    std::string page = head;
    page.reserve(bytes + tail.size() + unit.size());
    while (page.size() + unit.size() <= bytes) page += unit;
    return page + tail;
}

// `count` attributes a0 to a(count - 1), then one named `last` with the value `value`.
std::string attributeList(int count, const std::string& last, const std::string& value) {
    std::string list;
    for (int i = 0; i < count; ++i) list += " a" + std::to_string(i) + "=1";
    return list + " " + last + "=" + value;
}

// `count` tags named `name`, each with 300 attributes, equal in all but the
// last one's value.
std::string tagsEqualButForOneAttribute(const std::string& name, int count) {
    std::string tags;
    for (int i = 0; i < count; ++i) tags += "<" + name + attributeList(300, "z", std::to_string(i)) + ">";
    return tags;
}

// `count` tags named `name`, each with 50 attributes no tag before had.
std::string tagsWithNewAttributes(const std::string& name, int count) {
    std::string tags;
    for (int i = 0; i < count; ++i) {
        tags += "<" + name;
        for (int j = 0; j < 50; ++j) tags += " n" + std::to_string(i) + "_" + std::to_string(j);
        tags += ">";
    }
    return tags;
}

// Sixteen formatting elements (the parser rebuilds up to three alike).
std::string sixteenFormattingTags(const std::string& attributes) {
    std::string tags;
    for (const char* name : {"b", "i", "u", "em", "strong", "s", "small", "big", "code", "font", "nobr",
                             "strike", "tt", "b", "i", "u"})
        tags += std::string("<") + name + attributes + ">";
    return tags;
}

constexpr std::size_t kKB = 1000, kMB = 1000 * 1000;

struct HostilePage {
    const char* name;
    std::function<std::string()> page;
    HtmlReading reading;
    // A line the page shows before the point where its reading stops.
    const char* firstLine;
};

void PrintTo(const HostilePage& page, std::ostream* out) { *out << page.name; }

// The sanitizer build, where the tests run, reads about three times slower
// than the optimised build (whose figures `make bench` gives).
const double kSanitizerSlowdown = support::HeapPeak::available() ? 5 : 1;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class HostilePagesTest : public ::testing::TestWithParam<HostilePage> {};

// Each page costs seconds, or gigabytes, or a crash with the parser the
// client took from the system, or with its first bounds. Read now, each takes
// at most 2 s of this thread's processor time per megabyte read, or 1 s for
// a page under half a megabyte (so a busy machine does not count), holds at
// most 256 MB, and shows its start.
TEST_P(HostilePagesTest, IsReadWithinTheBounds) {
    const std::string page = GetParam().page();
    const support::HeapPeak heap;
    const double start = threadSeconds();
    const HtmlDocument document = parseHtml(page, "http://shop.example/help/page.html");
    const double seconds = threadSeconds() - start;
    const double megabytesRead = static_cast<double>(std::min(page.size(), HtmlLimits{}.maxPageBytes)) / kMB;
    EXPECT_LE(seconds, kSanitizerSlowdown * std::max(1.0, 2.0 * megabytesRead)) << page.size() << " bytes";
    if (support::HeapPeak::available()) {
        EXPECT_LE(heap.bytes(), std::size_t{256} << 20);
    }
    EXPECT_EQ(document.reading, GetParam().reading);
    EXPECT_EQ(document.text.substr(0, document.text.find('\n')), GetParam().firstLine);
    std::printf("%s: %zu bytes, %.2f s, %zu MB held, text %zu, links %zu\n", GetParam().name, page.size(),
                seconds, heap.bytes() >> 20, document.text.size(), document.links.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostilePagesTest,
    ::testing::Values(
        // Links do not close one another inside svg or MathML: they nest.
        HostilePage{"LinksNestedInSvg", [] { return pageOf("<p>图标</p><svg>", "<a href=#>", 4 * kMB, "尾"); },
                    HtmlReading::StoppedAtDepth, "图标"},
        HostilePage{"LinksNestedInMathML",
                    [] { return pageOf("<p>公式</p><math>", "<a href=#>", 4 * kMB, "尾"); },
                    HtmlReading::StoppedAtDepth, "公式"},
        // The parser takes only the form off its open elements.
        HostilePage{"FormEndTags", [] { return pageOf("<p>表单</p>", "<form><div></form>", 2 * kMB, "尾"); },
                    HtmlReading::StoppedAtDepth, "表单"},
        HostilePage{"UnclosedTags", [] { return pageOf("<p>开头</p>", "<div>", 60 * kKB, "尾"); },
                    HtmlReading::StoppedAtDepth, "开头"},
        // Each attribute's name was compared with every one before it.
        HostilePage{"OneTagOf150000Attributes",
                    [] {
                        std::string page = "<p>属性</p><div";
                        for (int i = 0; i < 150000; ++i) page += " a" + std::to_string(i);
                        return page + " hidden>不该显示";
                    },
                    HtmlReading::StoppedAtAttributes, "属性"},
        // Each formatting element was compared with every open one of its
        // name, attribute by attribute, to keep at most three alike.
        HostilePage{"FormattingTagsEqualButForOneOfTheirAttributes",
                    [] { return "<p>属性</p>" + tagsEqualButForOneAttribute("b", 450) + "尾"; }, HtmlReading::Whole,
                    "属性"},
        // Each attribute of a repeated body or html start tag was looked for
        // among all those merged into the element before.
        HostilePage{"BodyTagsEachWithNewAttributes",
                    [] { return "<p>属性</p>" + tagsWithNewAttributes("body", 2000) + "尾"; },
                    HtmlReading::Whole, "属性"},
        HostilePage{"HtmlTagsEachWithNewAttributes",
                    [] { return "<p>属性</p>" + tagsWithNewAttributes("html", 2000) + "尾"; },
                    HtmlReading::Whole, "属性"},
        // Every row's text rebuilds the formatting elements left open before
        // the table, all sixteen, each with its attributes.
        HostilePage{"FormattingRebuiltInEveryRow",
                    [] { return pageOf("<p>表格</p><table>" + sixteenFormattingTags(""), "<tr>行</tr>", kMB); },
                    HtmlReading::StoppedAtMemory, "表格"},
        HostilePage{"FormattingWithLongAttributesRebuiltInEveryRow",
                    [] {
                        const std::string attributes =
                            " class=\"" + std::string(200, 'c') + "\" title=\"" + std::string(200, 't') + "\"";
                        return pageOf("<p>表格</p><table>" + sixteenFormattingTags(attributes), "<tr>行</tr>",
                                      100 * kKB);
                    },
                    HtmlReading::StoppedAtMemory, "表格"},
        // The densest tree a page can ask for: an element and a text for
        // every four bytes.
        HostilePage{"AParagraphForEveryFourBytes", [] { return pageOf("<p>段落</p>", "<p>a", 4 * kMB); },
                    HtmlReading::StoppedAtMemory, "段落"},
        // Every link's address repeats the page's long base.
        HostilePage{"LinksAgainstALongBase",
                    [] {
                        return pageOf("<base href=\"http://shop.example/" + std::string(100 * kKB, 'p') +
                                          "\"><p>链接</p>",
                                      "<a href=#>x</a>", 400 * kKB);
                    },
                    HtmlReading::Whole, "链接"},
        HostilePage{"PastFourMegabytes", [] { return pageOf("<p>长页</p>", "<p>奶粉 900g</p>", 6 * kMB); },
                    HtmlReading::CutAtSize, "长页"},
        // Decoded before it is parsed, and half as long again in UTF-8.
        HostilePage{"FourMegabytesInGbk",
                    [] {
                        return pageOf("<meta charset=gbk><p>\xB3\xA4\xD2\xB3</p>",
                                      "<p>\xC4\xCC\xB7\xDB \xD6\xBD\xC4\xF2\xBF\xE3</p>", 4 * kMB);
                    },
                    HtmlReading::Whole, "长页"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
