#include <gtest/gtest.h>

#include <string>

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
