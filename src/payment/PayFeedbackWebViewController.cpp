/*
 * Shows the payment result page and turns its tapped links into app actions instead of page loads.
 * shouldStartLoadWithRequest splits a link with linkParts and, going by its first part, returns to
 * the home tab, opens an order detail or starts a share. Sharing first loads the picture.
 * showShareSheet then builds the share parameters and anchors the sheet on the invisible bottom
 * button that viewDidLoad creates.
 */
#include "payment/PayFeedbackWebViewController.h"

#include "foundation/QV_UIAlertView.h"
#include "foundation/Value.h"
#include "orders/FXMyOrderDetailController.h"
#include "platform/kits/ShareService.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/UrlDecoding.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

std::shared_ptr<PayFeedbackWebViewController> PayFeedbackWebViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<PayFeedbackWebViewController>(new PayFeedbackWebViewController());
    screen->url = url;
    return screen;
}

void PayFeedbackWebViewController::viewDidLoad() {
    WebPageViewController::viewDidLoad();
    setUpButton();
}

void PayFeedbackWebViewController::setupNav() {
    navigationItem().setHidesBackButton(true);
    navigationItem().setTitle("付款详情");
}

void PayFeedbackWebViewController::setUpButton() {
    button = Button::create(ButtonType::System, {0, view()->frame().height() - 1, Screen::main().width(), 1});
    button->setBackgroundColor(Color::clear());
    view()->addSubview(button);
}

std::vector<std::string> PayFeedbackWebViewController::linkParts(const std::string& address) {
    static constexpr std::string_view kMarker = "WKPE";
    std::string_view piece = address;
    if (const auto at = piece.rfind(kMarker); at != std::string_view::npos) piece.remove_prefix(at + kMarker.size());
    std::vector<std::string> parts;
    while (true) {
        const auto comma = piece.find(',');
        parts.emplace_back(piece.substr(0, comma));
        if (comma == std::string_view::npos) break;
        piece.remove_prefix(comma + 1);
    }
    return parts;
}

bool PayFeedbackWebViewController::shouldStartLoadWithRequest(WebView& view, const URLRequest& request,
                                                              WebViewNavigationType type) {
    // The base class's answer is not used. Loads that are not tapped links, such as the first page
    // load, are allowed, and every tapped link is refused.
    WebPageViewController::shouldStartLoadWithRequest(view, request, type);
    if (type != WebViewNavigationType::LinkClicked) return true;

    const auto parts = linkParts(request.url);
    const int kind = intValueOf(parts[0]);
    auto nav = navigationController();
    // Each kind checks the parts it reads: kind 2 needs parts[2] and kind 1 reads up to parts[5].
    // A link with too few parts, or one of kind 3 or 2 with no navigation controller, does nothing
    // but is still refused.
    if (kind == 3 && nav) {
        if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
        nav->popToRootViewControllerAnimated(true);
    } else if (kind == 2 && nav && parts.size() > 2) {
        nav->pushViewController(FXMyOrderDetailController::create(parts[2], 2), true);
    } else if (kind == 1 && parts.size() > 5) {
        share(parts);
    }
    hideHud();
    return false;
}

void PayFeedbackWebViewController::webViewDidFinishLoad(WebView& view) {
    WebPageViewController::webViewDidFinishLoad(view);
    // The result page is not meant to be copied or long-pressed for a link menu.
    view.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitUserSelect='none';");
    view.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitTouchCallout='none';");
}

void PayFeedbackWebViewController::share(const std::vector<std::string>& parts) {
    // The sheet opens once the picture has come, or has not: then the app's icon.
    std::weak_ptr<PayFeedbackWebViewController> weak = sharedAs<PayFeedbackWebViewController>();
    // The weak pointer lets the screen close while the picture loads, and then no sheet appears.
    // The callback holds its own copy of parts, so it does not depend on the caller's vector.
    ImageLoader::shared().loadImage(parts[5], [weak, parts](const Image& picture) {
        if (auto self = weak.lock()) self->showShareSheet(parts, picture ? picture : Image::named("Icon"));
    });
}

void PayFeedbackWebViewController::showShareSheet(const std::vector<std::string>& parts, const Image& image) {
    const std::string text = percentDecode(parts[4]);
    const std::string title = percentDecode(parts[3]);
    // The link is passed on exactly as it appears in the address; only the title and the text are
    // percent-decoded.
    const std::string& link = parts[2];

    ShareParams params;
    params.setupShareParams(text, {image}, link, title, ShareContentType::Auto);
    params.setupQQParams(text, title, link, image, Image(), ShareContentType::WebPage, SharePlatform::QZone);
    auto sheet = ShareService::shared().showShareActionSheet(
        button, {}, params,
        [](ShareResponseState state, int, const std::optional<ShareError>& error, bool) {
            if (state == ShareResponseState::Success) {
                QV_UIAlertView::showMessage("", "分享成功", "确定", std::nullopt);
            } else if (state == ShareResponseState::Fail) {
                QV_UIAlertView::showMessage(error ? error->description : "", "分享失败", "确定", std::nullopt);
            }
        });
    // Weibo is added to the sheet's direct-share platforms only when a sheet was returned.
    if (sheet) sheet->directSharePlatforms.push_back(SharePlatform::SinaWeibo);
}
