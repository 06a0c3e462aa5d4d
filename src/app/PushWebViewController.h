#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/web/WebView.h"

// The page a push message links to, titled "详情". It is presented in a
// navigation controller of its own over whatever was showing, so its back
// button closes that whole controller.
class PushWebViewController : public QV_ViewController, public platform::WebViewDelegate {
  public:
    static std::shared_ptr<PushWebViewController> create(const std::string& url);
    std::string className() const override { return "PushWebViewController"; }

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
    PushWebViewController() = default;
};
