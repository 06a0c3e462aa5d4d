#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/web/HtmlText.h"
#include "platform/web/WebURL.h"

using namespace platform;

namespace {

struct TextCase {
    const char* name;
    const char* html;
    const char* text;
};

class HtmlToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlToTextTest, GivesTheTextAReaderSees) {
    EXPECT_EQ(htmlToText(GetParam().html), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlToTextTest,
    ::testing::Values(
        TextCase{"BlocksOnLinesOfTheirOwn", "<div>满99包邮<p>新品上架</p>今日特价</div>",
                 "满99包邮\n新品上架\n今日特价"},
        TextCase{"InlineElementsStayOnTheLine", "<p>价格 <b>￥</b><span>59.00</span></p>",
                 "价格 ￥59.00"},
        TextCase{"BlanksCollapse", "<p>  奶粉\n\t 900g   </p>", "奶粉 900g"},
        TextCase{"LineBreaks", "第一行<br>第二行<br/><br/>第三行", "第一行\n第二行\n第三行"},
        TextCase{"EntitiesDecoded", "<p>A &amp; B &lt;3&gt; &nbsp;</p>", "A & B <3> \xC2\xA0"},
        TextCase{"NothingInvisible",
                 "<head><title>标题</title><style>p{}</style></head><body><script>alert(1)"
                 "</script><noscript>请开启</noscript><p>正文</p></body>",
                 "正文"},
        TextCase{"HiddenElementsSkipped",
                 "<p>看得见</p><p hidden>看不见</p><div style=\"DISPLAY: none\">也看不见</div>",
                 "看得见"},
        TextCase{"PreformattedKeepsItsLines", "<pre>a  b\n  c</pre>", "a  b\nc"},
        TextCase{"TableCellsSeparated",
                 "<table><tr><td>规格</td><td>900g</td></tr><tr><td>产地</td><td>荷兰</td>"
                 "</tr></table>",
                 "规格 900g\n产地 荷兰"},
        TextCase{"ListItems", "<ul><li>一</li><li>二</li></ul>", "一\n二"},
        TextCase{"Empty", "", ""},
        // Control characters and bytes that are not UTF-8 read as replacement characters.
        TextCase{"NotHtmlAtAll", "\x01\xff\xfe plain <<<",
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD plain <<<"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A page of the sample store, as the store serves it.
std::string samplePage(const char* path) {
    std::ifstream in(std::filesystem::path(HLBB_SOURCE_DIR) / "samples/store/pages" / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string iconList() {
    std::string page = "<ul>";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        page += "<li><svg class=\"icon\" viewBox=\"0 0 16 16\"><desc>图标" + n + "</desc><use href=\"#i" + n +
                "\"/></svg>第" + n + "项</li>";
    }
    return page + "</ul><p>倒数第二行</p><p hidden>隐藏行</p><p>最后一行</p>";
}

// An old editor's page: each paragraph opens a <font> of the next of
// `colours` colours and leaves it open; then a footer.
struct OpenFontPage {
    std::string html;
    std::vector<std::string> lines;
};

OpenFontPage openFontPage(int colours, int paragraphs) {
    OpenFontPage page{"<p>开头</p>", {"开头"}};
    for (int i = 0; i < paragraphs; ++i) {
        page.lines.push_back("第" + std::to_string(i) + "段：旧编辑器的文字");
        page.html += "<p><font color=\"#" + std::to_string(100000 + i % colours) + "\">" + page.lines.back();
    }
    page.html += "<p>页脚：客服电话 400-000-0000</p>";
    page.lines.push_back("页脚：客服电话 400-000-0000");
    return page;
}

struct OrdinaryPage {
    const char* name;
    std::string html;
    // Lines the page shows, each whole, in this order (others may come between).
    std::vector<std::string> lines;
    // Text it hides: never in the text or a link's text.
    std::vector<std::string> hidden;
};

void PrintTo(const OrdinaryPage& page, std::ostream* out) { *out << page.name; }

class OrdinaryPagesTest : public ::testing::TestWithParam<OrdinaryPage> {};

TEST_P(OrdinaryPagesTest, ShowTheirLinesAndNothingTheyHide) {
    const HtmlDocument document = parseHtml(GetParam().html, "http://127.0.0.1:8080/page.html");
    EXPECT_EQ(document.reading, HtmlReading::Whole);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= document.text.size();) {
        const std::size_t end = std::min(document.text.find('\n', start), document.text.size());
        lines.push_back(document.text.substr(start, end - start));
        start = end + 1;
    }
    auto line = lines.begin();
    for (const std::string& expected : GetParam().lines) {
        line = std::find(line, lines.end(), expected);
        EXPECT_NE(line, lines.end()) << "no line \"" << expected << "\" in order in:\n" << document.text;
    }
    for (const std::string& secret : GetParam().hidden) {
        EXPECT_EQ(document.text.find(secret), std::string::npos) << secret << " shows in:\n" << document.text;
        for (const WebLink& link : document.links) {
            EXPECT_EQ(link.text.find(secret), std::string::npos) << secret;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OrdinaryPagesTest,
    ::testing::Values(
        OrdinaryPage{"EveryWayAPageHidesText",
                     "<!DOCTYPE html><html><head><title>活动</title><style>.x{}</style>"
                     "<script>var code = 'secret';</script></head><body>"
                     "<h1>年货节</h1><p>满199减30</p><p hidden>内部价</p><div style=\"color:red; DISPLAY : none\">"
                     "<p>员工专享</p></div><noscript>请开启脚本</noscript><template><p>模板</p></template>"
                     "<select><option>规格一</option></select><textarea>留言</textarea>"
                     "<iframe>框架</iframe><object>插件</object><ul><li>奶粉</li><li>纸尿裤</li></ul>"
                     "<table><tr><td>规格</td><td>900g</td></tr></table><pre>第一行\n  第二行</pre></body></html>",
                     {"年货节", "满199减30", "奶粉", "纸尿裤", "规格 900g", "第一行", "第二行"},
                     {"活动", "secret", "内部价", "员工专享", "请开启脚本", "模板", "规格一", "留言", "框架", "插件"}},
        OrdinaryPage{"TheShopsGoodsPage", samplePage("goods/101.html"),
                     {"新生儿纯棉连体衣", "A类纯棉面料，无骨缝制，前开扣设计，换尿布更方便。",
                      "洗涤：30℃以下手洗，不可漂白，阴凉处晾干。"},
                     {"商品详情"}},
        OrdinaryPage{"TheShopsHelpPage", samplePage("api/login/help_body.html"),
                     {"帮助中心", "如何下单？", "在商品页选择规格和数量，加入购物车后在购物车里结算即可。",
                      "多久可以收到货？", "一般下单后两到三天送达，偏远地区略有延迟。"},
                     {}},
        OrdinaryPage{"TheShopsPromotionPage", samplePage("api/shop/showh5.html"),
                     {"本周母婴节：满199减30，满299减50", "婴幼儿配方奶粉限时特价", "辅食鲜果节 全场8折",
                      "新手妈妈指南"},
                     {"禾岚宝贝"}},
        // An old way to keep a written script out of older browsers: the
        // script runs to its own end tag, whatever it writes.
        OrdinaryPage{"AScriptThatWritesAScript",
                     "<p>前</p><script><!-- document.write(\"<script src='x.js'></script>\") //--></script>"
                     "<p>后</p>",
                     {"前", "后"},
                     {"document.write", "x.js", "//-->"}},
        OrdinaryPage{"CdataInSvgAndMathML",
                     "<p>图</p><svg><desc>说明</desc><text><![CDATA[图中文字]]></text></svg>"
                     "<math><mi>x</mi><![CDATA[等式]]></math><p>后</p>",
                     {"图", "图中文字x等式", "后"},
                     {"说明", "CDATA"}},
        // Closed at once: what follows is no style sheet.
        OrdinaryPage{"ASelfClosedSvgStyle", "<p>前</p><svg><style/><circle r=\"1\"/></svg><p>后</p><div>再后</div>",
                     {"前", "后", "再后"},
                     {"<p>", "</svg>"}},
        // The parser rebuilds a formatting element a paragraph cut off, with
        // its attributes, around the text that follows.
        OrdinaryPage{"AHiddenFormattingElementCutOffByItsParagraph",
                     "<p>看见</p><p><b style=\"display:none\">秘密</p>也是秘密<p>还是秘密</p>",
                     {"看见"},
                     {"秘密"}},
        OrdinaryPage{"TwoHundredIconsWithADescription", iconList(),
                     {"第0项", "第1项", "第199项", "倒数第二行", "最后一行"},
                     {"图标", "隐藏行"}},
        // The parser rebuilds every font left open, up to three of each
        // colour, in each paragraph that follows.
        OrdinaryPage{"OpenFontsIn78Colours", openFontPage(78, 78).html, openFontPage(78, 78).lines, {}},
        OrdinaryPage{"OpenFontsInFiveColoursOver1000Paragraphs", openFontPage(5, 1000).html,
                     openFontPage(5, 1000).lines, {}},
        OrdinaryPage{"OpenFontsInThreeColoursOver290KB", openFontPage(3, 5000).html, openFontPage(3, 5000).lines,
                     {}},
        OrdinaryPage{"OpenFontsInTenColoursOver300KB", openFontPage(10, 5100).html, openFontPage(10, 5100).lines,
                     {}},
        // What a browser's own style sheet hides.
        OrdinaryPage{"WhatABrowserHidesByDefault",
                     "<p>看得见</p><input list=\"l\"><datalist id=\"l\"><option>选项甲</option>"
                     "<option value=\"x\">选项乙</datalist>"
                     "<details><p>摘要前的内容</p><summary>规格说明</summary><p>折叠的内容</p><summary>第二个摘要</summary>"
                     "折叠的文字</details>"
                     "<details open><summary>展开的标题</summary><p>展开的内容</p></details>"
                     "<dialog><p>关闭的弹窗</p></dialog><dialog open><p>开着的弹窗</p></dialog>"
                     "<p><ruby>禾<rp>(</rp><rt>he</rt><rp>)</rp></ruby></p>"
                     "<video src=\"a.mp4\"><p>不支持视频</p></video><audio>不支持音频</audio><canvas>不支持画布</canvas>"
                     "<noembed>无插件</noembed><noframes>无框架</noframes>"
                     "<div><math><semantics><mi>x</mi><annotation encoding=\"TeX\">注释文字</annotation>"
                     "<annotation-xml encoding=\"text/html\"><p>注释标记</p></annotation-xml></semantics></math></div>"
                     "<p>最后</p>",
                     {"看得见", "规格说明", "展开的标题", "展开的内容", "开着的弹窗", "禾he", "x", "最后"},
                     {"选项甲", "选项乙", "摘要前的内容", "折叠的内容", "第二个摘要", "折叠的文字", "关闭的弹窗", "(",
                      "不支持视频", "不支持音频", "不支持画布", "无插件", "无框架", "注释文字", "注释标记"}},
        // Read as a browser running scripts reads it, a noscript holds text
        // only, and the markup in it never leaves it: not from the head, not
        // out of a paragraph, not out of a table cell.
        OrdinaryPage{"NoscriptWhereverItStands",
                     "<html><head><noscript><div>头部无脚本</div></noscript></head><body>"
                     "<p>段前<noscript><div>段内无脚本</div></noscript>段后</p>"
                     "<table><tr><td>单元格<noscript><tr><td>行内无脚本</td></tr></noscript></td></tr></table>"
                     "<p>结尾</p></body></html>",
                     {"段前段后", "单元格", "结尾"},
                     {"头部无脚本", "段内无脚本", "行内无脚本"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    std::string html;
    HtmlLimits limits;
    HtmlReading reading;
    const char* text;
};

void PrintTo(const LimitCase& limitCase, std::ostream* out) { *out << limitCase.name; }

HtmlLimits limitsWith(void (*set)(HtmlLimits&)) {
    HtmlLimits limits;
    set(limits);
    return limits;
}

std::string tagWithAttributes(int count, const std::string& last) {
    std::string tag = "<p";
    for (int i = 1; i < count; ++i) tag += " a" + std::to_string(i);
    return tag + " " + last + ">";
}

class HtmlLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// A page that passes a limit reads as far as the parser got, and what it
// hides up to there stays hidden.
TEST_P(HtmlLimitsTest, APageReadsUpToTheLimitItPasses) {
    const HtmlDocument document = parseHtml(GetParam().html, "", GetParam().limits);
    EXPECT_EQ(document.reading, GetParam().reading);
    EXPECT_EQ(document.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlLimitsTest,
    ::testing::Values(
        // html, body and 510 divs are 512 elements open.
        LimitCase{"AsDeepAs512", "<p>前</p>" + repeated("<div>", 510) + "后", {}, HtmlReading::Whole, "前\n后"},
        LimitCase{"DeeperThan512", "<p>前</p>" + repeated("<div>", 511) + "后", {}, HtmlReading::StoppedAtDepth,
                  "前"},
        // The tag past the limit is left out with all that follows: one of
        // the attributes it would lose hides its text.
        LimitCase{"MoreThan400Attributes",
                  "<p>前</p>" + tagWithAttributes(401, "hidden") + "秘密</p><p>后</p>", {},
                  HtmlReading::StoppedAtAttributes, "前"},
        LimitCase{"AsManyAs400Attributes",
                  "<p>前</p>" + tagWithAttributes(400, "hidden") + "秘密</p><p>后</p>", {}, HtmlReading::Whole,
                  "前\n后"},
        // Cut before the character the limit falls into.
        LimitCase{"LongerThanThePageLimit", "<p>奶粉</p><p>纸尿裤</p>",
                  limitsWith([](HtmlLimits& limits) { limits.maxPageBytes = 21; }), HtmlReading::CutAtSize,
                  "奶粉\n纸"},
        // The same in GBK: the half of a character at the cut is left out.
        LimitCase{"LongerThanThePageLimitInGbk",
                  "<meta charset=gbk><p>\xC4\xCC\xB7\xDB</p><p>\xD6\xBD\xC4\xF2\xBF\xE3</p>",
                  limitsWith([](HtmlLimits& limits) { limits.maxPageBytes = 34; }), HtmlReading::CutAtSize,
                  "奶粉\n纸"},
        // A page read as its start says so, whatever else stopped it there.
        LimitCase{"LongerThanThePageLimitAndTooDeep", "<p>前</p>" + repeated("<div>", 600) + "后" + repeated("<p>尾</p>", 100),
                  limitsWith([](HtmlLimits& limits) { limits.maxPageBytes = 4000; }), HtmlReading::CutAtSize, "前"},
        // Tokens the parser drops (end tags with nothing to close, and their
        // attributes) free what they took: the page reads whole within a
        // budget that a hundredth of them would pass if they were counted
        // only when taken.
        LimitCase{"DroppedTokensWithinATightBudget",
                  "<p>前</p>" + repeated("</span title=\"" + std::string(100, 't') + "\">", 20000) + "<p>后</p>",
                  limitsWith([](HtmlLimits& limits) {
                      limits.minParserBytes = 0;
                      limits.maxParserBytes = 256 * 1024;
                  }),
                  HtmlReading::Whole, "前\n后"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlTextTest, APageThatOutgrowsTheParsersMemoryReadsItsStart) {
    const std::string page = "<p>前</p>" + repeated("<p>奶粉</p>", 50000);
    HtmlLimits limits;
    limits.maxParserBytes = 4 << 20;
    limits.minParserBytes = 0;
    const HtmlDocument document = parseHtml(page, "", limits);
    EXPECT_EQ(document.reading, HtmlReading::StoppedAtMemory);
    const std::string start = "前\n奶粉\n奶粉";
    EXPECT_EQ(document.text.substr(0, start.size()), start);
    EXPECT_LT(document.text.size(), parseHtml(page).text.size() / 2);
}

// A second link start tag that the parser answers by closing the first
// through the blocks in between: the new link keeps its address (the parser
// once freed it, and the optimised build then freed it again).
TEST(HtmlTextTest, ALinkThatClosesTheOneBeforeItThroughBlocksKeepsItsAddress) {
    const HtmlDocument page =
        parseHtml("<a href=\"1.html\">一<nobr><s><t><b><p><a href=\"2.html\">二<nobr>三", "http://shop.example/");
    EXPECT_EQ(page.text, "一\n二三");
    ASSERT_FALSE(page.links.empty());
    EXPECT_EQ(page.links.front(), (WebLink{"http://shop.example/1.html", "一"}));
    EXPECT_EQ(page.links.back(), (WebLink{"http://shop.example/2.html", "二三"}));
}

TEST(HtmlTextTest, TitleAndLinksResolvedAgainstThePageOrItsBase) {
    const HtmlDocument page = parseHtml(
        "<title> 帮助 中心 </title><a href=' faq.html '>常见<b>问题</b></a>"
        "<a href='/api/index.php?act=login&amp;op=about_body'>关于</a>"
        "<a href='WKPE://1'>返回</a><a>没有地址</a><a href='#top'>顶部</a>",
        "http://127.0.0.1:8080/help/index.html");
    EXPECT_EQ(page.title, "帮助 中心");
    EXPECT_EQ(page.links,
              (std::vector<WebLink>{
                  {"http://127.0.0.1:8080/help/faq.html", "常见问题"},
                  {"http://127.0.0.1:8080/api/index.php?act=login&op=about_body", "关于"},
                  {"WKPE://1", "返回"},
                  {"http://127.0.0.1:8080/help/index.html#top", "顶部"}}));

    const HtmlDocument based =
        parseHtml("<head><base href='http://shop.example/m/'></head><a href='goods?id=7'>商品</a>",
                  "http://127.0.0.1/page");
    ASSERT_EQ(based.links.size(), 1u);
    EXPECT_EQ(based.links[0].href, "http://shop.example/m/goods?id=7");
}

struct CharsetCase {
    const char* name;
    std::string page;
    const char* contentType;
    std::string text;
};

void PrintTo(const CharsetCase& charsetCase, std::ostream* out) { *out << charsetCase.name; }

class PageCharsetTest : public ::testing::TestWithParam<CharsetCase> {};

// A page's encoding is its byte order mark's, else the charset its reply's
// Content-Type names, else that of a meta element in its first 1024 bytes;
// else UTF-8, whose bad bytes read as U+FFFD.
TEST_P(PageCharsetTest, APageReadsInItsOwnCharset) {
    const HtmlDocument document = parseHtml(GetParam().page, "", {}, GetParam().contentType);
    EXPECT_EQ(document.title + "|" + document.text, GetParam().text);
}

// 奶粉 and 纸尿裤 in GBK (GB18030 too), 嬰兒車 and 奶粉 in Big5.
const std::string kGbkMilk = "\xC4\xCC\xB7\xDB", kGbkNappies = "\xD6\xBD\xC4\xF2\xBF\xE3";
// The GBK bytes of 奶粉 read as UTF-8.
const std::string kGbkMilkAsUtf8 = "\xEF\xBF\xBD\xCC\xB7\xEF\xBF\xBD";
const std::string kBig5Pram = "\xC0\xA6\xA8\xE0\xA8\xAE", kBig5Milk = "\xA5\xA4\xAF\xBB";

INSTANTIATE_TEST_SUITE_P(
    Cases, PageCharsetTest,
    ::testing::Values(
        CharsetCase{"GbkByMetaCharset",
                    "<html><head><meta charset=\"GBK\"><title>" + kGbkMilk + "</title></head><p>" + kGbkNappies,
                    "text/html", "奶粉|纸尿裤"},
        CharsetCase{"Gb2312ByMetaHttpEquiv",
                    "<!-- 页面 --><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><p>" +
                        kGbkMilk,
                    "", "|奶粉"},
        // A character outside the BMP, four bytes in GB18030 (U+20000).
        CharsetCase{"Gb18030ByContentType", "<p>" + kGbkMilk + "\x95\x32\x82\x36</p>",
                    "text/html; charset=\"GB18030\"", "|奶粉\xF0\xA0\x80\x80"},
        CharsetCase{"Big5ByContentType", "<p>" + kBig5Pram + "</p><p>" + kBig5Milk, "text/html;charset=big5",
                    "|嬰兒車\n奶粉"},
        CharsetCase{"TheContentTypeBeforeTheMeta", "<meta charset=gbk><p>" + kBig5Milk, "text/html; charset=Big5",
                    "|奶粉"},
        CharsetCase{"TheByteOrderMarkBeforeAll", "\xEF\xBB\xBF<meta charset=gbk><p>婴儿", "text/html; charset=gbk",
                    "|婴儿"},
        CharsetCase{"Utf16ByItsByteOrderMark", std::string("\xFF\xFE<\0p\0>\0\x76\x59\x89\x7C", 12), "",
                    "|奶粉"},
        // The prescan steps over comments and other tags' attributes; a
        // meta charset read only by them, or past the first 1024 bytes,
        // or a content without http-equiv, names nothing.
        CharsetCase{"AMetaInACommentOrAnAttributeNamesNothing",
                    "<!-- <meta charset=gbk> --><div title=\"<meta charset=gbk>\"><p>" + kGbkMilk, "",
                    "|" + kGbkMilkAsUtf8},
        CharsetCase{"AMetaPastThePrescanNamesNothing",
                    "<p>" + std::string(1024, 'a') + "</p><meta charset=gbk><p>" + kGbkMilk, "",
                    "|" + std::string(1024, 'a') + "\n" + kGbkMilkAsUtf8},
        CharsetCase{"AContentWithoutHttpEquivNamesNothing",
                    "<meta content=\"text/html; charset=gbk\"><p>" + kGbkMilk, "",
                    "|" + kGbkMilkAsUtf8},
        // A label no browser knows leaves the page in UTF-8; one that would
        // read ASCII as other characters reads as a single U+FFFD.
        CharsetCase{"AnUnknownLabelLeavesUtf8", "<meta charset=\"x-no-such\"><p>婴儿", "", "|婴儿"},
        CharsetCase{"AnEncodingBrowsersRefuse", "<p>~{<V</D~}", "text/html; charset=hz-gb-2312",
                    "|\xEF\xBF\xBD"},
        // What is not a character of the encoding reads as U+FFFD.
        CharsetCase{"BadBytesInGbk", "<p>\xFF" + kGbkMilk + "\xC4", "text/html; charset=gbk",
                    "|\xEF\xBF\xBD奶粉\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebURLTest, ResolvesLinksAndKeepsOtherSchemesAsWritten) {
    const std::string base = "http://127.0.0.1:9/a/b.html?x=1";
    EXPECT_EQ(resolveURL(base, "c.html"), "http://127.0.0.1:9/a/c.html");
    EXPECT_EQ(resolveURL(base, "../d"), "http://127.0.0.1:9/d");
    EXPECT_EQ(resolveURL(base, "//other.example/e"), "http://other.example/e");
    EXPECT_EQ(resolveURL(base, "?y=2"), "http://127.0.0.1:9/a/b.html?y=2");
    EXPECT_EQ(resolveURL(base, "#top"), "http://127.0.0.1:9/a/b.html?x=1#top");
    EXPECT_EQ(resolveURL(base, "WKPE://2,15"), "WKPE://2,15");
    EXPECT_EQ(resolveURL(base, "http://x/WKPE://2,7"), "http://x/WKPE://2,7");
    // Raw text is escaped in upper-case hex, relative or absolute; escapes as written stay.
    EXPECT_EQ(resolveURL(base, "c 禾.html"), "http://127.0.0.1:9/a/c%20%E7%A6%BE.html");
    EXPECT_EQ(resolveURL(base, "https://x/?q=禾&r=%e7"), "https://x/?q=%E7%A6%BE&r=%e7");
    EXPECT_EQ(resolveURL("", "c.html"), "c.html");
    EXPECT_EQ(urlScheme("HTTPS://x"), "https");
    EXPECT_EQ(urlScheme("no scheme here"), "");
    EXPECT_TRUE(isWebScheme("Http://x"));
    EXPECT_FALSE(isWebScheme("tel:10086"));
}

}  // namespace
