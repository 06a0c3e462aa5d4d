#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the push-notification service's client: it records what the
// app told it (registration, start, device token, tags and alias, the remote
// notifications handed to it), so tests and the driver can read it back, and
// it delivers the service's own custom messages through the notification
// centre, as the real service does once it has been started.
class PushService {
  public:
    using Json = nlohmann::ordered_json;

    // Posted on the default notification centre for each custom message; the
    // user information holds "content" and, when there are any, "extras".
    static constexpr const char* kNetworkDidReceiveMessageNotification =
        "PushServiceNetworkDidReceiveMessage";

    static PushService& shared();

    void registerForRemoteNotificationTypes(int types, const Json& categories);
    // Starts the service with the application's launch options.
    void setupWithOption(const Json& launchOptions);
    void registerDeviceToken(const std::string& token);
    // The service's tags-and-alias call; the app passes no callback.
    void setTags(const std::set<std::string>& tags, const std::string& alias);
    // The app hands each received remote notification to the service.
    void handleRemoteNotification(const Json& userInfo);

    // Tests and the driver: the service's server sends a custom message. It is
    // posted (synchronously, on the caller's thread: the main loop) only when
    // the service has been started; answers whether it was.
    bool deliverCustomMessage(const std::string& content, const Json& extras = nullptr);

    std::optional<int> registeredTypes() const { return registeredTypes_; }
    const Json& categories() const { return categories_; }
    bool isStarted() const { return started_; }
    const Json& launchOptions() const { return launchOptions_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    // Every setTags call in order (tags, alias).
    const std::vector<std::pair<std::set<std::string>, std::string>>& tagCalls() const {
        return tagCalls_;
    }
    const std::vector<Json>& handledNotifications() const { return handled_; }
    // Every call in order: {"call": name, ...its arguments}.
    const Json& calls() const { return calls_; }

    // What the service was told, for tests and the driver's dump.
    Json state() const;
    void reset();

  private:
    void record(Json call);

    std::optional<int> registeredTypes_;
    Json categories_;
    bool started_ = false;
    Json launchOptions_;
    std::string deviceToken_;
    std::set<std::string> tags_;
    std::string alias_;
    std::vector<std::pair<std::set<std::string>, std::string>> tagCalls_;
    std::vector<Json> handled_;
    Json calls_ = Json::array();
};

}  // namespace platform
