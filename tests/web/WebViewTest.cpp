/*
 * Tests the WebView against a local store server run on the main RunLoop. Each fixture serves two
 * pages, makes a Recorder the view's delegate that logs every callback as a short line, and loads
 * pages by address with a policy that skips caches. Tests drive the loop with awaitEnded or
 * settle, then compare the logged events and errors, and the view's title, text, links and
 * history, with the requests the store saw. Faults set on the store (holds, statuses, resets,
 * redirects) must be set before the load that meets them. Held pages are released so no reply
 * stays in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/web/WebView.h"
#include "server/SelfSignedCertificate.h"
#include "support/Http2PictureServer.h"
#include "support/StoreServer.h"
#include "support/TrustedAuthority.h"
#include "support/TempHome.h"

using namespace platform;
using support::Fault;

namespace {

// The title, style and script in the head give the title but no text, and the doubled blank in the
// paragraph collapses to one. The relative link resolves against the store's address, while the
// WKPE link keeps its address as written.
const char* kAboutPage = R"(<html><head><title>关于我们</title>
<style>p { color: red }</style><script>var hidden = "never shown";</script></head>
<body><h1>禾岚宝贝</h1>
<p>母婴好物，  放心之选。</p>
<p><a href="help.html">帮助中心</a> <a href="WKPE://2,15">奶粉</a></p>
</body></html>)";

// The target of tapLink in several tests; its title is how a test tells that it loaded.
const char* kHelpPage =
    "<html><head><title>帮助中心</title></head><body><p>常见问题</p></body></html>";

// Everything the web view told its delegate, as short lines.
class Recorder : public WebViewDelegate {
  public:
    // Logs "ask <type> <address>" before the view acts. It returns decide's answer when one is set
    // and allows every load otherwise, so a test refuses one kind of navigation by setting decide.
    bool shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                    WebViewNavigationType type) override {
        events.push_back(std::string("ask ") + webViewNavigationTypeName(type) + " " + request.url);
        return decide ? decide(request, type) : true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    // onFinish runs after "finish" is logged, so a delegate that starts another load from here
    // still sees this load's end recorded first.
    void webViewDidFinishLoad(WebView& view) override {
        events.push_back("finish");
        if (onFinish) onFinish(view);
    }
    // The error is kept so tests can check its kind and status.
    void didFailLoadWithError(WebView&, const WebError& error) override {
        events.push_back("fail");
        errors.push_back(error);
    }

    // Counts finished plus failed loads since events was last cleared. awaitEnded compares against
    // this running count, so a test that does not clear events passes 2 after a second load:
    // about.html, then help.html tapped, awaits ended() >= 2.
    int ended() const {
        int count = 0;
        for (const auto& e : events) count += e == "finish" || e == "fail";
        return count;
    }

    std::vector<std::string> events;
    std::vector<WebError> errors;
    // Left empty unless a test sets it; every request is then allowed.
    std::function<bool(const URLRequest&, WebViewNavigationType)> decide;
    // May start another load; it can clear itself so the next finish does not trigger it again.
    std::function<void(WebView&)> onFinish;
};

class WebViewTest : public ::testing::Test {
  protected:
    WebViewTest() {
        store.page("about.html", kAboutPage);
        store.page("help.html", kHelpPage);
        webView->setDelegate(recorder);
    }

    // Expected events, links and history entries are written in this full form.
    std::string url(const std::string& path) const { return store.baseURL() + path; }

    // The cache policy sends each load to the store, so requestCount sees it. timeout is in
    // seconds; a held page is given 0.3 so it fails quickly.
    void load(const std::string& path, double timeout = 15) {
        webView->loadRequest(URLRequest::requestWithURL(
            url(path), URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData, timeout));
    }

    // Runs the loop until `count` loads have finished or failed, then until
    // nothing is left in flight, so a stray extra callback would show.
    bool awaitEnded(int count = 1, double seconds = 5) {
        // runUntil reports whether the condition held within the time. settle then runs until
        // nothing is in flight, so an extra callback after the awaited end would still be logged.
        const bool ended =
            RunLoop::main().runUntil([&] { return recorder->ended() >= count; }, seconds);
        RunLoop::main().settle(seconds);
        return ended;
    }

    // Members are destroyed in reverse order, so the view and recorder go before the store and the
    // temporary home.
    support::TempHome home;
    support::StoreServer store;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<WebView> webView = std::make_shared<WebView>(Rect(0, 0, 320, 416));
};

TEST_F(WebViewTest, LoadsThePageAndKeepsItsTitleTextAndLinks) {
    load("about.html");
    // isLoading is already true once loadRequest returns, before the loop has run.
    EXPECT_TRUE(webView->isLoading());
    ASSERT_TRUE(awaitEnded());

    // A page the program asks for is logged as navigation type "other".
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask other " + url("about.html"), "start", "finish"}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->request().cachePolicy,
              URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData);
    EXPECT_EQ(webView->currentURL(), url("about.html"));
    EXPECT_EQ(webView->title(), "关于我们");
    EXPECT_EQ(webView->text(), "禾岚宝贝\n母婴好物， 放心之选。\n帮助中心 奶粉");
    EXPECT_EQ(webView->links(),
              (std::vector<WebLink>{{url("help.html"), "帮助中心"}, {"WKPE://2,15", "奶粉"}}));
    EXPECT_NE(webView->html().find("<h1>禾岚宝贝</h1>"), std::string::npos);
    ASSERT_EQ(store.requestCount("about.html"), 1u);
    EXPECT_EQ(store.lastRequest("about.html")->method, "GET");
}

TEST_F(WebViewTest, AnswersTheScriptsTheScreensReadAndRecordsEveryScript) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());

    // A script that only assigns a style answers with an empty string.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(
                  "document.documentElement.style.webkitUserSelect='none';"),
              "");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "关于我们");
    // Three lines of text: 16 points of margin and 20 per line.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"), "76");
    // The set answer is used even for the call written with blanks and a semicolon around the same
    // expression. evaluatedScripts keeps each script exactly as it was passed.
    webView->setScriptAnswer("document.body.scrollHeight", "1200");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(" document.body.scrollHeight; "),
              "1200");
    EXPECT_EQ(webView->evaluatedScripts(),
              (std::vector<std::string>{"document.documentElement.style.webkitUserSelect='none';",
                                        "document.title", "document.body.scrollHeight",
                                        " document.body.scrollHeight; "}));
}

TEST_F(WebViewTest, ATappedLinkIsPutToTheDelegateAndLoadsOnlyWhenAllowed) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    recorder->events.clear();

    // Refuses only link taps, so the earlier load of about.html was not affected.
    recorder->decide = [](const URLRequest&, WebViewNavigationType type) {
        return type != WebViewNavigationType::LinkClicked;
    };
    // settle, not awaitEnded: a refused tap logs neither finish nor fail, so there is no end to
    // await. The store sees no request and the shown page stays.
    EXPECT_FALSE(webView->tapLink("help.html"));
    RunLoop::main().settle(5);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ask linkClicked " + url("help.html")}));
    EXPECT_EQ(store.requestCount("help.html"), 0u);
    EXPECT_EQ(webView->title(), "关于我们");

    recorder->decide = nullptr;
    recorder->events.clear();
    EXPECT_TRUE(webView->tapLink("help.html"));
    ASSERT_TRUE(awaitEnded());
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask linkClicked " + url("help.html"), "start", "finish"}));
    EXPECT_EQ(webView->title(), "帮助中心");
    EXPECT_EQ(webView->currentURL(), url("help.html"));
}

TEST_F(WebViewTest, AddressesOtherThanWebPagesAreAskedAboutButNeverLoaded) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    recorder->events.clear();
    const std::size_t requestsBefore = store.requestCount();

    // tapLink returns true because the delegate allowed it, yet no "start" follows and no request
    // is sent. A tel: address and text that is no address are asked about as "other" and also
    // never loaded.
    EXPECT_TRUE(webView->tapLink("WKPE://2,15"));
    webView->loadRequest(URLRequest{"tel:4008001234"});
    webView->loadRequest(URLRequest{"not an address"});
    RunLoop::main().settle(5);

    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask linkClicked WKPE://2,15", "ask other tel:4008001234",
                                        "ask other not an address"}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(store.requestCount(), requestsBefore);
    EXPECT_EQ(webView->title(), "关于我们");
}

struct FailureCase {
    const char* name;
    Fault fault;  // a held page is the time-out; the others answer however slow the machine
    WebError::Kind kind;
    long status;
};

// Each case loads about.html first so the failed load has a page to keep.
class WebViewFailureTest : public WebViewTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebViewFailureTest, IsReportedAsAFailedLoadAndKeepsThePageShown) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    recorder->events.clear();

    store.fault("broken.html", GetParam().fault);
    // Only a held page has to time out; 15 seconds leaves the other faults room to answer on a
    // slow machine.
    load("broken.html", GetParam().fault.kind == Fault::Kind::Hold ? 0.3 : 15);
    ASSERT_TRUE(awaitEnded());
    // Released after the failure so the held reply does not stay in flight into teardown.
    store.release("broken.html");

    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask other " + url("broken.html"), "start", "fail"}));
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0].kind, GetParam().kind);
    EXPECT_EQ(recorder->errors[0].status, GetParam().status);
    EXPECT_FALSE(webView->isLoading());
    // A failed load changes neither the title nor currentURL.
    EXPECT_EQ(webView->title(), "关于我们");
    EXPECT_EQ(webView->currentURL(), url("about.html"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WebViewFailureTest,
    ::testing::Values(
        FailureCase{"TimeOut", Fault::hold(), WebError::Kind::TimedOut, 0},
        FailureCase{"NotFound", Fault::httpStatus(404), WebError::Kind::BadStatus, 404},
        FailureCase{"ServerError", Fault::httpStatus(500), WebError::Kind::BadStatus, 500},
        FailureCase{"HungUp", Fault::closeConnection(), WebError::Kind::CannotConnect, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A page lost without a byte of reply on the connection the page before it
// left kept met one the store had let go: it goes again, once, on a new
// connection, and loads.
TEST_F(WebViewTest, APageLostUnansweredOnAKeptConnectionLoadsFromANewOne) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    // The count 1 limits the fault to the first request for help.html. events was not cleared, so
    // awaitEnded(2) counts about.html as the first end.
    store.fault("help.html", Fault::resetUnanswered(), 1);
    load("help.html");
    ASSERT_TRUE(awaitEnded(2));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_TRUE(recorder->errors.empty());
    EXPECT_EQ(webView->title(), "帮助中心");
    const auto sent = store.requestsFor("help.html");
    ASSERT_EQ(sent.size(), 2u);
    // The lost request went on the connection about.html left open; the retry opened a new one.
    EXPECT_TRUE(sent[0].reusedConnection);
    EXPECT_FALSE(sent[1].reusedConnection);
}

// A page is a read on a new connection as on a kept one: lost without a
// reply, it goes once more on a new connection, and only once.
TEST_F(WebViewTest, APageLostUnansweredOnANewConnectionGoesOnceMore) {
    // One loss: the second try loads. Two losses: the second is lost too and the load fails. In
    // both cases the store sees exactly two requests, showing a single retry. Each pass makes its
    // own server, so no connection is kept from the pass before.
    for (const std::size_t losses : {1u, 2u}) {
        SCOPED_TRACE(losses);
        support::StoreServer fresh;
        fresh.page("help.html", kHelpPage);
        fresh.fault("help.html", Fault::closeUnanswered(), losses);
        recorder->events.clear();
        recorder->errors.clear();
        webView->loadRequest(URLRequest{fresh.baseURL() + "help.html"});
        ASSERT_TRUE(awaitEnded());
        EXPECT_EQ(recorder->events.back(), losses == 1 ? "finish" : "fail");
        EXPECT_EQ(fresh.requestCount("help.html"), 2u);
    }
}

// Over HTTP/2 likewise: the page's connection killed under it, it loads
// from a new one.
TEST_F(WebViewTest, APageWhoseHttp2ConnectionIsKilledLoadsFromANewOne) {
    // The authority makes the view accept the server's self-signed certificate for as long as it
    // is in scope.
    const standin::SelfSignedCertificate certificate;
    const support::TrustedAuthority trusted(certificate);
    support::Http2PictureServer site(certificate, 0.0, kHelpPage, "text/html; charset=utf-8");
    webView->loadRequest(URLRequest{site.baseURL() + "about.html"});
    ASSERT_TRUE(awaitEnded());
    site.misbehave(support::Http2PictureServer::Misbehaviour::CloseUnanswered);
    webView->loadRequest(URLRequest{site.baseURL() + "help.html"});
    ASSERT_TRUE(awaitEnded(2));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(webView->title(), "帮助中心");
    // Three requests: about.html, the help.html request lost with its connection, and its retry.
    EXPECT_EQ(site.requestCount(), 3u);
}

// A page's redirects are judged as a store request's: nothing goes from
// https to http (the home's page carries the member's id), and a loop ends;
// either fails the load, as a lost connection does.
TEST_F(WebViewTest, ARedirectToHttpOrARedirectLoopFailsTheLoad) {
    const standin::SelfSignedCertificate certificate;
    const support::TrustedAuthority trusted(certificate);
    support::StoreServer secure(certificate);
    // The redirect leads from the https server to plain http and carries a member id in the query.
    secure.fault("home.html", Fault::redirect(302, store.baseURL() + "about.html?userid=7"));
    // Redirects to itself, so only a redirect limit ends it.
    store.fault("loop.html", Fault::redirect(302, url("loop.html")));
    for (const std::string& address : {secure.baseURL() + "home.html", url("loop.html")}) {
        SCOPED_TRACE(address);
        recorder->events.clear();
        recorder->errors.clear();
        webView->loadRequest(URLRequest{address});
        ASSERT_TRUE(awaitEnded());
        EXPECT_EQ(recorder->events.back(), "fail");
        ASSERT_EQ(recorder->errors.size(), 1u);
        EXPECT_EQ(recorder->errors[0].kind, WebError::Kind::CannotConnect);
        // currentURL stays empty because no page ever loaded in this test.
        EXPECT_EQ(webView->currentURL(), "");
    }
    // The https-to-http redirect is never followed.
    EXPECT_EQ(store.requestCount("about.html"), 0u);
    EXPECT_LE(store.requestCount("loop.html"), 11u);
}

// A page's time limit counts its wait for a connection: with the store's
// six connections held by other pages, a page asked for with half a second
// fails within it, not after the loop's longer wait for a connection.
TEST_F(WebViewTest, APageWaitingForAConnectionFailsWithinItsOwnTimeLimit) {
    // Every slow.html request is held, so each busy view keeps one of the host's connections.
    store.fault("slow.html", Fault::hold());
    std::vector<std::shared_ptr<WebView>> busy;
    for (int i = 0; i < RunLoop::kConnectionsPerHost; ++i) {
        busy.push_back(std::make_shared<WebView>(Rect(0, 0, 320, 416)));
        busy.back()->loadRequest(URLRequest{url("slow.html")});
    }
    // Waits until the store has seen a request from every busy view, so all connections are taken
    // before help.html is asked for.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return store.requestCount("slow.html") == busy.size(); }, 30));
    load("help.html", 0.5);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder->ended() >= 1; }, 5));
    store.release("slow.html");
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0].kind, WebError::Kind::TimedOut);
    // The load timed out while waiting and never reached the store.
    EXPECT_EQ(store.requestCount("help.html"), 0u);
    // The released replies are let drain before the busy views and the store go away.
    RunLoop::main().settle(5);
}

TEST_F(WebViewTest, ANewLoadCancelsTheOneUnderWay) {
    store.fault("slow.html", Fault::hold());
    load("slow.html");
    load("help.html");
    ASSERT_TRUE(awaitEnded(2));
    store.release("slow.html");

    // The second load is asked about before the first one's failure is reported. No "start" is
    // logged for the held page.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ask other " + url("slow.html"),
                                                          "ask other " + url("help.html"), "fail",
                                                          "start", "finish"}));
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0].kind, WebError::Kind::Cancelled);
    EXPECT_EQ(webView->title(), "帮助中心");
}

TEST_F(WebViewTest, AViewGoneDuringItsLoadHearsNothing) {
    store.fault("slow.html", Fault::hold());
    load("slow.html");
    // The view is destroyed while its request is held.
    webView.reset();
    // The page answers only now; once nothing is in flight any reply has come and gone.
    store.release("slow.html");
    // settle returns true once nothing is left in flight; only the first ask is logged, no start,
    // finish or fail.
    ASSERT_TRUE(RunLoop::main().settle(5));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ask other " + url("slow.html")}));
}

TEST_F(WebViewTest, TheDelegateMayStartAnotherLoadWhenOneFinishes) {
    // Cleared first, so the finish of help.html does not tap the link again.
    recorder->onFinish = [this](WebView& view) {
        recorder->onFinish = nullptr;
        view.tapLink("help.html");
    };
    load("about.html");
    ASSERT_TRUE(awaitEnded(2));
    EXPECT_EQ(webView->title(), "帮助中心");
    EXPECT_EQ(recorder->errors.size(), 0u);
}

TEST_F(WebViewTest, AnHtmlStringShowsAsAPageWithoutBaseAddress) {
    // An empty base address is asked about as about:blank, and nothing is fetched from the store.
    webView->loadHTMLString("<p>奶粉 900g</p><p>适合 1-3 岁</p>", "");
    ASSERT_TRUE(awaitEnded());
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask other about:blank", "start", "finish"}));
    EXPECT_EQ(webView->text(), "奶粉 900g\n适合 1-3 岁");
    EXPECT_EQ(store.requestCount(), 0u);
}

// Longer than the reading takes (4 MB), shorter than the largest page kept.
TEST_F(WebViewTest, APageTooLongToReadWholeShowsItsStartUnderANote) {
    // 18 bytes each, so the expected line count below is the page byte limit divided by 18.
    const std::string paragraph = "<p>奶粉 900g</p>";
    std::string page = "<title>长页</title><p>长页开头</p>";
    while (page.size() < 5 * 1000 * 1000) page += paragraph;
    store.page("long.html", page);
    load("long.html");
    ASSERT_TRUE(awaitEnded(1, 30));
    ASSERT_EQ(recorder->errors.size(), 0u);
    const std::string& text = webView->text();
    EXPECT_EQ(text.substr(0, text.find("\n奶粉")), std::string(WebView::kLongPageNote) + "\n长页开头");
    EXPECT_EQ(webView->title(), "长页");
    // html() keeps the whole page even though the text stops at the limit.
    EXPECT_EQ(webView->html().size(), page.size());
    // A line for each paragraph of the page's first 4 MB.
    EXPECT_NEAR(static_cast<double>(std::count(text.begin(), text.end(), '\n')),
                static_cast<double>(HtmlLimits{}.maxPageBytes / paragraph.size()), 2);
}

// Nested past the parser's depth limit: the reader is told the page goes
// on, and a page also past 4 MB keeps its own note.
TEST_F(WebViewTest, APageAParserLimitStoppedShowsItsStartUnderANote) {
    std::string deep = "<p>深页开头</p>";
    // 600 divs is past the parser's depth limit, so the closing text is never read.
    for (int i = 0; i < 600; ++i) deep += "<div>";
    store.page("deep.html", deep + "看不到的结尾");
    std::string longPage = "<p>长页开头</p>" + deep.substr(deep.find("<div>"));
    while (longPage.size() < 5 * 1000 * 1000) longPage += "<p>奶粉 900g</p>";
    store.page("long-deep.html", longPage);

    load("deep.html");
    ASSERT_TRUE(awaitEnded());
    // A page stopped by depth gets kStoppedPageNote; the long page, stopped by size as well, gets
    // kLongPageNote instead.
    EXPECT_EQ(webView->text(), std::string(WebView::kStoppedPageNote) + "\n深页开头");
    load("long-deep.html");
    ASSERT_TRUE(awaitEnded(2, 30));
    EXPECT_EQ(webView->text(), std::string(WebView::kLongPageNote) + "\n长页开头");
    EXPECT_EQ(recorder->errors.size(), 0u);
}

// The reply's Content-Type names the page's charset.
TEST_F(WebViewTest, APageReadsInTheCharsetItsReplyNames) {
    // The GBK bytes read as Chinese only because the Content-Type names the charset.
    store.page("gbk.html", "<title>\xB0\xEF\xD6\xFA</title><p>\xC4\xCC\xB7\xDB</p>", "text/html; charset=GBK");
    load("gbk.html");
    ASSERT_TRUE(awaitEnded());
    EXPECT_EQ(webView->title(), "帮助");
    EXPECT_EQ(webView->text(), "奶粉");
}

TEST_F(WebViewTest, TheScrollViewCarriesTheIndicatorAndBounceSettings) {
    ASSERT_TRUE(webView->scrollView());
    // The scroll view is a subview of the web view.
    EXPECT_EQ(webView->scrollView()->superview(), webView);
    webView->scrollView()->setBounces(false);
    webView->scrollView()->setShowsVerticalScrollIndicator(false);
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    webView->layoutIfNeeded();
    // After layout the scroll view fills the view's frame, and its content height equals the
    // script answer for scrollHeight. The settings made before the load are kept.
    EXPECT_EQ(webView->scrollView()->frame(), Rect(0, 0, 320, 416));
    EXPECT_EQ(webView->scrollView()->contentSize().height, 76);
    EXPECT_FALSE(webView->scrollView()->bounces());
}

}  // namespace

TEST_F(WebViewTest, GoingBackAsksTheDelegateAndLoadsThePreviousPage) {
    store.page("orders.html", "<html><head><title>订单</title></head><body></body></html>");
    EXPECT_FALSE(webView->canGoBack());
    // With no history there is nothing to go back to, so nothing is asked.
    webView->goBack();  // nothing to go back to: nothing is asked
    EXPECT_TRUE(recorder->events.empty());

    load("about.html");
    ASSERT_TRUE(awaitEnded());
    webView->tapLink("help.html");
    ASSERT_TRUE(awaitEnded(2));
    webView->tapLink("orders.html");
    ASSERT_TRUE(awaitEnded(3));
    ASSERT_TRUE(webView->canGoBack());
    // Every loaded page is appended to the history in order.
    EXPECT_EQ(webView->backForwardList(),
              (std::vector<std::string>{url("about.html"), url("help.html"), url("orders.html")}));

    recorder->events.clear();
    webView->goBack();
    ASSERT_TRUE(awaitEnded());
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"ask backForward " + url("help.html"), "start", "finish"}));
    EXPECT_EQ(webView->title(), "帮助中心");
    // Going back moves the index to help.html and leaves orders.html ahead, so going forward is
    // possible.
    EXPECT_EQ(webView->backForwardIndex(), 1u);
    EXPECT_TRUE(webView->canGoForward());

    // A new page from the middle drops the pages ahead of it.
    webView->tapLink("about.html");
    // events was cleared before going back, so the back load counts as one and this tap as two.
    ASSERT_TRUE(awaitEnded(2));
    EXPECT_EQ(webView->backForwardList(),
              (std::vector<std::string>{url("about.html"), url("help.html"), url("about.html")}));
    EXPECT_FALSE(webView->canGoForward());
}

TEST_F(WebViewTest, ARefusedOrFailedStepBackStaysWhereItWas) {
    load("about.html");
    ASSERT_TRUE(awaitEnded());
    webView->tapLink("help.html");
    ASSERT_TRUE(awaitEnded(2));

    // Refuses only back and forward steps.
    recorder->decide = [](const URLRequest&, WebViewNavigationType type) {
        return type != WebViewNavigationType::BackForward;
    };
    webView->goBack();
    RunLoop::main().settle(5);
    EXPECT_EQ(webView->title(), "帮助中心");
    // A refused step leaves the title and index where they were.
    EXPECT_EQ(webView->backForwardIndex(), 1u);

    recorder->decide = nullptr;
    store.reset();  // a page of its own would answer before the fault
    store.fault("about.html", Fault::httpStatus(500));
    webView->goBack();
    // events was not cleared: two loads plus the failed back step make three; the refused step
    // logged no end.
    ASSERT_TRUE(awaitEnded(3));
    EXPECT_EQ(recorder->errors.size(), 1u);
    // The failed step leaves the index on help.html, with about.html still behind it.
    EXPECT_EQ(webView->backForwardIndex(), 1u);
    EXPECT_TRUE(webView->canGoBack());
}
