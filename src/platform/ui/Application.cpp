/*
 * Drives one process-wide Application through its states and passes system events to its delegate.
 * States go Inactive, Active, Background, and each step runs the ones before it: entering the
 * background from Active first resigns, becoming active from Background first enters the
 * foreground, and each callback is sent only on a real change. Opened URLs, registration counts
 * and similar settings are kept in fields that reset() restores.
 */
#include "platform/ui/Application.h"

#include "platform/ui/AlertStack.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"

namespace platform {

// Unpacks the options into the source-and-annotation form; a missing or non-string source gives an
// empty string, a missing annotation stays null.
bool ApplicationDelegate::openURL(Application& application, const std::string& url,
                                  const Json& options) {
    std::string source;
    Json annotation;
    if (options.is_object()) {
        if (auto it = options.find(Application::kSourceApplicationKey);
            it != options.end() && it->is_string())
            source = it->get<std::string>();
        if (auto it = options.find(Application::kAnnotationKey); it != options.end())
            annotation = *it;
    }
    return openURL(application, url, source, annotation);
}

Application& Application::shared() {
    static Application app;
    return app;
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const Json& options) {
    delegate_ = std::move(delegate);
    if (!delegate_) return false;
    // The local copy keeps the delegate alive even if the launch callback replaces delegate_.
    auto keep = delegate_;
    bool ok =
        keep->didFinishLaunchingWithOptions(*this, options.is_object() ? options : Json::object());
    // Launch ends Active whatever the callback returned.
    becomeActive();
    return ok;
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate_) d->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    resignActive();
    // After resigning, a second call sends no background callback.
    if (state_ == ApplicationState::Background) return;
    state_ = ApplicationState::Background;
    if (auto d = delegate_) d->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate_) d->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    // From Background this first sends willEnterForeground, then didBecomeActive.
    if (state_ == ApplicationState::Background) enterForeground();
    state_ = ApplicationState::Active;
    if (auto d = delegate_) d->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (auto d = delegate_) d->applicationWillTerminate(*this);
}

bool Application::openURLFromSystem(const std::string& url, const std::string& sourceApplication,
                                    const Json& annotation) {
    auto d = delegate_;
    if (!d) return false;
    Json options = Json::object();
    // An empty source and a null annotation are left out, so the delegate finds no key for them.
    if (!sourceApplication.empty()) options[kSourceApplicationKey] = sourceApplication;
    if (!annotation.is_null()) options[kAnnotationKey] = annotation;
    return d->openURL(*this, url, options);
}

void Application::receiveRemoteNotification(const Json& userInfo,
                                            std::function<void(BackgroundFetchResult)> completion) {
    auto d = delegate_;
    if (!d) return;
    // A missing completion becomes a no-op, so the delegate can always call it.
    if (!completion) completion = [](BackgroundFetchResult) {};
    d->didReceiveRemoteNotification(*this, userInfo, std::move(completion));
}

void Application::deliverDeviceToken(const std::string& token) {
    if (auto d = delegate_) d->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::failRemoteNotificationRegistration(const std::string& error) {
    if (auto d = delegate_) d->didFailToRegisterForRemoteNotificationsWithError(*this, error);
}

bool Application::canOpenURL(const std::string& url) const {
    auto colon = url.find(':');
    // No colon, or a leading one, means no scheme; "Tel:123" lowers to "tel", which is built in.
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::set<std::string> builtIn{
        "http",      "https",      "tel",           "telprompt", "sms", "mailto",
        "itms-apps", "itms-appss", "itms-services", "itms"};
    if (builtIn.count(scheme)) return true;
    // Installed schemes match regardless of case: "MyApp" matches "myapp:x".
    for (const auto& s : installedSchemes_) {
        std::string lower = s;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == scheme) return true;
    }
    return false;
}

bool Application::openURL(const std::string& url) {
    // Every URL is recorded, even one that cannot be opened.
    openedURLs_.push_back(url);
    return canOpenURL(url);
}

void Application::registerForRemoteNotifications() {
    registered_ = true;
    ++registrations_;
}

void Application::unregisterForRemoteNotifications() {
    registered_ = false;
    ++unregistrations_;
}

void Application::reset() {
    AlertStack::shared().reset();
    if (auto r = View::firstResponder()) r->resignFirstResponder();
    delegate_.reset();
    keyWindow_.reset();
    // The state returns to Inactive, as before launch.
    state_ = ApplicationState::Inactive;
    openedURLs_.clear();
    Pasteboard::generalPasteboard().reset();
    installedSchemes_.clear();
    badge_ = 0;
    registered_ = false;
    notificationTypes_ = 0;
    registrations_ = 0;
    unregistrations_ = 0;
    shortVersion_ = "1.0";
    NavigationBar::resetAppearance();
    Screen::main().reset();
}

}  // namespace platform
