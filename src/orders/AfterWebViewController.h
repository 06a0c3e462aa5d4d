#pragma once

#include <memory>
#include <string>

#include "app/WebPageViewController.h"

// "售后": the store's web page of the member's orders, where refunds and
// after-sales service are asked for. Back walks the site's pages the member
// opened and leaves once the start page is shown again.
class AfterWebViewController : public WebPageViewController {
  public:
    static std::shared_ptr<AfterWebViewController> create(const std::string& url);  // initWith:
    std::string className() const override { return "AfterWebViewController"; }

    // The member's orders page of the store's site, the member id
    // percent-encoded: it is the session's text, put into an address.
    static std::string memberOrdersURL(const std::string& memberId);
    // The same for the signed-in member of the session.
    static std::string memberOrdersURL();

    // The start address, never changed.
    std::string url;
    // The latest page request on the store's site ("" before the first).
    std::string seletedURL;

    void setupNav() override;
    void leftBtnDidClick() override;

    // Every request shows the self-hiding overlay and is allowed.
    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;

  protected:
    AfterWebViewController() = default;
    std::string pageAddress() const override { return url; }
};
