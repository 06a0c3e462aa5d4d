/*
 * Registers console commands that play the part of the world outside the app: the system
 * delivering pushes and addresses, the Alipay, WeChat and share apps answering, the network probe,
 * the phone's other apps, the camera, and links tapped in a web page. Each handler reads its
 * arguments through CommandArgs, acts on a shared object and answers with ok() or fail(). A
 * malformed argument gives the running command's usage error. Several of the commands need a
 * launched app or a waiting request and fail without one.
 */
#include "platform/console/KitCommands.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/Camera.h"
#include "platform/kits/MetadataObject.h"
#include "platform/kits/ShareService.h"
#include "platform/kits/WeChatKit.h"
#include "platform/net/Reachability.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// A missing or invalid JSON argument has already printed the usage error here, so callers just
// return on nullopt.
std::optional<Json> jsonArgument(Console& c, CommandArgs& args) {
    auto value = args.json();
    if (!value) c.usageError();
    return value;
}

void push(Console& c, CommandArgs& args, bool fetch) {
    auto payload = jsonArgument(c, args);
    if (!payload) return;
    // The payload is parsed before the launch check, so bad JSON reports a usage error even before
    // launch.
    if (!Application::shared().delegate()) return c.fail("launch first");
    // The fetch form passes a completion that ignores the fetch result; the plain form uses the
    // handler without one.
    if (fetch) Application::shared().receiveRemoteNotification(*payload, [](BackgroundFetchResult) {});
    else Application::shared().receiveRemoteNotification(*payload);
    c.ok("push delivered");
}

void open(Console& c, CommandArgs& args) {
    const std::string url = args.rest();
    if (url.empty()) return c.usageError();
    if (!Application::shared().delegate()) return c.fail("launch first");
    // Whether the app takes the address or refuses it, the answer is ok, because a refusal is the
    // app's answer and not a failed command.
    const bool taken = Application::shared().openURLFromSystem(url);
    c.ok(taken ? "the app took the address" : "the app refused the address");
}

void alipayResult(Console& c, CommandArgs& args) {
    auto result = jsonArgument(c, args);
    if (!result) return;
    if (!AlipayKit::shared().answerPendingPayment(*result)) return c.fail("no Alipay payment is waiting");
    c.ok("Alipay answered");
}

void wechatResp(Console& c, CommandArgs& args) {
    auto kindName = args.word();
    auto code = args.integer();
    // Both the kind and the code are read before anything is checked, and anything after the code
    // is a usage error. The code is narrowed from long to int.
    if (!kindName || !code || !args.empty()) return c.usageError();
    auto kind = weChatRespKindNamed(*kindName);
    if (!kind) return c.fail("unknown response kind " + *kindName);
    if (!WeChatKit::shared().deliverResponse(*kind, static_cast<int>(*code)))
        return c.fail("no WeChat response delegate");
    c.ok("WeChat answered");
}

void shareResult(Console& c, CommandArgs& args) {
    auto name = args.word();
    if (!name || !args.empty()) return c.usageError();
    auto state = shareResponseStateNamed(*name);
    if (!state) return c.usageError();
    if (!ShareService::shared().answerPendingShare(*state)) return c.fail("no share is waiting");
    c.ok("share answered");
}

// The provider's app answers the open sign-in; a success hands over the
// account as {"uid", "nickname", "icon"}.
void signinResult(Console& c, CommandArgs& args) {
    auto name = args.word();
    if (!name) return c.usageError();
    auto state = shareResponseStateNamed(*name);
    // Begin names a share state, but a sign-in cannot end in it, so it is refused as a usage
    // error.
    if (!state || *state == ShareResponseState::Begin) return c.usageError();
    SocialUser user;
    if (*state == ShareResponseState::Success) {
        auto account = args.json();
        if (!account || !account->is_object()) return c.usageError();
        // Missing or null fields become empty text, and a value that is not a string keeps its
        // JSON form, so {"uid":42} gives the uid "42".
        auto text = [&account](const char* key) {
            auto it = account->find(key);
            if (it == account->end() || it->is_null()) return std::string();
            return it->is_string() ? it->get<std::string>() : it->dump();
        };
        user.uid = text("uid");
        user.nickname = text("nickname");
        user.icon = text("icon");
    } else if (!args.empty()) {
        return c.usageError();
    }
    if (!ShareService::shared().answerPendingSignIn(*state, user)) return c.fail("no sign-in is waiting");
    c.ok("sign-in answered");
}

// What the network probe answers: forced either way, or the real probe.
void network(Console& c, CommandArgs& args) {
    auto mode = args.word();
    if (!mode || !args.empty()) return c.usageError();
    if (*mode == "on") Reachability::setOverride(true);
    else if (*mode == "off") Reachability::setOverride(false);
    else if (*mode == "real") Reachability::setOverride(std::nullopt);
    else return c.usageError();
    c.ok("the network probe answers " + (*mode == "real" ? std::string("for real") : *mode));
}

// The topmost visible web view of the window.
std::shared_ptr<WebView> visibleWebView(const std::shared_ptr<View>& root) {
    // Hidden views and views with an alpha at or below zero cut off their subtree. Children are
    // searched from the last one, which is drawn on top, and before the view itself, so the web
    // view found is the deepest one in the topmost branch.
    if (!root || root->isHidden() || root->alpha() <= 0) return nullptr;
    const auto& children = root->subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto found = visibleWebView(*it)) return found;
    return std::dynamic_pointer_cast<WebView>(root);
}

