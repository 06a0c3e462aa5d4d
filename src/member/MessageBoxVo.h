#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// One message of the member's message centre. Every field is the "%@" text
// of its reply value ("(null)" for a missing key).
class MessageBoxVo {
public:
    // The record of one element of a message_list page (an element that is
    // no dictionary gives "(null)" everywhere).
    static std::shared_ptr<MessageBoxVo> create(const nlohmann::ordered_json& element);

    std::string userNoticId;  // "message_id"
    std::string title;        // "from_member_name"
    std::string content;      // "message_body"
    std::string isRead;       // "message_open": "1" once opened
    std::string sendTime;     // "message_time": seconds since 1970
    std::string type;         // 1 web page, 2 product, 3 promotion, 4 text, 5 order
    std::string link;
    std::string shopId;       // "store_id"
    std::string goodsId;      // "goods_id"
    std::string activityId;   // "activity_id"
    std::string order_id;
    std::string message_img;
};
