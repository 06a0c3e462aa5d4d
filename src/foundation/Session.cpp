/*
 * Reads and writes the session values kept in the standard user defaults and applies the sign-in,
 * guest and sign-out rules on top of them. Each setter writes one key and synchronizes at once;
 * the cart count and amount are stored together as one dictionary under a single key. signInRecord
 * vets a reply before signIn writes the store record, push tags and member id.
 */
#include "foundation/Session.h"

#include "foundation/AddressVo.h"
#include "foundation/QV_AppCache.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/PushService.h"

using platform::UserDefaults;

namespace {
UserDefaults& defaults() { return UserDefaults::standard(); }
}  // namespace

void Session::synchronize() { defaults().synchronize(); }

std::optional<std::string> Session::userid() { return defaults().stringForKey(SessionKey::userid); }

void Session::setUserid(const std::string& memberId) {
    defaults().setString(SessionKey::userid, memberId);
    synchronize();
}

// A missing id is unequal to "0", so before anyone passed the guide this answers false.
bool Session::isSignedOut() { return userid() == std::optional<std::string>("0"); }

bool Session::isFirstLoad() { return defaults().boolForKey(SessionKey::isFirstLoad); }

void Session::setFirstLoad(bool passed) {
    defaults().setBool(SessionKey::isFirstLoad, passed);
    synchronize();
}

bool Session::isMessageRemind() { return defaults().boolForKey(SessionKey::isMessageRemind); }

void Session::setMessageRemind(bool wanted) {
    defaults().setBool(SessionKey::isMessageRemind, wanted);
    synchronize();
}

void Session::storeDevice(const std::string& uuid) {
    defaults().setObject(SessionKey::device, Json{{"device", uuid}, {"deviceType", "iOS"}});
    synchronize();
}

// Before storeDevice has run this gives an empty dictionary, and action requests then carry no
// device fields.
Session::Json Session::device() { return defaults().dictionaryForKey(SessionKey::device).value_or(Json::object()); }

void Session::writeCartTotals(const std::string& cartNum, const std::string& totalAmount) {
    // Both texts are replaced together; the dictionary holds only these two.
    defaults().setObject(SessionKey::cartNumAndTotalPrice, Json{{"cartNum", cartNum}, {"totalAmount", totalAmount}});
    synchronize();
}

void Session::writeCartTotalsFromReply(const Json* count, const Json* amount) {
    // The "￥" prefix is put before whatever priceText returns.
    writeCartTotals(textOf(singleValue(count)), "￥" + priceText(amount));
}

std::string Session::cartNum() {
    auto totals = defaults().dictionaryForKey(SessionKey::cartNumAndTotalPrice);
    const Json* v = totals ? valueAt(*totals, "cartNum") : nullptr;
    // A value stored as anything but a text reads as "".
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::string Session::cartTotalAmount() {
    auto totals = defaults().dictionaryForKey(SessionKey::cartNumAndTotalPrice);
    const Json* v = totals ? valueAt(*totals, "totalAmount") : nullptr;
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::optional<std::string> Session::cartBadge() {
    std::string num = cartNum();
    // "3", for example, gives "3"; "0" gives no badge.
    if (intValueOf(num) > 0) return num;
    return std::nullopt;
}

bool Session::myNewMessages() { return defaults().boolForKey(SessionKey::myNewMessages); }

void Session::setMyNewMessages(bool unread) {
    defaults().setBool(SessionKey::myNewMessages, unread);
    synchronize();
}

std::optional<std::string> Session::payStyle() { return defaults().stringForKey(SessionKey::payStyle); }

void Session::setPayStyle(const std::string& style) {
    defaults().setString(SessionKey::payStyle, style);
    synchronize();
}

std::set<std::string> Session::tagsFrom(const Json* tags) {
    std::set<std::string> out;
    // A missing or non-array value gives an empty set, and signIn then passes no tags; being a
    // set, a tag sent twice appears once.
    if (!tags || !tags->is_array()) return out;
    // A tag that is a list or dictionary is one the store left out.
    for (const auto& tag : *tags)
        if (singleValue(&tag)) out.insert(textOf(tag));
    return out;
}

void Session::signIn(const Json& listData, const std::string& memberId) {
    AddressVo store;
    store.communityId = textOf(singleValueAt(listData, "store_id"));
    store.store_name = textAt(listData, "store_name");
    QV_AppCache::save(store);
    platform::PushService::shared().setTags(tagsFrom(valueAt(listData, "tags")), memberId);
    // The member id is written last, after the store record and the push tags.
    setUserid(memberId);
}

const Session::Json* Session::signInRecord(const Json& reply) {
    const Json* data = valueAt(reply, "listData");
    // listData that is missing, not a dictionary or empty signs nobody in.
    if (!data || !data->is_object() || QV_CommonTool::isEmptyDictionary(data)) return nullptr;
    // Refuses a missing, null, blank or "(null)" member id, and one that is a list or dictionary.
    if (QV_CommonTool::isEmpty(singleValueAt(*data, "userid"))) return nullptr;
    // A store id that is a list or dictionary would become the store record
    // and go with every request: the reply signs nobody in, as without a member id.
    const Json* store = valueAt(*data, "store_id");
    // A missing store id is still accepted; only one that is present but not a single value
    // refuses.
    if (store && !singleValue(store)) return nullptr;
    return data;
}

void Session::enterAsGuest() {
    AddressVo store;
    // The fixed guest store record; userid "0" then makes isSignedOut true.
    store.communityId = "1";
    store.store_name = "禾岚宝贝";
    QV_AppCache::save(store);
    setUserid("0");
}

void Session::signOut() {
    setUserid("0");
    // The member id is set first, then the tags and alias are cleared.
    platform::PushService::shared().setTags({}, "");
}
