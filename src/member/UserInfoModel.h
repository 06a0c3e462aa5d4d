#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// The member's summary as the member tab shows it. Every field holds the
// "%@" text of its reply value ("(null)" for a missing key); all are empty
// until the first summary arrives.
class UserInfoModel {
public:
    static std::shared_ptr<UserInfoModel> create() { return std::make_shared<UserInfoModel>(); }

    std::string avatar;
    std::string nickname;
    std::string mobile;
    std::string share_title;
    std::string share_content;
    std::string share_img_url;
    std::string share_link_url;
    std::string memberFavoriteCount;
    std::string memberLogCount;
    std::string pointCount;
    std::string paymentOrderCount;
    std::string receiveOrderCount;
    std::string completeOrderCount;
    std::string refundOrderCount;
    // No reply fills it: the coupon row's detail stays empty.
    std::string couponNum;
    // The store's customer-service QQ number.
    std::string qq;

    // Overwrites the fields a summary's listData carries; an empty nickname
    // ("", "(null)", "<null>", blanks) becomes the empty text.
    void setValues(const nlohmann::ordered_json& listData);
};
