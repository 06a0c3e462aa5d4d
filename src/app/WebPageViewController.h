#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/web/WebView.h"

inline constexpr const char* kPageLoadFailedHint = "加载失败,请重试";

// Seconds a page may take before it counts as failed: 15 unless a test
// shortens it.
double webPageTimeout();
void setWebPageTimeout(double seconds);

// What the shop's web page screens share: a page that fills the screen above
// the bottom 64 points, fetched once when the screen's view loads, with the
// loading overlay while it loads and the failure hint when it does not. The
// screens differ in where their address comes from, their title, how their
// back button leaves and how they treat a tapped link.
class WebPageViewController : public QV_ViewController, public platform::WebViewDelegate {
  public:
    std::string className() const override { return "WebPageViewController"; }

    std::shared_ptr<platform::WebView> webView;

    void viewDidLoad() override;
    // The page hides the tab bar while it shows.
    void viewWillAppear(bool animated) override;
    // The standard back item; a screen with a fixed title sets it first.
    virtual void setupNav();
    void setUpWebView();

    // Every load is allowed, with the loading overlay for web addresses.
    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;
    void didFailLoadWithError(platform::WebView& view, const platform::WebError& error) override;

  protected:
    WebPageViewController() = default;

    // The address of the page, read once when the page is built.
    virtual std::string pageAddress() const = 0;
    // The shop's pages are not meant to be copied or long-pressed for a link menu.
    static void turnOffTextSelection(platform::WebView& view);
};
