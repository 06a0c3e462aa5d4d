#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

class MainViewController;

// The application delegate: starts the client, owns the window and the
// tab-bar controller that stays the root while a member is signed in.
class AppDelegate : public platform::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<AppDelegate> create();
    // The running application's delegate, or null before launch.
    static std::shared_ptr<AppDelegate> shared();

    bool didFinishLaunchingWithOptions(platform::Application& application, const Json& options) override;
    void applicationWillResignActive(platform::Application& application) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                          const std::string& token) override;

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
    // The advertisement's way in.
    void loginAdvertising(const Json& advert);
    // Asks the server whether a newer version exists.
    void versionUpdate();

protected:
    AppDelegate() = default;

private:
    void setupPushService(const Json& launchOptions);
    void setupShareService();
    void chooseFirstScreen();
    // Remote notifications follow the member's choice.
    static void registerRemoteNotificationsByPreference();
    void refuseAutomaticSignIn();
    // By the advertisement's jumpType: an app screen or a web page.
    void openAdvertisedTarget(const Json& advert);

    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<MainViewController> viewController_;
};
