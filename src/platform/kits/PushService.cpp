#include "platform/kits/PushService.h"

namespace platform {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

void PushService::registerForRemoteNotificationTypes(int types, const nlohmann::ordered_json& categories) {
    registeredTypes_ = types;
    categories_ = categories;
}

void PushService::setupWithOption(const nlohmann::ordered_json& launchOptions) { launchOptions_ = launchOptions; }

void PushService::registerDeviceToken(const std::string& token) { deviceToken_ = token; }

void PushService::setTags(const std::set<std::string>& tags, const std::string& alias) {
    tags_ = tags;
    alias_ = alias;
    tagCalls_.emplace_back(tags, alias);
}

void PushService::reset() { *this = PushService(); }

}  // namespace platform
