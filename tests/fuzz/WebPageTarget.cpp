/*
 * Feeds fuzz bytes to a page screen: the first byte picks one of four screens, the second picks a
 * content type, and the rest becomes the body of every page the app loads. After a guest launch
 * the screen becomes the root of a new navigation controller and the run loop settles. Then two
 * script queries run and up to four links are tapped, each followed by a settle, before time
 * advances and the app's invariants are checked.
 */
#include <iterator>
#include <memory>

#include "app/AboutTLMRViewController.h"
#include "app/AgreementViewController.h"
#include "app/HomeWebViewController.h"
#include "app/PushWebViewController.h"
#include "foundation/ShopRequest.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace fuzz {

namespace {

std::shared_ptr<WebPageViewController> pageScreen(std::uint8_t which) {
    const std::string address = pageURL("fuzz/page.html");
    // Only the low two bits matter: a byte of 6 gives 2, the agreement screen. The last case takes
    // no address, so it loads whatever its own code asks for.
    switch (which % 4) {
        case 0:
            return HomeWebViewController::create(address);
        case 1:
            return PushWebViewController::create(address);
        case 2:
            return AgreementViewController::create(address);
        default:
            return AboutTLMRViewController::create();
    }
}

// Six entries, one of them empty, picked by byte % 6: a byte of 200 gives 2,
// "application/xhtml+xml".
constexpr const char* kContentTypes[] = {"text/html; charset=utf-8",   "text/plain",
                                         "application/xhtml+xml",      "",
                                         "text/html; charset=gb18030", "text/html; charset=big5"};
constexpr std::size_t kLinksTapped = 4;

}  // namespace

// A byte choosing the page screen and one the page's content type, then the
// page's body. Every page the screen loads gets that body; once it shows, the
// user taps its first links in turn (the app's WKPE links among them).
int webpageTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::uint8_t which = input.byte();
    const char* contentType = kContentTypes[input.byte() % std::size(kContentTypes)];

    auto& app = FuzzApp::shared();
    app.reset();
    // The answers are set before launch, so every page request sent during launch and the settles
    // after it gets the fuzzed body.
    app.answerPages(input.rest(), contentType);
    app.guest();
    app.launch();
    auto window = platform::Application::shared().keyWindow();
    if (!window) FuzzApp::fail("the app did not launch");
    auto screen = pageScreen(which);
    window->setRootViewController(platform::NavigationController::create(screen));
    app.settle();

    auto web = screen->webView;
    // A screen may not have built a web view; then nothing is queried or tapped.
    if (web) {
        (void)web->stringByEvaluatingJavaScriptFromString("document.title");
        (void)web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight");
        // The links are read once, so later taps use this first list even if an earlier tap
        // changed the page.
        const auto links = web->links();
        // Stops at whichever is fewer, the page's links or kLinksTapped: a page with two links
        // gets two taps.
        for (std::size_t i = 0; i < links.size() && i < kLinksTapped; ++i) {
            web->tapLink(links[i].href);
            // Each tap's navigation is let run to rest before the next one.
            app.settle();
        }
    }
    app.advance(3);
    app.checkInvariants();
    return 0;
}

}  // namespace fuzz
