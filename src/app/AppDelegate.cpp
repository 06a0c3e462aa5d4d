#include "app/AppDelegate.h"

#include "account/LoginViewController.h"
#include "app/AppImages.h"
#include "app/AppNavigation.h"
#include "app/GuideViewController.h"
#include "app/MainViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "foundation/Value.h"
#include "platform/core/Uuid.h"
#include "platform/kits/PushService.h"
#include "platform/ui/Screen.h"

using platform::Application;

namespace {
constexpr const char* kRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// The download address is opened only as a web address.
bool isWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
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
}

void AppDelegate::setupShareService() {}

void AppDelegate::openAdvertisedTarget(const Json&) {}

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

void AppDelegate::registerRemoteNotificationsByPreference() {
    if (Session::isMessageRemind()) Application::shared().registerForRemoteNotifications();
    else Application::shared().unregisterForRemoteNotifications();
}

void AppDelegate::noLogin() {
    if (window_) window_->setRootViewController(platform::NavigationController::create(LoginViewController::create(1)));
}

void AppDelegate::loginHomePage() {
    if (!viewController_) viewController_ = MainViewController::create();
    if (window_) window_->setRootViewController(viewController_);
}

void AppDelegate::loginAdvertising(const Json& advert) {
    registerRemoteNotificationsByPreference();
    const Json copy = advert;
    if (!viewController_) viewController_ = MainViewController::create();
    if (window_) window_->setRootViewController(viewController_);
    openAdvertisedTarget(copy);
}

void AppDelegate::refuseAutomaticSignIn() {
    Session::signOut();
    noLogin();
}

void AppDelegate::determineLoginStatus() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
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
                registerRemoteNotificationsByPreference();
                const Json* data = Envelope::listData(reply);
                // A success without a member record is no sign-in at all:
                // otherwise the launch screen would stay, or "(null)" would
                // become the member id.
                if (QV_CommonTool::isEmptyDictionary(data) || !data->is_object() ||
                    QV_CommonTool::isEmpty(valueAt(*data, "userid"))) {
                    self->refuseAutomaticSignIn();
                    return;
                }
                Session::signIn(*data, textAt(*data, "userid"));
                self->loginHomePage();
            },
            [weak](const platform::HttpError&) {
                if (auto self = weak.lock()) self->refuseAutomaticSignIn();
            });
}

void AppDelegate::versionUpdate() {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    ShopRequest::bareApi("index", "app_version")
        .set("app_type", "ios")
        .set("app_version", Application::shared().shortVersionString())
        .send(
            [weak](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                const Json* data = Envelope::listData(reply);
                const long upgrade = integerValue(valueAt(data, "upgrade"));
                const std::string url = textOf(valueAt(data, "ios_app_url"));
                auto open = [url] {
                    if (isWebAddress(url)) Application::shared().openURL(url);
                };
                if (upgrade == 1) {
                    auto alert = QV_UIAlertView::showMessage("", "更新提示", std::nullopt, std::string("立即更新"));
                    alert->clickBlock = [weak, open](QV_UIAlertView&, long) {
                        open();
                        if (auto self = weak.lock()) self->versionUpdate();
                    };
                } else if (upgrade == 2) {
                    auto alert = QV_UIAlertView::showMessage("", "更新提示", std::string("稍后再说"),
                                                             std::string("立即更新"));
                    alert->clickBlock = [open](QV_UIAlertView&, long index) {
                        if (index == 1) open();
                    };
                }
            },
            nullptr);
}
