#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Stand-in for the push-notification service's client: it records what the
// app told it (registration, device token, tags and alias), so tests and the
// driver can read it back.
class PushService {
public:
    static PushService& shared();

    void registerForRemoteNotificationTypes(int types, const nlohmann::ordered_json& categories);
    void setupWithOption(const nlohmann::ordered_json& launchOptions);
    void registerDeviceToken(const std::string& token);
    // The service's tags-and-alias call; the app passes no callback.
    void setTags(const std::set<std::string>& tags, const std::string& alias);

    std::optional<int> registeredTypes() const { return registeredTypes_; }
    const nlohmann::ordered_json& launchOptions() const { return launchOptions_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    // Every setTags call in order (tags, alias).
    const std::vector<std::pair<std::set<std::string>, std::string>>& tagCalls() const { return tagCalls_; }

    void reset();

private:
    std::optional<int> registeredTypes_;
    nlohmann::ordered_json categories_;
    nlohmann::ordered_json launchOptions_;
    std::string deviceToken_;
    std::set<std::string> tags_;
    std::string alias_;
    std::vector<std::pair<std::set<std::string>, std::string>> tagCalls_;
};

}  // namespace platform
