#include "app/AgreementViewController.h"

#include "app/WebPageLoad.h"

std::shared_ptr<AgreementViewController> AgreementViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<AgreementViewController>(new AgreementViewController());
    screen->url = url;
    return screen;
}

void AgreementViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void AgreementViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpWebView();
}

void AgreementViewController::setupNav() {
    setupBackItem();
}

void AgreementViewController::setUpWebView() {
    webView = makePageWebView(view());
    webView->setDelegate(sharedAs<platform::WebViewDelegate>());
    // In the view before the load starts, so the loading overlay lies above the page.
    view()->addSubview(webView);
    loadWebPage(*this, *webView, url);
}

bool AgreementViewController::shouldStartLoadWithRequest(platform::WebView&,
                                                         const platform::URLRequest& request,
                                                         platform::WebViewNavigationType) {
    pageLoadWillStart(*this, request);
    return true;
}

void AgreementViewController::webViewDidFinishLoad(platform::WebView&) {
    pageLoadFinished(*this);
}

void AgreementViewController::didFailLoadWithError(platform::WebView&,
                                                   const platform::WebError& error) {
    pageLoadFailed(*this, error);
}
