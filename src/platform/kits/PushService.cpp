/*
 * Implements the recording push client as a process-wide singleton. Each app-facing call stores
 * its arguments in the matching field and appends a {"call": name, ...} entry through record.
 * calls_ therefore keeps the full order while the fields keep only the latest values; setTags also
 * appends to tagCalls_. deliverCustomMessage is the one path outward, and it works only after
 * setupWithOption has run. state() rebuilds everything as ordered JSON, and reset() restores a
 * default-constructed service.
 */
#include "platform/kits/PushService.h"

#include "platform/core/NotificationCenter.h"

namespace platform {

namespace {

// A std::set iterates in sorted order without duplicates, so the set {"b", "a"} always dumps as
// ["a", "b"], whatever the app's order.
PushService::Json tagList(const std::set<std::string>& tags) {
    PushService::Json list = PushService::Json::array();
    for (const auto& tag : tags) list.push_back(tag);
    return list;
}

}  // namespace

PushService& PushService::shared() {
    static PushService service;
    return service;
}

void PushService::record(Json call) {
    calls_.push_back(std::move(call));
}

void PushService::registerForRemoteNotificationTypes(int types, const Json& categories) {
    // Stays empty until the first registration, so state() can tell a missing registration (null)
    // from types 0.
    registeredTypes_ = types;
    categories_ = categories;
    record({{"call", "registerForRemoteNotificationTypes"},
            {"types", types},
            {"categories", categories}});
}

void PushService::setupWithOption(const Json& launchOptions) {
    launchOptions_ = launchOptions;
    started_ = true;
    record({{"call", "setupWithOption"}, {"launchOptions", launchOptions}});
}

void PushService::registerDeviceToken(const std::string& token) {
    deviceToken_ = token;
    record({{"call", "registerDeviceToken"}, {"token", token}});
}

void PushService::setTags(const std::set<std::string>& tags, const std::string& alias) {
    tags_ = tags;
    alias_ = alias;
    // tagCalls_ keeps every call, while tags_ and alias_ are overwritten by the latest one.
    tagCalls_.emplace_back(tags, alias);
    record({{"call", "setTags"}, {"tags", tagList(tags)}, {"alias", alias}});
}

void PushService::handleRemoteNotification(const Json& userInfo) {
    // Notifications are kept in arrival order, and duplicates are kept.
    handled_.push_back(userInfo);
    record({{"call", "handleRemoteNotification"}, {"userInfo", userInfo}});
}

bool PushService::deliverCustomMessage(const std::string& content, const Json& extras) {
    // A service that was never started has no connection to receive messages on.
    if (!started_) return false;
    Json userInfo{{"content", content}};
    // Only a null value leaves "extras" out; an empty object {} still adds the key.
    if (!extras.is_null()) userInfo["extras"] = extras;
    // Observers run before this call returns, and the service itself is the sender.
    NotificationCenter::defaultCenter().post(kNetworkDidReceiveMessageNotification, this, userInfo);
    return true;
}

PushService::Json PushService::state() const {
    Json tagCalls = Json::array();
    for (const auto& [tags, alias] : tagCalls_) {
        tagCalls.push_back({{"tags", tagList(tags)}, {"alias", alias}});
    }
    Json handled = Json::array();
    for (const auto& userInfo : handled_) handled.push_back(userInfo);
    // Null when no registration happened, as opposed to a registered value of 0.
    return Json{{"registeredTypes", registeredTypes_ ? Json(*registeredTypes_) : Json(nullptr)},
                {"categories", categories_},
                {"started", started_},
                {"launchOptions", launchOptions_},
                {"deviceToken", deviceToken_},
                {"tags", tagList(tags_)},
                {"alias", alias_},
                {"tagCalls", tagCalls},
                {"handledNotifications", handled},
                {"calls", calls_}};
}

// Assigns a fresh instance, so every field, including started_ and calls_, returns to its default
// while the singleton keeps its address.
void PushService::reset() {
    *this = PushService();
}

}  // namespace platform
