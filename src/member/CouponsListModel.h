#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One coupon: the member's coupon list and the checkout's coupon chooser fill
// it, each from its own reply, and show it in a CouponsListCell.
class CouponsListModel {
public:
    using Text = std::optional<std::string>;
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<CouponsListModel> create() { return std::make_shared<CouponsListModel>(); }
    // A coupon of the member's list (member_index/pointvoucher_list), every
    // text the "%@" of its value.
    static std::shared_ptr<CouponsListModel> fromMemberList(const Json& entry);
    // The member's state of a coupon as the server gives it: a number, or a
    // text that starts with one, reads as its integer; a missing value reads
    // 0; null or any other text is no state the list knows (nullopt).
    static std::optional<int> memberState(const Json* value);

    Text cdId;    // the voucher template id
    Text acount;  // the amount, shown after a separate "￥"
    Text str1;    // the title line
    Text str2;    // the end of validity, seconds since 1970 in text
    // 0 exchangeable; 1 to 4 used up in some way (1 after an exchange);
    // nullopt a state the server gave that the list does not know.
    std::optional<int> status = 0;
};
