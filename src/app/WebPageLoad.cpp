/*
 * Implements the web page helpers as free functions that take the screen as a parameter. They
 * touch only its loading overlay and failure hint. One file-level timeout is shared by every
 * request that webPageRequest builds.
 */
#include "app/WebPageLoad.h"

#include "foundation/QV_ViewController.h"
#include "platform/web/WebURL.h"

namespace {
// Read when each request is built, so a change through setWebPageTimeout applies only to requests
// made after it.
double pageTimeout = 15;
}  // namespace

double webPageTimeout() {
    return pageTimeout;
}

void setWebPageTimeout(double seconds) {
    pageTimeout = seconds;
}

platform::URLRequest webPageRequest(const std::string& url) {
    return platform::URLRequest::requestWithURL(
        url, platform::URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData,
        webPageTimeout());
}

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

void loadWebPage(QV_ViewController& screen, platform::WebView& webView, const std::string& url) {
    if (!platform::isWebScheme(url)) {
        // Clears any overlay still up before the hint shows, since no load will start to clear it.
        screen.hideHud();
        screen.showHint(kPageLoadFailedHint);
        return;
    }
    webView.loadRequest(webPageRequest(url));
}

void pageLoadWillStart(QV_ViewController& screen, const platform::URLRequest& request) {
    // Clears the previous overlay first, so a load of another kind leaves none behind.
    screen.hideHud();
    if (platform::isWebScheme(request.url)) screen.showHudInView1(screen.view(), kLoadingCaption);
}

void pageLoadFinished(QV_ViewController& screen) {
    screen.hideHud();
}

void pageLoadFailed(QV_ViewController& screen, const platform::WebError& error) {
    // A cancelled load returns before hideHud, so the newer load's overlay stays.
    if (error.kind == platform::WebError::Kind::Cancelled) return;
    screen.hideHud();
    screen.showHint(kPageLoadFailedHint);
}
