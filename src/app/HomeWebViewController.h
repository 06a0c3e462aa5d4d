#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/WebPageViewController.h"

// A tapped link of the shop's pages that asks the app to act: "WKPE://"
// followed by fields separated by ",": the kind (1 go back, 2 open the goods
// list of a category) and, for kind 2, the category id.
struct WKPELink {
    int kind = 0;
    std::optional<std::string> categoryId;  // absent or empty: no id
};

// Reads the part after the last "WKPE://" of `address` (the whole address
// when the marker is missing); a kind that is no number reads as 0.
WKPELink parseWKPELink(const std::string& address);

// A page of the shop shown from the home tab, a message or an order's
// logistics. Its page may only act through WKPE links: no tapped link is ever
// opened inside it.
class HomeWebViewController : public WebPageViewController {
  public:
    static std::shared_ptr<HomeWebViewController> create(const std::string& url);
    std::string className() const override { return "HomeWebViewController"; }

    std::string url;

    bool shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& view) override;

  protected:
    HomeWebViewController() = default;
    std::string pageAddress() const override { return url; }

  private:
    void followLink(const WKPELink& link);
};
