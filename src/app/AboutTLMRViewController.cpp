#include "app/AboutTLMRViewController.h"

#include "app/WebPageLoad.h"
#include "foundation/ShopRequest.h"

std::shared_ptr<AboutTLMRViewController> AboutTLMRViewController::create() {
    return std::shared_ptr<AboutTLMRViewController>(new AboutTLMRViewController());
}

void AboutTLMRViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void AboutTLMRViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpWebView();
}

void AboutTLMRViewController::setupNav() {
    setTitle("关于我们");
    setupBackItem();
}

void AboutTLMRViewController::setUpWebView() {
    webView = makePageWebView(view());
    webView->setDelegate(sharedAs<platform::WebViewDelegate>());
    // In the view before the load starts, so the loading overlay lies above the page.
    view()->addSubview(webView);
    loadWebPage(*this, *webView, pageURL(apiPath("login", "about_body")));
}

bool AboutTLMRViewController::shouldStartLoadWithRequest(platform::WebView&,
                                                         const platform::URLRequest& request,
                                                         platform::WebViewNavigationType) {
    pageLoadWillStart(*this, request);
    return true;
}

void AboutTLMRViewController::webViewDidFinishLoad(platform::WebView&) {
    pageLoadFinished(*this);
}

void AboutTLMRViewController::didFailLoadWithError(platform::WebView&,
                                                   const platform::WebError& error) {
    pageLoadFailed(*this, error);
}
