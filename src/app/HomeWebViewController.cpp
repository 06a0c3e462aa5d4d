/*
 * Shows a shop web page that can act on the app only through WKPE links.
 * shouldStartLoadWithRequest passes every load other than a link click to the base class. A tapped
 * link is parsed by parseWKPELink, carried out by followLink and then refused, so the page never
 * navigates. After each load finishes, text selection is turned off.
 */
#include "app/HomeWebViewController.h"

#include "catalogue/GoodsFirstListVo.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "foundation/Value.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr std::string_view kMarker = "WKPE://";
}  // namespace

WKPELink parseWKPELink(const std::string& address) {
    std::string_view piece = address;
    if (const auto at = piece.rfind(kMarker); at != std::string_view::npos) {
        piece.remove_prefix(at + kMarker.size());
    }
    WKPELink link;
    const auto comma = piece.find(',');
    link.kind = intValueOf(piece.substr(0, comma));
    if (comma != std::string_view::npos) {
        const auto rest = piece.substr(comma + 1);
        // The id ends at the next comma: "2,15,x" gives "15", while "2," or "2,,x" leaves no id.
        const auto id = rest.substr(0, rest.find(','));
        if (!id.empty()) link.categoryId = std::string(id);
    }
    return link;
}

std::shared_ptr<HomeWebViewController> HomeWebViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<HomeWebViewController>(new HomeWebViewController());
    screen->url = url;
    return screen;
}

bool HomeWebViewController::shouldStartLoadWithRequest(platform::WebView& view,
                                                       const platform::URLRequest& request,
                                                       platform::WebViewNavigationType type) {
    if (type != platform::WebViewNavigationType::LinkClicked) {
        return WebPageViewController::shouldStartLoadWithRequest(view, request, type);
    }
    hideHud();
    followLink(parseWKPELink(request.url));
    // Returning false keeps the current page whatever the link was.
    return false;
}

void HomeWebViewController::followLink(const WKPELink& link) {
    auto nav = navigationController();
    if (!nav) return;
    // A kind-2 link without an id, or any kind other than 1 or 2, does nothing.
    if (link.kind == 1) {
        nav->popViewControllerAnimated(true);
    } else if (link.kind == 2 && link.categoryId) {
        auto category = GoodsFirstListVo::create();
        category->listID = *link.categoryId;
        category->backType = "3";
        nav->pushViewController(GoodsSecondListViewController::create(category, 1), true);
    }
}

void HomeWebViewController::webViewDidFinishLoad(platform::WebView& view) {
    WebPageViewController::webViewDidFinishLoad(view);
    turnOffTextSelection(view);
}
