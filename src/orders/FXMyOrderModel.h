#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "product/ProductModel.h"

// One order as the order screens fill it from their replies and hand it to
// one another (list row, detail, cancel, evaluation, after-sales). Each
// screen fills only what its reply carries; every other field stays unset.
// A reply value is kept as its "%@" text (a missing key reads "(null)");
// amounts are "%.2f" texts, read and summed exactly to the fen ("0.00" when
// missing). Nothing of it is stored on the device.
//
// State codes of `orderStatus` (integer value): 0 cancelled, 1 waiting for
// payment, 2 paid, 3 shipped, 4 received (to evaluate), 5 completed, 6 under
// review.
class FXMyOrderModel {
public:
    using Text = std::optional<std::string>;
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<FXMyOrderModel> create() { return std::make_shared<FXMyOrderModel>(); }

    Text orderId;            // sent as "order_id"
    Text orderCode;          // the order number shown to the member
    Text pay_sn;             // the payment serial handed to the cashier
    Text orderStatus;        // state code as decimal text
    Text payMode;            // name of the payment method
    Text peisongType;        // delivery style
    Text shopName;
    Text couponAmount;
    Text addTime;            // seconds since 1970 as decimal text
    Text residualPaymentTime;  // seconds left to pay
    Text logistics_url;
    Text logistics_last_time;
    Text logistics_last_message;
    Text order_note;
    Text goodsAmount;        // order amount plus discount
    Text totalAmount;        // order amount after the discount: what the detail pays
    Text discountAmount;
    Text settlementAmount;   // the list's row total and the amount it pays
    std::vector<std::shared_ptr<ProductModel>> listData;  // the goods, in reply order
    Text receiverName;
    Text mobile;
    Text address;
    Text refundFlag;         // "1": the order may go to after-sales service
    Text rbId;               // after-sales case id
    Text rbRefundCode;
    Text rbRefundAmount;
    Text refundRealAmount;
    Text rbRefundStatus;     // 1 waiting, 2 in progress, 3 approved, 4 refused
    Text rbRefundTime;

    // The integer value of `orderStatus` (unset and "(null)" read 0).
    int state() const;

    // One entry of member_order/order_list's "listData".
    static std::shared_ptr<FXMyOrderModel> fromOrderList(const Json& entry);
    // member_order/show_order's "listData" written into this record; the
    // order id is the one the screen asked for. Answers the goods (also the
    // new `listData`).
    void fillFromShowOrder(const Json& order, const std::string& id);
};
