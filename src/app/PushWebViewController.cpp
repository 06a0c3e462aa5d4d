#include "app/PushWebViewController.h"

#include "app/WebPageLoad.h"

std::shared_ptr<PushWebViewController> PushWebViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<PushWebViewController>(new PushWebViewController());
    screen->url = url;
    // Shown in a presented navigation controller of its own: back dismisses it.
    screen->presentedModally = true;
    return screen;
}

void PushWebViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void PushWebViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpWebView();
}

void PushWebViewController::setupNav() {
    setTitle("详情");
    setupBackItem();
}

void PushWebViewController::setUpWebView() {
    webView = makePageWebView(view());
    webView->setDelegate(sharedAs<platform::WebViewDelegate>());
    // In the view before the load starts, so the loading overlay lies above the page.
    view()->addSubview(webView);
    loadWebPage(*this, *webView, url);
}

bool PushWebViewController::shouldStartLoadWithRequest(platform::WebView&,
                                                       const platform::URLRequest& request,
                                                       platform::WebViewNavigationType) {
    pageLoadWillStart(*this, request);
    return true;
}

void PushWebViewController::webViewDidFinishLoad(platform::WebView&) {
    pageLoadFinished(*this);
}

void PushWebViewController::didFailLoadWithError(platform::WebView&,
                                                 const platform::WebError& error) {
    pageLoadFailed(*this, error);
}
