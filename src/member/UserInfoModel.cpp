/*
 * Copies one member summary from a JSON reply into the model's text fields, one key per field, so
 * each call overwrites every field but couponNum.
 */
#include "member/UserInfoModel.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"

void UserInfoModel::setValues(const nlohmann::ordered_json& listData) {
    avatar = textAt(listData, "member_avatar");
    const Json* truename = valueAt(listData, "member_truename");
    // isEmpty is checked on the raw value, so an empty true name never reaches textOf.
    nickname = QV_CommonTool::isEmpty(truename) ? std::string() : textOf(truename);
    mobile = textAt(listData, "mobile");
    memberFavoriteCount = textAt(listData, "member_fav_count");
    memberLogCount = textAt(listData, "member_browse_count");
    paymentOrderCount = textAt(listData, "order_nopay_count");
    receiveOrderCount = textAt(listData, "order_noreceipt_count");
    completeOrderCount = textAt(listData, "order_noeval_count");
    // refundOrderCount reads the "sales" key, not an order-count key like the fields around it.
    refundOrderCount = textAt(listData, "sales");
    pointCount = textAt(listData, "point");
    qq = textAt(listData, "store_qq");
    share_title = textAt(listData, "share_title");
    share_content = textAt(listData, "share_content");
    share_img_url = textAt(listData, "share_img_url");
    share_link_url = textAt(listData, "share_link_url");
}
