/*
 * Opens each web page screen through the page-screen fixture against a local store server. The
 * tests check the loading overlay, the failure hint, the scripts run after a load, how tapped
 * links are handled and which addresses are loaded at all. The home page screen turns WKPE links
 * into native jumps and otherwise declines links. The agreement screen loads tapped links in
 * place, the push page is presented modally and closes as a whole, and the about screen loads one
 * fixed store endpoint. The last test exercises parseWKPELink on its own.
 */
#include <string>
#include <vector>

#include "PageScreensFixture.h"
#include "app/AboutTLMRViewController.h"
#include "app/AgreementViewController.h"
#include "app/AppNavigation.h"
#include "app/HomeWebViewController.h"
#include "app/PushWebViewController.h"
#include "catalogue/GoodsSecondListViewController.h"

namespace {

using platform::WebViewNavigationType;

// The scripts the home page evaluates after a successful load, in this order, turning off text
// selection and the touch callout. A failed load runs neither.
const std::vector<std::string> kNoSelectionScripts = {
    "document.documentElement.style.webkitUserSelect='none';",
    "document.documentElement.style.webkitTouchCallout='none';",
};

// The overlay stays up and no script runs until the load finishes; afterwards the overlay is gone
// and both scripts have run.
TEST_F(PageScreensTest, HomePageShowsLoadingUntilFinishedThenTurnsOffSelection) {
    store.page("h5/news.html", html("本周上新"));
    auto screen = open(HomeWebViewController::create(at("h5/news.html")));
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(screen->webView->evaluatedScripts().empty());
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(pageShows(screen->webView, "本周上新"));
    EXPECT_EQ(screen->webView->evaluatedScripts(), kNoSelectionScripts);

    // The page fills the screen above the bottom 64 points, always fetched afresh.
    EXPECT_EQ(screen->webView->frame(), platform::Rect(0, 0, 375, 603));
    const auto& request = screen->webView->request();
    // Each load ignores local and remote caches and uses a 15-second timeout.
    EXPECT_EQ(request.cachePolicy,
              platform::URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData);
    EXPECT_EQ(request.timeoutInterval, 15);
    const auto& scroll = screen->webView->scrollView();
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    EXPECT_TRUE(scroll->isDirectionalLockEnabled());
    EXPECT_FALSE(scroll->bounces());
    EXPECT_FALSE(tabs()->isTabBarShown());
    EXPECT_EQ(screen->title(), "");
}

// A 500 from the store hides the overlay, shows the hint and runs no script.
TEST_F(PageScreensTest, FailedLoadsHideTheOverlayAndShowTheHintWithoutScripts) {
    store.fault("h5/broken.html", support::Fault::httpStatus(500));
    auto home = open(HomeWebViewController::create(at("h5/broken.html")));
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(failureHintShown());
    EXPECT_TRUE(home->webView->evaluatedScripts().empty());

    // The hint is expected to be gone after 2.5 seconds, so the next check starts without it.
    advance(2.5);
    ASSERT_FALSE(failureHintShown());
    // A dead address fails the same way on the other page screens.
    open(AgreementViewController::create("http://127.0.0.1:" + std::to_string(support::StoreServer::closedPort()) +
                                        "/help.html"));
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(failureHintShown());
}

TEST_F(PageScreensTest, ALoadThatTimesOutShowsTheFailureHint) {
    // Set before opening so the request picks up 0.3 seconds; the held page then runs into that
    // timeout.
    setWebPageTimeout(0.3);
    store.fault("h5/slow.html", support::Fault::hold());
    auto screen = open(AgreementViewController::create(at("h5/slow.html")));
    EXPECT_EQ(screen->webView->request().timeoutInterval, 0.3);
    EXPECT_TRUE(loadingShown());
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(failureHintShown());
    // Released at the end so the held request does not outlive the test.
    store.release("h5/slow.html");
}

TEST_F(PageScreensTest, WKPELinksInTheHomePage) {
    store.page("h5/page.html", html("专题"));
    store.page("h5/other.html", html("别的页面"));
    struct Case {
        std::string link;
        std::string topClass;  // what shows after the tap
        std::string listID;    // of the goods list opened, if any
    } cases[] = {
        {"WKPE://1", "HomePageViewController", ""},
        {"WKPE://2,15", "GoodsSecondListViewController", "15"},
        {"http://shop.example/a?WKPE://2,9,WKPE://2,7", "GoodsSecondListViewController", "7"},
        {"WKPE://2,15,extra", "GoodsSecondListViewController", "15"},
        {"WKPE://2", "HomeWebViewController", ""},
        {"WKPE://2,", "HomeWebViewController", ""},
        {"WKPE://3,15", "HomeWebViewController", ""},
        {"WKPE://x,15", "HomeWebViewController", ""},
        {"other.html", "HomeWebViewController", ""},
        {at("h5/other.html"), "HomeWebViewController", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        auto screen = open(HomeWebViewController::create(at("h5/page.html")));
        settle();
        store.clearLog();

        // false means the web view declines the navigation, so the page itself never loads the
        // link.
        EXPECT_FALSE(screen->webView->tapLink(c.link));  // never opened in the page
        settle();
        ASSERT_TRUE(top());
        EXPECT_EQ(top()->className(), c.topClass);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(store.requestCount("h5/other.html"), 0u);
        if (auto list = std::dynamic_pointer_cast<GoodsSecondListViewController>(top())) {
            EXPECT_EQ(list->category->listID, c.listID);
            EXPECT_EQ(list->category->backType, "3");
            EXPECT_EQ(list->where, 1);
        }
        if (c.topClass == "HomeWebViewController") {
            // The page stays as it was.
            EXPECT_EQ(top(), screen);
            EXPECT_TRUE(pageShows(screen->webView, "专题"));
        }
        // Back to the root for each case so every case opens the page afresh.
        homeNav()->popToRootViewControllerAnimated(false);
        settle();
    }
}

// Coming back from the goods list must show the page as it was, without reloading it; the request
// count stays at 1.
TEST_F(PageScreensTest, ReturningFromTheGoodsListShowsTheHomePageAsItWas) {
    store.page("h5/page.html", html("专题"));
    auto screen = open(HomeWebViewController::create(at("h5/page.html")));
    settle();
    screen->webView->tapLink("WKPE://2,15");
    settle();
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(pageShows(screen->webView, "专题"));
    EXPECT_EQ(store.requestCount("h5/page.html"), 1u);
    // Its own back button pops it.
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_EQ(top()->className(), "HomePageViewController");
}

TEST_F(PageScreensTest, AgreementLoadsTappedLinksInPlace) {
    store.page("h5/help.html", html("帮助中心"));
    store.page("h5/answer.html", html("配送说明"));
    auto screen = AgreementViewController::create(at("h5/help.html"));
    screen->setTitle("帮助中心");
    open(screen);
    settle();

    // The agreement screen accepts the link, loads it in place with the overlay shown, and records
    // the navigation as LinkClicked.
    EXPECT_TRUE(screen->webView->tapLink("answer.html"));
    EXPECT_TRUE(loadingShown());
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(failureHintShown());
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->webView->currentURL(), at("h5/answer.html"));
    EXPECT_TRUE(pageShows(screen->webView, "配送说明"));
    EXPECT_EQ(screen->webView->navigations().back().type, WebViewNavigationType::LinkClicked);

    // A mail link is none of this page's to load: no overlay is left behind.
    EXPECT_TRUE(screen->webView->tapLink("mailto:service@example.com"));
    settle();
    EXPECT_FALSE(loadingShown());
}

// Tapping a link while the first load is held replaces that load, and the abandoned load must not
// surface as a failure.
TEST_F(PageScreensTest, ALinkTappedWhileThePageLoadsIsNoFailure) {
    store.fault("h5/slow.html", support::Fault::hold());
    store.page("h5/answer.html", html("配送说明"));
    auto screen = open(AgreementViewController::create(at("h5/slow.html")));
    // The half-loaded page gives way to the tapped one.
    EXPECT_TRUE(screen->webView->tapLink(at("h5/answer.html")));
    settle();
    store.release("h5/slow.html");
    EXPECT_FALSE(failureHintShown());
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(pageShows(screen->webView, "配送说明"));
}

// The push page is titled 详情. Its back button dismisses the whole presented navigation controller,
// leaving the agreement screen underneath on top.
TEST_F(PageScreensTest, PushPageBackClosesItsWholeNavigationController) {
    store.page("h5/promo.html", html("限时活动"));
    auto under = open(AgreementViewController::create(at("h5/promo.html")));
    settle();
    auto page = PushWebViewController::create(at("h5/promo.html"));
    tabs()->presentViewController(addNavigationController(page), false);
    settle();
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->title(), "详情");
    EXPECT_TRUE(pageShows(page->webView, "限时活动"));

    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_FALSE(tabs()->presentedViewController());
    EXPECT_EQ(top(), under);
}

