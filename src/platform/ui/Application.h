#pragma once

#include <cctype>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Window.h"

namespace platform {

class Application;

enum class BackgroundFetchResult { NewData = 0, NoData = 1, Failed = 2 };
enum class ApplicationState { Active, Inactive, Background };

// The app's side of the application: launch, activity changes, remote
// notifications and URLs opened by other apps. Every method has an empty
// default. Where the phone offers older and newer forms of a callback, the
// platform calls the newest and its default body falls back to the older one,
// so a delegate implements whichever form it knows.
class ApplicationDelegate {
  public:
    using Json = nlohmann::ordered_json;
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(Application& application, const Json& options) {
        (void)application;
        (void)options;
        return true;
    }
    virtual void applicationWillResignActive(Application& application) { (void)application; }
    virtual void applicationDidEnterBackground(Application& application) { (void)application; }
    virtual void applicationWillEnterForeground(Application& application) { (void)application; }
    virtual void applicationDidBecomeActive(Application& application) { (void)application; }
    virtual void applicationWillTerminate(Application& application) { (void)application; }

    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                  const std::string& token) {
        (void)application;
        (void)token;
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                  const std::string& error) {
        (void)application;
        (void)error;
    }
    virtual void didReceiveRemoteNotification(Application& application, const Json& userInfo) {
        (void)application;
        (void)userInfo;
    }
    // The newer form; by default the older one, then "no data".
    virtual void didReceiveRemoteNotification(
        Application& application, const Json& userInfo,
        std::function<void(BackgroundFetchResult)> completion) {
        didReceiveRemoteNotification(application, userInfo);
        if (completion) completion(BackgroundFetchResult::NoData);
    }

    // The oldest form of an incoming URL.
    virtual bool handleOpenURL(Application& application, const std::string& url) {
        (void)application;
        (void)url;
        return false;
    }
    // By default the oldest form.
    virtual bool openURL(Application& application, const std::string& url,
                         const std::string& sourceApplication, const Json& annotation) {
        (void)sourceApplication;
        (void)annotation;
        return handleOpenURL(application, url);
    }
    // The newest form; by default the one with the source application.
    virtual bool openURL(Application& application, const std::string& url, const Json& options);

    // The delegate's window, where it keeps one.
    virtual std::shared_ptr<Window> window() { return nullptr; }
};

// The running application: its delegate, its key window, what it asked of the
// system (URLs to open, remote-notification registration, the icon badge).
// Tests and the command driver play the system through the "system events".
class Application {
  public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kSourceApplicationKey =
        "UIApplicationOpenURLOptionsSourceApplicationKey";
    static constexpr const char* kAnnotationKey = "UIApplicationOpenURLOptionsAnnotationKey";

    static Application& shared();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Launch: the delegate finishes launching with the options (a remote
    // notification payload arrives under "UIApplicationLaunchOptionsRemoteNotificationKey"),
    // then the app becomes active.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate,
                const Json& options = Json::object());

    std::shared_ptr<Window> keyWindow() const { return keyWindow_; }
    void setKeyWindow(std::shared_ptr<Window> window) { keyWindow_ = std::move(window); }
    ApplicationState applicationState() const { return state_; }

    // System events.
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    // Another app opens `url`; answers the delegate's answer.
    bool openURLFromSystem(const std::string& url, const std::string& sourceApplication = {},
                           const Json& annotation = nullptr);
    void receiveRemoteNotification(const Json& userInfo,
                                   std::function<void(BackgroundFetchResult)> completion = {});
    // The push service answers a registration.
    void deliverDeviceToken(const std::string& token);
    void failRemoteNotificationRegistration(const std::string& error);

    // What the app asks of the system.
    // Opens another app, a web page or the dialler: recorded; answers
    // canOpenURL(url).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // Schemes of the other apps installed (besides http, https, tel, sms, mailto).
    void setInstalledSchemes(std::set<std::string> schemes) {
        installedSchemes_ = std::move(schemes);
    }

    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long badge) { badge_ = badge; }
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registered_; }
    // Notification types asked for (badge 1, sound 2, alert 4).
    void registerUserNotificationSettings(int types) { notificationTypes_ = types; }
    int notificationTypes() const { return notificationTypes_; }
    int registrationCount() const { return registrations_; }
    int unregistrationCount() const { return unregistrations_; }

    // The bundle's short version string ("CFBundleShortVersionString").
    const std::string& shortVersionString() const { return shortVersion_; }
    void setShortVersionString(std::string version) { shortVersion_ = std::move(version); }

    // Drops the delegate, the windows, the alerts, the global bar look, the
    // keyboard focus and what was recorded; the screen goes back to its
    // default size. Declared images stay (Image::clearDeclared drops them).
    void reset();

  private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::shared_ptr<Window> keyWindow_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::vector<std::string> openedURLs_;
    std::set<std::string> installedSchemes_;
    long badge_ = 0;
    bool registered_ = false;
    int notificationTypes_ = 0;
    int registrations_ = 0;
    int unregistrations_ = 0;
    std::string shortVersion_ = "1.0";
};

}  // namespace platform
