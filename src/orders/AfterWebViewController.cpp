#include "orders/AfterWebViewController.h"

#include "foundation/AppSettings.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "platform/net/Params.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

std::shared_ptr<AfterWebViewController> AfterWebViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<AfterWebViewController>(new AfterWebViewController());
    screen->url = url;
    return screen;
}

std::string AfterWebViewController::memberOrdersURL(const std::string& memberId) {
    return pageURL("api/index.php?act=order&op=orders&member_id=") +
           Params::percentEncode(memberId);
}

std::string AfterWebViewController::memberOrdersURL() {
    return memberOrdersURL(Session::userid().value_or("0"));
}

void AfterWebViewController::setupNav() {
    navigationItem().setTitle("售后");
    setupBackItem();
}

bool AfterWebViewController::shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                                        WebViewNavigationType) {
    hideHud();
    showHudInView(view(), kLoadingCaption);
    if (request.url.find(ServerBaseURL()) != std::string::npos) seletedURL = request.url;
    return true;
}

void AfterWebViewController::leftBtnDidClick() {
    // Without a page to go back to the member leaves too: a start page that
    // redirects is never requested again under `url`, and would keep the
    // member here with the tab bar hidden.
    if (url == seletedURL || !webView || !webView->canGoBack()) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    webView->goBack();
}
