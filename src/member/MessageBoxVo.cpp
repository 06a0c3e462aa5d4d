/*
 * Turns one message_list element into a new record. It copies twelve reply keys, from message_id
 * to message_img, into the record's fields, each as the text textAt reads from the element. The
 * list screen builds one record per element of each page.
 */
#include "member/MessageBoxVo.h"

#include "foundation/Value.h"

std::shared_ptr<MessageBoxVo> MessageBoxVo::create(const nlohmann::ordered_json& element) {
    auto record = std::make_shared<MessageBoxVo>();
    record->userNoticId = textAt(element, "message_id");
    record->title = textAt(element, "from_member_name");
    record->content = textAt(element, "message_body");
    record->isRead = textAt(element, "message_open");
    record->sendTime = textAt(element, "message_time");
    record->type = textAt(element, "type");
    record->link = textAt(element, "link");
    record->shopId = textAt(element, "store_id");
    record->goodsId = textAt(element, "goods_id");
    record->activityId = textAt(element, "activity_id");
    record->order_id = textAt(element, "order_id");
    record->message_img = textAt(element, "message_img");
    return record;
}
