#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// One payment method the server offers (WeChat, Alipay, cash on delivery...).
class KNShopCarPayModel {
public:
    static constexpr const char* kWeChat = "微信支付";
    static constexpr const char* kAlipay = "支付宝";
    static constexpr const char* kCashOnDelivery = "货到付款";

    std::string iconString;    // "payment_img": the icon's address
    std::string typeString;    // "payment_name": the method's name
    std::string detailString;  // "payment_desc": the line under the name
    std::string payId;         // "payment_id": sent back as "payment_id"
    std::string isDefault;     // "is_default": "1" for the chosen method
    std::string isSupport;     // "0" when the delivery address does not allow it

    // A method of a reply's method list: every field "%@" of its reply value
    // (isSupport is the screen's own).
    static std::shared_ptr<KNShopCarPayModel> fromReply(const nlohmann::ordered_json& element);
};
