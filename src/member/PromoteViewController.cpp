/*
 * Shows a shop web page for the signed-in member and turns a tapped link into an offer to copy
 * part of its address. create stores the path, and pageAddress appends the percent-encoded member
 * id to what pageURL builds from it. shouldStartLoadWithRequest intercepts every link click, cuts
 * its text with copiedText and asks before writing it to the pasteboard.
 */
#include "member/PromoteViewController.h"

#include "foundation/Session.h"
#include "platform/net/Params.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Pasteboard.h"

namespace {
constexpr std::string_view kMarker = "HLBB";
}  // namespace

std::shared_ptr<PromoteViewController> PromoteViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<PromoteViewController>(new PromoteViewController());
    screen->url = url;
    return screen;
}

std::string PromoteViewController::memberIdParameter() {
    return platform::Params::percentEncode(Session::userid().value_or("(null)"));
}

std::string PromoteViewController::pageAddress() const {
    return pageURL(url) + "&member_id=" + memberIdParameter();
}

std::string PromoteViewController::copiedText(const std::string& link) {
    // rfind finds the last marker, and at plus the marker's size skips the marker itself: for
    // "x/HLBB1HLBB23" the copied text is "23".
    const auto at = link.rfind(kMarker);
    return at == std::string::npos ? link : link.substr(at + kMarker.size());
}

bool PromoteViewController::shouldStartLoadWithRequest(platform::WebView& view, const platform::URLRequest& request,
                                                       platform::WebViewNavigationType type) {
    if (type != platform::WebViewNavigationType::LinkClicked) {
        return WebPageViewController::shouldStartLoadWithRequest(view, request, type);
    }
    const std::string text = copiedText(request.url);
    // The dialog holds the screen weakly, so an open dialog does not keep a closed screen alive;
    // the hud is hidden whichever button is pressed.
    std::weak_ptr<PromoteViewController> weak = sharedAs<PromoteViewController>();
    platform::AlertDialog::show("提示", "是否保存到剪切板？", std::string("否"), {"是"}, {},
                                [weak, text](platform::AlertDialog&, long buttonIndex) {
                                    // Only button index 1 writes the text to the pasteboard.
                                    if (buttonIndex == 1) platform::Pasteboard::generalPasteboard().setString(text);
                                    if (auto self = weak.lock()) self->hideHud();
                                });
    // Returning false keeps the web view on its page for every clicked link.
    return false;
}

void PromoteViewController::webViewDidFinishLoad(platform::WebView& view) {
    WebPageViewController::webViewDidFinishLoad(view);
    turnOffTextSelection(view);
}
