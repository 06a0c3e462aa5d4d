#pragma once

#include <optional>
#include <string>

// The delivery address of an order being settled.
class KNShopCarSettleModel {
public:
    std::string nickName;                      // "请修改姓名" while unknown
    std::string phoneString;                   // "请修改手机号" while unknown
    std::optional<std::string> address;        // street address
    std::optional<std::string> communityName;  // province, city and district
    std::string locationString;                // communityName + address, "请修改收货地址" while unknown
    std::string memberId;                      // the address id sent as "address_id"; "0" for none
};
