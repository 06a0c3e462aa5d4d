#include "app/WebPageViewController.h"

#include "platform/web/WebURL.h"

namespace {

double pageTimeout = 15;

// A page is always fetched afresh: a stale promotion or order status must
// never show from a cache, ours or a proxy's.
platform::URLRequest webPageRequest(const std::string& url) {
    return platform::URLRequest::requestWithURL(
        url, platform::URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData,
        webPageTimeout());
}

// Orange behind the page, no scroll indicators, no bouncing, scrolling locked
// to one direction at a time.
std::shared_ptr<platform::WebView> makePageWebView(const std::shared_ptr<platform::View>& root) {
    const auto frame = root->frame();
    auto webView = std::make_shared<platform::WebView>(
        platform::Rect(0, 0, frame.width(), frame.height() - 64));
    webView->setBackgroundColor(platform::Color::orange());
    const auto& scroll = webView->scrollView();
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setDirectionalLockEnabled(true);
    scroll->setBounces(false);
    return webView;
}

}  // namespace

double webPageTimeout() {
    return pageTimeout;
}

void setWebPageTimeout(double seconds) {
    pageTimeout = seconds;
}

void WebPageViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void WebPageViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpWebView();
}

void WebPageViewController::setupNav() {
    setupBackItem();
}

void WebPageViewController::setUpWebView() {
    webView = makePageWebView(view());
    webView->setDelegate(sharedAs<platform::WebViewDelegate>());
    // In the view before the load starts, so the loading overlay lies above the page.
    view()->addSubview(webView);
    const std::string address = pageAddress();
    // Addresses of other kinds than http or https come from outside input (a
    // push message, a scanned code) and are never opened: they count as a
    // failed load.
    if (!platform::isWebScheme(address)) {
        hideHud();
        showHint(kPageLoadFailedHint);
        return;
    }
    webView->loadRequest(webPageRequest(address));
}

bool WebPageViewController::shouldStartLoadWithRequest(platform::WebView&,
                                                       const platform::URLRequest& request,
                                                       platform::WebViewNavigationType) {
    hideHud();
    // Only web addresses are loaded, so only they get an overlay: a mail or
    // phone link would otherwise leave "加载中..." up for good.
    if (platform::isWebScheme(request.url)) showHudInView1(view(), kLoadingCaption);
    return true;
}

void WebPageViewController::webViewDidFinishLoad(platform::WebView&) {
    hideHud();
}

void WebPageViewController::turnOffTextSelection(platform::WebView& view) {
    view.stringByEvaluatingJavaScriptFromString(
        "document.documentElement.style.webkitUserSelect='none';");
    view.stringByEvaluatingJavaScriptFromString(
        "document.documentElement.style.webkitTouchCallout='none';");
}

void WebPageViewController::didFailLoadWithError(platform::WebView&,
                                                 const platform::WebError& error) {
    // A page replaced by a newer load reports itself cancelled; the newer load
    // owns the overlay and reports for itself, so that is no failure.
    if (error.kind == platform::WebError::Kind::Cancelled) return;
    hideHud();
    showHint(kPageLoadFailedHint);
}
