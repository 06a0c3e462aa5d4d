/*
 * Tests the after-sales web screen, which loads the member's orders page from the store's site in
 * a web view. The fixture serves the orders page and a refund page as small HTML documents,
 * launches the app and pushes the screen. The tests then follow links, go back and inject faults,
 * checking the address, the shown text, seletedURL, the loading overlay and the failure hint.
 * seletedURL is expected to follow the last page requested on the store's own site, and back is
 * expected to step through site pages before leaving the screen.
 */
#include <string>

#include "AfterSalesFixture.h"
#include "orders/AfterWebViewController.h"

using support::Fault;

namespace {

const char* kOrdersPath = "api/index.php?act=order&op=orders&member_id=1024";

// Puts the text in both the title and a body paragraph, so shows() can find it in the web view's
// text; links is appended unescaped after the paragraph.
std::string page(const std::string& text, const std::string& links = "") {
    return "<html><head><title>" + text + "</title></head><body><p>" + text + "</p>" + links +
           "</body></html>";
}

class AfterWebTest : public AfterSalesTest {
  protected:
    AfterWebTest() { app.store().page("refund.html", page("退款申请")); }
    void serveOrdersPage() {
        app.store().page(kOrdersPath, page("我的订单", "<a href=\"/refund.html\">申请退款</a>"));
    }
    std::shared_ptr<AfterWebViewController> openPage() {
        EXPECT_TRUE(app.launch());
        // open() finds the launched top controller and skips its own launch.
        return open(AfterWebViewController::create(AfterWebViewController::memberOrdersURL()));
    }
    bool shows(const std::shared_ptr<AfterWebViewController>& screen, const std::string& text) {
        // Returns false while the screen has no web view, instead of dereferencing a null pointer.
        return screen->webView && screen->webView->text().find(text) != std::string::npos;
    }
};

TEST_F(AfterWebTest, ShowsTheMembersOrdersPageOfTheStoresSite) {
    serveOrdersPage();
    auto screen = openPage();
    EXPECT_EQ(screen->url, at(kOrdersPath));
    EXPECT_EQ(app.topScreen(), "AfterWebViewController");
    EXPECT_TRUE(app.isShowing("售后"));
    EXPECT_TRUE(shows(screen, "我的订单"));
    ASSERT_EQ(app.store().requestCount("order/orders"), 1u);
    EXPECT_EQ(app.store().lastRequest("order/orders")->method, "GET");
    EXPECT_EQ(screen->seletedURL, screen->url);
    EXPECT_FALSE(app.hud());
}

TEST_F(AfterWebTest, TheMemberIdIsPercentEncodedInTheAddress) {
    // The space becomes %20, & becomes %26 and = becomes %3D, so the id cannot add query fields of
    // its own.
    EXPECT_EQ(AfterWebViewController::memberOrdersURL("10 24&x=1"),
              at("api/index.php?act=order&op=orders&member_id=10%2024%26x%3D1"));
}

TEST_F(AfterWebTest, EveryRequestShowsTheOverlayWhichHidesItself) {
    serveOrdersPage();
    auto screen = openPage();
    // A link the web view does not load itself: nothing would hide a kept overlay.
    EXPECT_TRUE(screen->webView->tapLink("tel:4008001234"));
    app.settle();
    EXPECT_EQ(app.hud(), "加载中...");
    EXPECT_EQ(screen->seletedURL, screen->url);
    // 2.1 seconds of simulated time lets the overlay hide itself, since no page load ends it.
    app.advance(2.1);
    EXPECT_FALSE(app.hud());
}

TEST_F(AfterWebTest, BackWalksTheSitesPagesThenLeaves) {
    serveOrdersPage();
    auto screen = openPage();
    ASSERT_TRUE(screen->webView->tapLink("/refund.html"));
    app.settle();
    EXPECT_TRUE(shows(screen, "退款申请"));
    EXPECT_EQ(screen->seletedURL, at("refund.html"));

    app.back();
    EXPECT_EQ(app.topScreen(), "AfterWebViewController");
    EXPECT_TRUE(shows(screen, "我的订单"));
    EXPECT_EQ(screen->seletedURL, screen->url);

    app.back();
    EXPECT_NE(app.topScreen(), "AfterWebViewController");
}

TEST_F(AfterWebTest, APageOfAnotherSiteDoesNotCountSoBackLeavesAtOnce) {
    serveOrdersPage();
    auto screen = openPage();
    // Nothing listens there: the load fails with the page hint.
    screen->webView->tapLink("http://127.0.0.1:1/elsewhere.html");
    app.settle();
    // A page on another host leaves seletedURL at the orders page, which is why one back leaves
    // the screen.
    EXPECT_EQ(screen->seletedURL, screen->url);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"加载失败,请重试"});

    app.back();
    EXPECT_NE(app.topScreen(), "AfterWebViewController");
}

TEST_F(AfterWebTest, BackLeavesWhenThereIsNoPageToGoBackTo) {
    serveOrdersPage();
    auto screen = openPage();
    app.store().fault("gone.html", Fault::httpStatus(500));
    screen->webView->tapLink("/gone.html");
    app.settle();
    // The failed page was requested on the site, yet never shown.
    EXPECT_EQ(screen->seletedURL, at("gone.html"));
    // The failed load never entered the history, so back has no page to step to.
    EXPECT_FALSE(screen->webView->canGoBack());

    app.back();
    EXPECT_NE(app.topScreen(), "AfterWebViewController");
}

struct PageFailure {
    const char* name;
    Fault fault;
};

class AfterWebFailureTest : public AfterWebTest,
                            public ::testing::WithParamInterface<PageFailure> {};

TEST_P(AfterWebFailureTest, ShowsTheLoadFailedHint) {
    app.store().fault("order/orders", GetParam().fault);
    // A held reply would otherwise wait out the full page timeout. 0.3 seconds makes the TimeOut
    // case fail quickly, and the default of 15 is restored before the held request is released.
    setWebPageTimeout(0.3);
    openPage();
    app.settle();
    setWebPageTimeout(15);
    app.store().release("order/orders");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"加载失败,请重试"});
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(app.topScreen(), "AfterWebViewController");
}

// Test names come from the name field, giving the ServerError and TimeOut instances.
INSTANTIATE_TEST_SUITE_P(Pages, AfterWebFailureTest,
                         ::testing::Values(PageFailure{"ServerError", Fault::httpStatus(500)},
                                           PageFailure{"TimeOut", Fault::hold()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
