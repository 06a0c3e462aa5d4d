#pragma once

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

// The session record: the handful of user-default values every area shares,
// and the rules by which they are written. Every write goes to disk at once.
namespace SessionKey {
inline constexpr const char* userid = "userid";
inline constexpr const char* isFirstLoad = "isFirstLoad";
inline constexpr const char* isMessageRemind = "isMessageRemind";
inline constexpr const char* device = "device";
inline constexpr const char* cartNumAndTotalPrice = "cartNumAndTotalPrice";
inline constexpr const char* myNewMessages = "myNewMessages";
inline constexpr const char* payStyle = "payStyle";
inline constexpr const char* messageCount = "messageCount";
}  // namespace SessionKey

class Session {
public:
    using Json = nlohmann::ordered_json;

    // The member id as stored: "0" for a guest or after sign-out, nullopt
    // before anyone passed the guide.
    static std::optional<std::string> userid();
    static void setUserid(const std::string& memberId);
    // The login gate's test: only the stored "0" counts (a missing id passes).
    static bool isSignedOut();

    static bool isFirstLoad();
    static void setFirstLoad(bool passed);
    static bool isMessageRemind();
    static void setMessageRemind(bool wanted);

    // {"device": <uuid of this launch>, "deviceType": "iOS"}.
    static void storeDevice(const std::string& uuid);
    static Json device();

    // "cartNumAndTotalPrice" as a new dictionary. The caller then refreshes
    // the cart badge.
    static void writeCartTotals(const std::string& cartNum, const std::string& totalAmount);
    // The same from a reply's values by the common rule: "%@" of the count
    // (a list or dictionary is no count: "(null)", no badge) and "￥%.2f" of
    // the amount.
    static void writeCartTotalsFromReply(const Json* count, const Json* amount);
    // The dictionary's two texts ("" when absent).
    static std::string cartNum();
    static std::string cartTotalAmount();
    // Badge text for the cart tab: cartNum when its integer value is above 0.
    static std::optional<std::string> cartBadge();

    static bool myNewMessages();
    static void setMyNewMessages(bool unread);

    static std::optional<std::string> payStyle();
    static void setPayStyle(const std::string& style);

    // The writers' rules.
    // Sign-in of a member from a reply's listData: store record from
    // store_id/store_name, push tags from `tags` and the member id as alias,
    // then "userid". (Registering for remote notifications is the caller's
    // step: each writer has its own rule for it.)
    static void signIn(const Json& listData, const std::string& memberId);
    // The member record of a sign-in reply: listData when it is a dictionary
    // with a member id; otherwise null, and the reply signs nobody in (the
    // text "(null)" must never become the member id). A member or store id
    // that is a list or dictionary signs nobody in either (singleValue).
    static const Json* signInRecord(const Json& reply);
    // Guest browsing: store record {"1", "禾岚宝贝"}, "userid" "0".
    static void enterAsGuest();
    // Log-out and a refused automatic sign-in: "userid" "0", empty tags and alias.
    static void signOut();

    // The set made from a reply's `tags` array (empty when it is not an array).
    static std::set<std::string> tagsFrom(const Json* tags);

private:
    static void synchronize();
};
