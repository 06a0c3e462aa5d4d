#pragma once

#include <memory>
#include <string>

#include "app/WebPageViewController.h"

// One of the shop's invitation pages for the signed-in member (the
// invitation code, the invitation record), with the title its opener gives.
// A tapped link never leaves the page: the text after its last "HLBB" is
// offered for the pasteboard instead.
class PromoteViewController : public WebPageViewController {
public:
    // `url`: the page's path below the server's base address.
    static std::shared_ptr<PromoteViewController> create(const std::string& url);
    std::string className() const override { return "PromoteViewController"; }

    std::string url;

    // The stored member id as a query value of the shop's pages: an id with
    // "&" or "#" must not add parameters to the address.
    static std::string memberIdParameter();

    // The text a tapped link offers: what follows its last "HLBB", the whole
    // address when it holds none; copied as written, still percent-encoded.
    static std::string copiedText(const std::string& link);

    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;

protected:
    PromoteViewController() = default;
    // The page with the member's id appended.
    std::string pageAddress() const override;
};
