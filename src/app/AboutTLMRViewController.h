#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/web/WebView.h"

// "关于我们": the store's own page about itself.
class AboutTLMRViewController : public QV_ViewController, public platform::WebViewDelegate {
  public:
    static std::shared_ptr<AboutTLMRViewController> create();
    std::string className() const override { return "AboutTLMRViewController"; }

    std::shared_ptr<platform::WebView> webView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpWebView();

    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;
    void didFailLoadWithError(platform::WebView& view, const platform::WebError& error) override;

  protected:
    AboutTLMRViewController() = default;
};
