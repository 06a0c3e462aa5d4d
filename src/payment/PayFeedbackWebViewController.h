#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/WebPageViewController.h"
#include "platform/ui/Button.h"

// The shop's page about a payment's result ("付款详情"). It has no back item:
// the page steers through tapped links whose text after the last "WKPE" is
// "kind,…": 3 goes to the home tab, 2 opens the order ("2,x,ORDER_ID"), 1
// shares the page ("1,x,URL,TITLE,TEXT,PICTURE", title and text
// percent-escaped). A tapped link never navigates the page.
class PayFeedbackWebViewController : public WebPageViewController {
public:
    static std::shared_ptr<PayFeedbackWebViewController> create(const std::string& url);  // initWith:
    std::string className() const override { return "PayFeedbackWebViewController"; }

    std::string url;
    // An invisible 1-point strip at the bottom: the share sheet's anchor.
    std::shared_ptr<platform::Button> button;

    void viewDidLoad() override;
    void setupNav() override;
    void setUpButton();

    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;

    // Shares the page a kind-1 link describes, with its picture (fetched
    // from a web address) or else the app's icon.
    void share(const std::vector<std::string>& parts);

    // The link's parts: the text after the last "WKPE" (all of it when
    // there is none), split at ",".
    static std::vector<std::string> linkParts(const std::string& address);

protected:
    PayFeedbackWebViewController() = default;
    void showShareSheet(const std::vector<std::string>& parts, const platform::Image& image);
    std::string pageAddress() const override { return url; }
};
