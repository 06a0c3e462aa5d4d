#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/web/WebView.h"

// A page of any address with the title its opener gives: help, the
// registration agreement, after-sales, a scanned code. Its links open in place.
class AgreementViewController : public QV_ViewController, public platform::WebViewDelegate {
  public:
    static std::shared_ptr<AgreementViewController> create(const std::string& url);
    std::string className() const override { return "AgreementViewController"; }

    std::shared_ptr<platform::WebView> webView;
    std::string url;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpWebView();

    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;
    void didFailLoadWithError(platform::WebView& view, const platform::WebError& error) override;

  protected:
    AgreementViewController() = default;
};
