#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/NotificationCenter.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

class MainViewController;

// The application delegate: starts the client, owns the window and the
// tab-bar controller that stays the root while a member is signed in.
class AppDelegate : public platform::ApplicationDelegate,
                    public platform::WeChatApiDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<AppDelegate> create();
    // The running application's delegate, or null before launch.
    static std::shared_ptr<AppDelegate> shared();

    bool didFinishLaunchingWithOptions(platform::Application& application, const Json& options) override;
    void applicationWillResignActive(platform::Application& application) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                          const std::string& token) override;

    // Push messages (the payload opens its screen, or waits for the tab bar).
    void didReceiveRemoteNotification(platform::Application& application, const Json& userInfo) override;
    void didReceiveRemoteNotification(platform::Application& application, const Json& userInfo,
                                      std::function<void(platform::BackgroundFetchResult)> completion) override;
    // Incoming URLs: the app's own scheme, or a payment app coming back.
    bool handleOpenURL(platform::Application& application, const std::string& url) override;
    bool openURL(platform::Application& application, const std::string& url, const std::string& sourceApplication,
                 const Json& annotation) override;
    bool openURL(platform::Application& application, const std::string& url, const Json& options) override;
    // The WeChat kit's response.
    void onResp(const platform::WeChatResp& resp) override;

    std::shared_ptr<platform::Window> window() override { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }

    const std::shared_ptr<MainViewController>& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<MainViewController> controller) { viewController_ = std::move(controller); }

    // The pending push payload, waiting for the tab-bar controller.
    Json dic = Json::object();
    long scene = 0;

    static std::string uuid();
    // The automatic sign-in of a stored member.
    void determineLoginStatus();
    // The log-in screen as the root.
    void noLogin();
    // The kept tab-bar controller as the root, with the pending payload.
    void loginHomePage();
    // The tab bar after a sign-in on the log-in screen or a registration: a
    // new one when the log-in screen was the app's first screen, else the
    // kept one (made when there is none) with home and discover reloaded.
    void showTabBarAfterSignIn(bool newTabBar);
    // The member's log-out on the client, from a screen of the member tab:
    // no push tags or alias, no remote notifications, an empty cart record
    // and badge, member id "0", the home tab, the tab's stack back to its
    // root and the log-in screen as the window's root.
    void logOut(platform::ViewController& from);
    // Remote notifications follow the member's choice.
    static void registerRemoteNotificationsByPreference();
    // The advertisement's way in.
    void loginAdvertising(const Json& advert);
    // Asks the server whether a newer version exists.
    void versionUpdate();
    // Opens a pending payload on the signed-in tab bar.
    void notifications(const Json& payload);
    // The payload in readable form for the console; nullopt when empty.
    static std::optional<std::string> logDic(const Json& payload);
    // Console only.
    void networkDidReceiveMessage(const platform::Notification& notification);

protected:
    AppDelegate() = default;

private:
    void setupPushService(const Json& launchOptions);
    void setupShareService();
    void chooseFirstScreen();
    void refuseAutomaticSignIn();
    // The kept tab-bar controller, made when there is none, as the root.
    void showKeptTabBar();
    // Opens a push payload at once on the signed-in tab bar, or keeps it.
    void routePush(const Json& payload);
    bool handleIncomingURL(const std::string& url);
    // The signed-in tab bar when it is the window's root.
    std::shared_ptr<MainViewController> rootTabBar() const;

    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<MainViewController> viewController_;
    platform::Observation customMessages_;
};