TEST_F(PageScreensTest, AboutLoadsTheStoresAboutPage) {
    store.page("api/index.php?act=login&op=about_body", html("禾岚宝贝简介"));
    auto screen = open(AboutTLMRViewController::create());
    settle();
    EXPECT_EQ(screen->title(), "关于我们");
    // The request URL is the base URL plus the act and op query, and the store counts that request
    // under login/about_body.
    EXPECT_EQ(screen->webView->request().url,
              store.baseURL() + "api/index.php?act=login&op=about_body");
    EXPECT_EQ(store.requestCount("login/about_body"), 1u);
    EXPECT_TRUE(pageShows(screen->webView, "禾岚宝贝简介"));
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_EQ(top()->className(), "HomePageViewController");
}

// Script, file, WKPE, empty and relative addresses must never start a navigation; the screen shows
// the failure hint without the overlay. The 2.5-second advance lets the hint clear before the next
// address.
TEST_F(PageScreensTest, AddressesThatAreNoWebPagesAreNeverLoaded) {
    for (const std::string address :
         {"javascript:alert(document.cookie)", "file:///etc/passwd", "WKPE://1", "", "shop/x"}) {
        SCOPED_TRACE(address);
        auto screen = open(AgreementViewController::create(address));
        settle();
        EXPECT_TRUE(screen->webView->navigations().empty());
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(failureHintShown());
        homeNav()->popToRootViewControllerAnimated(false);
        advance(2.5);
    }
}

// Kind and id come from the text after the last marker, and a space after the marker is tolerated.
// With no marker, or nothing after it, kind is 0 and there is no id. A negative kind such as -1 is
// still parsed.
TEST(WKPELinkTest, ReadsTheFieldsAfterTheLastMarker) {
    struct Case {
        std::string address;
        int kind;
        std::optional<std::string> id;
    } cases[] = {
        {"WKPE://1", 1, std::nullopt},      {"WKPE://2,15", 2, "15"},
        {"WKPE:// 2,a b", 2, "a b"},        {"http://x/WKPE://1WKPE://2,7", 2, "7"},
        {"http://x/page", 0, std::nullopt}, {"WKPE://", 0, std::nullopt},
        {"WKPE://-1,3", -1, "3"},
    };
    for (const auto& c : cases) {
        const WKPELink link = parseWKPELink(c.address);
        EXPECT_EQ(link.kind, c.kind) << c.address;
        EXPECT_EQ(link.categoryId, c.id) << c.address;
    }
}

}  // namespace
