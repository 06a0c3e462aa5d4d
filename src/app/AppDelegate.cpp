/*
 * Starts the client and routes what reaches it from outside. Launch stores a device id, sets up
 * push and sharing, builds the window, picks its first root, keeps any launch push payload in dic
 * and asks for a newer version. Push payloads open on MainViewController through jumpAPP or jumpH5
 * when it is the window's root; otherwise they wait in dic until loginHomePage. Incoming URLs go
 * to Alipay or WeChat by Session::payStyle, and payment results are posted as notifications from
 * the main loop. Sign-in and log-out swap the root, while viewController_ keeps one tab bar across
 * them.
 */
#include "app/AppDelegate.h"

#include "account/LoginViewController.h"
#include "app/AppImages.h"
#include "app/AppNavigation.h"
#include "app/GuideViewController.h"
#include "app/MainViewController.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "foundation/Value.h"
#include "foundation/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Uuid.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/PushService.h"
#include "platform/kits/ShareService.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/web/WebURL.h"

using platform::Application;

namespace {
// Launch-options key under which the payload of the push that opened the app arrives; step 10
// reads it.
constexpr const char* kRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// Payment results reach their observers from the main loop.
void postLater(const char* name) {
    // The name is copied into the closure, so the posted task does not depend on the caller's
    // pointer when it runs later.
    std::string n = name;
    platform::RunLoop::main().post([n] { platform::NotificationCenter::defaultCenter().post(n); });
}
}  // namespace

// Built with new because the constructor is protected and std::make_shared cannot reach it; the
// shared ownership is what weak_from_this and shared_from_this below need.
std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    // Also null when the application's delegate is not an AppDelegate, since the cast then fails.
    return std::dynamic_pointer_cast<AppDelegate>(Application::shared().delegate());
}

std::string AppDelegate::uuid() { return platform::Uuid::make(); }

bool AppDelegate::didFinishLaunchingWithOptions(Application&, const Json& options) {
    declareAppImages();
    // 1. A fresh device identifier for this launch.
    Session::storeDevice(uuid());
    // 2.
    dic = Json::object();
    // 3-5. Push, share and WeChat set-up.
    setupPushService(options);
    setupShareService();
    // 6.
    const auto& screen = platform::Screen::main();
    window_ = std::make_shared<platform::Window>(platform::Rect(0, 0, screen.width(), screen.height()));
    window_->setBackgroundColor(platform::Color::white());
    // 7.
    chooseFirstScreen();
    // 8.
    applyNavigationBarLook();
    // 9.
    window_->makeKeyAndVisible();
    // 10.
    if (options.is_object()) {
        auto it = options.find(kRemoteNotificationKey);
        // Only an object replaces dic; a missing or non-object entry leaves the empty object from
        // step 2, which loginHomePage skips.
        if (it != options.end() && it->is_object()) dic = *it;
    }
    // 11.
    versionUpdate();
    return true;
}

void AppDelegate::setupPushService(const Json& launchOptions) {
    auto& push = platform::PushService::shared();
    push.registerForRemoteNotificationTypes(7, nullptr);
    push.setupWithOption(launchOptions);
    // The observer captures a weak pointer, so it never keeps the delegate alive and does nothing
    // once the delegate is gone; customMessages_ holds the observation.
    customMessages_ = platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::PushService::kNetworkDidReceiveMessageNotification,
        [weak = weak_from_this()](const platform::Notification& note) {
            if (auto self = weak.lock()) self->networkDidReceiveMessage(note);
        });
}

void AppDelegate::networkDidReceiveMessage(const platform::Notification& notification) {
    // logDic gives nullopt for an empty or non-object userInfo, which is logged as "(null)".
    platform::Log::info("匿名:userInfo:" + logDic(notification.userInfo).value_or("(null)"));
}