// The phone's other apps, by the URL schemes they answer; none by default.
void installed(Console& c, CommandArgs& args) {
    std::set<std::string> schemes;
    while (auto scheme = args.word()) schemes.insert(*scheme);
    if (!args.empty()) return c.usageError();
    const std::size_t count = schemes.size();
    Application::shared().setInstalledSchemes(std::move(schemes));
    c.ok(count ? "apps installed for " + std::to_string(count) + " scheme(s)" : "no other apps installed");
}

// A screen as a person names it: its title, and its class to find it by.
std::string screenName(ViewController& screen) {
    const std::string& title = screen.navigationItem().title();
    // A screen with a title reads as the title followed by the class in brackets; one without a
    // title is named by its class alone.
    return title.empty() ? screen.className() : title + " (" + screen.className() + ")";
}

// A link the page does not load is often the app's to act on: it opens one
// of its own screens, asks something, shows a hint, offers to share or hands
// an address to another app. The answer says which, so a script reads what the tap did.
void link(Console& c, CommandArgs& args) {
    const std::string url = args.rest();
    if (url.empty()) return c.usageError();
    auto& driver = c.driver();
    auto web = visibleWebView(driver.window());
    if (!web) return c.fail("no web page is shown");
    // Everything a link can change is recorded before the tap and compared with the same things
    // after settling.
    const auto screenBefore = driver.ui().topViewController();
    const auto alertBefore = driver.ui().alert();
    const auto hintsBefore = visibleHints(driver.window());
    const std::size_t openedBefore = Application::shared().openedURLs().size();
    const bool sharingBefore = ShareService::shared().hasPendingShare();
    // A link the page loads itself ends here without checking for other effects; the console
    // settles after the command anyway.
    if (web->tapLink(url)) return c.ok("link followed");
    driver.settle();

    std::vector<std::string> happened;
    if (auto screen = driver.ui().topViewController(); screen && screen != screenBefore)
        happened.push_back("opened " + screenName(*screen));
    if (auto alert = driver.ui().alert(); alert && alert != alertBefore)
        happened.push_back("asks \"" + (alert->message().empty() ? alert->title() : alert->message()) + "\"");
    // A change in the visible hints counts only when some hint is still shown, and the last hint
    // in the list is the one named.
    if (auto hints = visibleHints(driver.window()); hints != hintsBefore && !hints.empty())
        happened.push_back("hint \"" + hints.back() + "\"");
    if (!sharingBefore && ShareService::shared().hasPendingShare()) happened.push_back("the share sheet opens");
    const auto& opened = Application::shared().openedURLs();
    // Only the addresses opened after the tap are listed: those past the count taken before it.
    for (std::size_t i = openedBefore; i < opened.size(); ++i) happened.push_back("the phone opens " + opened[i]);
    if (happened.empty()) return c.ok("the page did not follow the link and nothing else happened");
    std::string answer;
    // The findings are joined with "; " in a fixed order: screen, alert, hint, share sheet, then
    // opened addresses.
    for (const auto& what : happened) answer += (answer.empty() ? "" : "; ") + what;
    c.ok(answer);
}

void scan(Console& c, CommandArgs& args) {
    const std::string what = args.rest();
    if (what.empty()) return c.usageError();
    auto& camera = Camera::shared();
    // A "TEXT:" prefix skips reading an image: the text after the prefix's five characters is
    // shown to the camera as one QR code. Any other argument is an image file path, and the
    // command fails when no code is found in it.
    if (what.rfind("TEXT:", 0) == 0) {
        camera.presentText(MetadataObjectType::QRCode, what.substr(5));
        return c.ok("the camera sees a QR code");
    }
    auto codes = camera.presentImageFile(what);
    if (codes.empty()) return c.fail("no code found in " + what);
    c.ok("the camera sees " + std::to_string(codes.size()) + " code(s)");
}

}  // namespace

void addKitCommands(Console& console) {
    // push and push-fetch share one handler and differ only in whether a fetch completion is
    // passed along.
    console.add("push", "push JSON",
                "a remote notification arrives: the app's fetch handler takes it when the app "
                "has one, as on the phone, else the plain handler",
                [](Console& c, CommandArgs& a) { push(c, a, false); },
                R"(push {"aps":{"alert":"新品上架"}})");
    console.add("push-fetch", "push-fetch JSON", "a remote notification arrives (fetch handler)",
                [](Console& c, CommandArgs& a) { push(c, a, true); },
                R"(push-fetch {"aps":{"alert":"新品上架"}})");
    console.add("open", "open URL", "another app opens URL in this one", open,
                "open HLBB://home");
    console.add("alipay-result", "alipay-result JSON", "the Alipay app ends the waiting payment",
                alipayResult, R"(alipay-result {"resultStatus":"9000"})");
    console.add("wechat-resp", "wechat-resp payment|sendMessage|auth|other CODE",
                "the WeChat app answers", wechatResp, "wechat-resp payment 0");
    console.add("share-result", "share-result success|fail|cancel", "answers the share sheet",
                shareResult, "share-result success");
    console.add("signin-result", "signin-result success JSON|fail|cancel",
                "answers the open social sign-in; JSON {\"uid\",\"nickname\",\"icon\"}",
                signinResult, R"(signin-result success {"uid":"u1","nickname":"小禾","icon":""})");
    console.add("network", "network on|off|real",
                "forces the network probe's answer, or puts the real probe back", network,
                "network off");
    console.add("installed", "installed SCHEME...",
                "the phone has apps for these URL schemes (none by default)", installed,
                "installed mqq");
    console.add("link", "link URL", "taps a link in the web page on screen", link,
                "link https://example.com/");
    console.add("scan", "scan FILE | scan TEXT:...", "the camera sees a code", scan,
                "scan TEXT:https://example.com/");
}

}  // namespace platform