void AppDelegate::setupShareService() {
    namespace platforms = platform::SharePlatform;
    const auto& settings = AppSettings::shared();
    // Missing settings fall back to empty strings. The first callback connects each platform's kit
    // and the second fills in its keys; both ignore platform codes other than the three listed.
    platform::ShareService::shared().registerApp(
        settings.string("ShareAppKey", ""), {platforms::WeChat, platforms::QQ, platforms::SinaWeibo},
        [](int platformCode) {
            auto& service = platform::ShareService::shared();
            if (platformCode == platforms::WeChat) service.connectPlatformKit(platformCode, "WeChat");
            else if (platformCode == platforms::QQ) service.connectPlatformKit(platformCode, "QQ+TencentOAuth");
            else if (platformCode == platforms::SinaWeibo) service.connectPlatformKit(platformCode, "Weibo");
        },
        [&settings](int platformCode, platform::SharePlatformConfig& config) {
            using platform::ShareAuthType;
            if (platformCode == platforms::WeChat)
                config.setupWeChat(settings.string("WeChatAppId", ""), settings.string("WeChatAppSecret", ""));
            else if (platformCode == platforms::QQ)
                config.setupQQ(settings.string("QQAppId", ""), settings.string("QQAppKey", ""), ShareAuthType::Both);
            else if (platformCode == platforms::SinaWeibo)
                config.setupSinaWeibo(settings.string("SinaWeiboAppKey", ""),
                                      settings.string("SinaWeiboAppSecret", ""),
                                      settings.string("SinaWeiboRedirectURI", ""), ShareAuthType::Both);
        });
    // The WeChat kit is registered apart from sharing, with the same app id; handleIncomingURL's
    // WeChat branch and onResp go through this kit.
    platform::WeChatKit::shared().registerApp(settings.string("WeChatAppId", ""), "helanbaobei");
}



// Exactly one of three roots: the guide when Session::isFirstLoad() is false, the log-in screen
// when signed out, and otherwise a buffer screen while determineLoginStatus's reply decides
// between loginHomePage and the log-in screen.
void AppDelegate::chooseFirstScreen() {
    if (!Session::isFirstLoad()) {
        window_->setRootViewController(GuideViewController::create());
    } else if (Session::isSignedOut()) {
        noLogin();
    } else {
        determineLoginStatus();
        window_->setRootViewController(BufferViewController::create());
    }
}

void AppDelegate::applicationWillResignActive(Application& application) { application.setApplicationIconBadgeNumber(0); }

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::string& token) {
    platform::PushService::shared().registerDeviceToken(token);
}

// Static, so the sign-in reply and loginAdvertising can call it without an instance; it registers
// or unregisters each time it runs.
void AppDelegate::registerRemoteNotificationsByPreference() {
    if (Session::isMessageRemind()) Application::shared().registerForRemoteNotifications();
    else Application::shared().unregisterForRemoteNotifications();
}

void AppDelegate::noLogin() {
    // Does nothing before the window exists. The log-in screen gets argument 1 here and 2 from
    // logOut.
    if (window_) window_->setRootViewController(platform::NavigationController::create(LoginViewController::create(1)));
}

void AppDelegate::showKeptTabBar() {
    // Made only once: later calls reuse the same controller, so its tabs and stacks survive swaps
    // of the root.
    if (!viewController_) viewController_ = MainViewController::create();
    if (window_) window_->setRootViewController(viewController_);
}

void AppDelegate::showTabBarAfterSignIn(bool newTabBar) {
    // With false, the kept tab bar is shown and QV_CallMethod::refreshInterface runs. With true, a
    // fresh controller replaces the kept one, so any earlier tab state is dropped.
    if (!newTabBar) {
        showKeptTabBar();
        QV_CallMethod::refreshInterface();
        return;
    }
    viewController_ = MainViewController::create();
    if (window_) window_->setRootViewController(viewController_);
}

void AppDelegate::loginHomePage() {
    showKeptTabBar();
    // The pending payload opens now, and stays stored.
    if (dic.is_object() && !dic.empty()) notifications(dic);
}

std::shared_ptr<MainViewController> AppDelegate::rootTabBar() const {
    // Null when there is no window or when the root is not a MainViewController.
    return window_ ? std::dynamic_pointer_cast<MainViewController>(window_->rootViewController()) : nullptr;
}

void AppDelegate::notifications(const Json& payload) {
    auto tabs = rootTabBar();
    if (!tabs) return;
    // A type of 1 goes to jumpAPP and 2 to jumpH5; any other type is ignored.
    const long type = integerValue(valueAt(payload, "type"));
    if (type == 1) tabs->jumpAPP(payload);
    else if (type == 2) tabs->jumpH5(payload);
}

std::optional<std::string> AppDelegate::logDic(const Json& payload) {
    // Compact, with no indent: {"type":1} gives the one line {"type":1}. Invalid UTF-8 bytes
    // become U+FFFD instead of throwing.
    if (!payload.is_object() || payload.empty()) return std::nullopt;
    // As JSON with its characters as they are: the platform's description
    // would escape every Chinese character and grow with the square of the
    // payload's depth.
    return payload.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Unlike notifications, this keeps in dic a payload that cannot open now. Types other than 1 and 2
// are dropped before that and leave dic as it was.
void AppDelegate::routePush(const Json& payload) {
    const long type = integerValue(valueAt(payload, "type"));
    if (type != 1 && type != 2) return;
    auto tabs = rootTabBar();
    if (!tabs) {
        dic = payload;  // waits for the tab bar; a newer payload replaces it
        return;
    }
    if (type == 1) tabs->jumpAPP(payload);
    else tabs->jumpH5(payload);
}

void AppDelegate::didReceiveRemoteNotification(Application&, const Json& userInfo) {
    platform::PushService::shared().handleRemoteNotification(userInfo);
    platform::Log::info("收到iOS7以下通知:" + logDic(userInfo).value_or("(null)"));
    routePush(userInfo);
}

void AppDelegate::didReceiveRemoteNotification(Application&, const Json& userInfo,
                                               std::function<void(platform::BackgroundFetchResult)> completion) {
    platform::PushService::shared().handleRemoteNotification(userInfo);
    // The completion is called with NewData before the payload is routed, whatever the payload
    // holds.
    if (completion) completion(platform::BackgroundFetchResult::NewData);
    platform::Log::info("收到iOS7以上通知:" + logDic(userInfo).value_or("(null)"));
    routePush(userInfo);
}

bool AppDelegate::handleIncomingURL(const std::string& url) {
    const auto colon = url.find(':');
    if (colon != std::string::npos && url.substr(0, colon) == "HLBB") return true;
    const auto style = Session::payStyle();
    // The stored pay style picks the handler. With neither "ali" nor "wechat", including no style
    // at all, the URL is accepted unhandled.
    if (style == std::optional<std::string>("ali")) {
        platform::AlipayKit::shared().processOrderWithPaymentResult(url, [](const Json& result) {
            // A resultStatus of "9000" posts aliPaySuccess; any other value posts aliPayFailure.
            postLater(textOf(valueAt(result, "resultStatus")) == "9000" ? "aliPaySuccess" : "aliPayFailure");
        });
        return true;
    }
    if (style == std::optional<std::string>("wechat")) {
        // This delegate is passed as the WeChat API delegate, so the kit's answer comes back
        // through onResp. shared_from_this needs the shared ownership that create gives.
        return platform::WeChatKit::shared().handleOpenURL(url, shared_from_this());
    }
    return true;
}

bool AppDelegate::handleOpenURL(Application&, const std::string& url) { return handleIncomingURL(url); }

bool AppDelegate::openURL(Application&, const std::string& url, const std::string&, const Json&) {
    return handleIncomingURL(url);
}

bool AppDelegate::openURL(Application&, const std::string& url, const Json&) { return handleIncomingURL(url); }

void AppDelegate::onResp(const platform::WeChatResp& resp) {
    // Responses other than payments are ignored. An errCode of 0 posts wechatPaySuccess; any other
    // code posts wechatPayFailure.
    if (resp.kind != platform::WeChatResp::Kind::Payment) return;
    postLater(resp.errCode == 0 ? "wechatPaySuccess" : "wechatPayFailure");
}

void AppDelegate::loginAdvertising(const Json& advert) {
    registerRemoteNotificationsByPreference();
    // The advert is read from a copy taken before the root changes, so its fields stay available
    // whatever held the original.
    const Json copy = advert;
    showKeptTabBar();
    // Adverts use "jumpType", not the push payload's "type"; viewController_ was set by
    // showKeptTabBar just above.
    const long jumpType = integerValue(valueAt(copy, "jumpType"));
    if (jumpType == 1) viewController_->jumpAPP(copy);
    else if (jumpType == 2) viewController_->jumpH5(copy);
}

void AppDelegate::logOut(platform::ViewController& from) {
    // The last step replaces the window's root, which may hold the screen.
    auto keep = from.shared_from_this();
    platform::PushService::shared().setTags({}, "");
    platform::Application::shared().unregisterForRemoteNotifications();
    // The cart record is zeroed before the refresh, so the badge and totals read it as empty.
    Session::writeCartTotals("0", "0.00");
    QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
    Session::setUserid("0");
    // The home tab and the tab's root screen are restored first, so the kept tab bar shows them
    // when a later sign-in brings it back.
    if (auto tabs = from.tabBarController()) tabs->setSelectedIndex(0);
    if (auto nav = from.navigationController()) nav->popToRootViewControllerAnimated(true);
    // addNavigationController also reapplies the navigation bar look.
    window_->setRootViewController(addNavigationController(LoginViewController::create(2)));
}

void AppDelegate::refuseAutomaticSignIn() {
    Session::signOut();
    noLogin();
}

void AppDelegate::determineLoginStatus() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Sends the stored member id. Every failure path (an error envelope, no member record, an HTTP
    // error) ends in refuseAutomaticSignIn, and if the delegate is already gone the reply does
    // nothing.
    ShopRequest::bareApi("login", "aotu_login")
        .set("userid", Session::userid())
        .send(
            [weak](const Json& reply) {
                auto self = weak.lock();
                if (!self) return;
                if (!Envelope::isSuccess(reply)) {
                    self->refuseAutomaticSignIn();
                    return;
                }
                // Remote notifications follow the preference as soon as the envelope succeeds,
                // before the member record is checked.
                registerRemoteNotificationsByPreference();
                // A success without a member record is no sign-in at all:
                // otherwise the launch screen would stay.
                const Json* data = Session::signInRecord(reply);
                if (!data) {
                    self->refuseAutomaticSignIn();
                    return;
                }
                // The member id comes from the returned record, not from the one sent.
                Session::signIn(*data, textAt(*data, "userid"));
                self->loginHomePage();
            },
            [weak](const platform::HttpError&) {
                if (auto self = weak.lock()) self->refuseAutomaticSignIn();
            });
}

void AppDelegate::versionUpdate() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // Sends "ios" and the app's short version string. A failed envelope shows nothing, and no
    // error callback is given.
    ShopRequest::bareApi("index", "app_version")
        .set("app_type", "ios")
        .set("app_version", Application::shared().shortVersionString())
        .send(
            [weak](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                const Json* data = Envelope::listData(reply);
                // An upgrade of 1 shows an alert with only the update button and 2 adds a later
                // button; any other value shows no alert.
                const long upgrade = integerValue(valueAt(data, "upgrade"));
                // Blanks or a line break around the address are the reply's
                // formatting, not part of it: checked as given, a leading one
                // would refuse the download for ever under a forced update.
                const std::string url =
                    platform::trimWhitespaceAndNewlines(textOf(valueAt(data, "ios_app_url")));
                auto open = [url] {
                    // The new version is a web page or the app store's page
                    // for the shop; a script or a file on the phone is no
                    // download address, whatever the reply says.
                    if (platform::isWebScheme(url) || platform::isAppStoreScheme(url))
                        Application::shared().openURL(url);
                };
                if (upgrade == 1) {
                    auto alert = QV_UIAlertView::showMessage("", "更新提示", std::nullopt, std::string("立即更新"));
                    // The single button opens the address and then asks again, so the alert comes
                    // back as long as the server still answers 1.
                    alert->clickBlock = [weak, open](QV_UIAlertView&, long) {
                        open();
                        if (auto self = weak.lock()) self->versionUpdate();
                    };
                } else if (upgrade == 2) {
                    auto alert = QV_UIAlertView::showMessage("", "更新提示", std::string("稍后再说"),
                                                             std::string("立即更新"));
                    alert->clickBlock = [open](QV_UIAlertView&, long index) {
                        // Only index 1 opens the address; any other index does nothing here.
                        if (index == 1) open();
                    };
                }
            },
            nullptr);
}
