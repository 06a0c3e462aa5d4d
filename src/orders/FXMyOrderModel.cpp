/*
 * Turns the two order replies into FXMyOrderModel records. fromOrderList builds a new record, with
 * its goods, from one list entry. fillFromShowOrder overwrites an existing record from the detail
 * reply and replaces its goods. Both read every field through textAt and priceText, so a missing
 * key gets those helpers' text instead of stopping the conversion. state() reads the stored status
 * text back as an integer for the screens.
 */
#include "orders/FXMyOrderModel.h"

#include "foundation/Value.h"

// textOf turns an unset optional into text first, so intValueOf always receives a string.
int FXMyOrderModel::state() const { return intValueOf(textOf(orderStatus)); }

std::shared_ptr<FXMyOrderModel> FXMyOrderModel::fromOrderList(const Json& entry) {
    auto order = create();
    order->orderCode = textAt(entry, "order_sn");
    // Rows that are not JSON objects are skipped, so listData keeps reply order among the usable
    // rows only.
    if (const Json* goods = valueAt(entry, "order_list"); goods && goods->is_array()) {
        for (const auto& row : *goods) {
            if (!row.is_object()) continue;
            auto product = ProductModel::create();
            product->productID = textAt(row, "goods_id");
            product->productImage = textAt(row, "goods_image");
            product->productName = textAt(row, "goods_name");
            order->listData.push_back(std::move(product));
        }
    }
    order->orderId = textAt(entry, "order_id");
    order->pay_sn = textAt(entry, "pay_sn");
    order->orderStatus = textAt(entry, "state_type");
    order->settlementAmount = priceText(valueAt(entry, "order_amount"));
    return order;
}

void FXMyOrderModel::fillFromShowOrder(const Json& order, const std::string& id) {
    orderId = id;
    orderCode = textAt(order, "order_sn");
    pay_sn = textAt(order, "pay_sn");
    orderStatus = textAt(order, "state_type");
    receiverName = textAt(order, "true_name");
    mobile = textAt(order, "mob_phone");
    address = textAt(order, "address");
    shopName = textAt(order, "store_name");
    payMode = textAt(order, "payment_name");
    peisongType = textAt(order, "distribution_info");
    // Both amounts are read as Cents so the goods amount is summed exactly. For example, an order
    // price of 95.50 plus a discount of 4.50 gives 100.00, while totalAmount stays 95.50.
    const Cents price = centsOf(valueAt(order, "order_price"));
    const Cents discount = centsOf(valueAt(order, "preferential_price"));
    couponAmount = centsText(discount);
    goodsAmount = centsText(addSaturating(price, discount));
    totalAmount = centsText(price);
    discountAmount = centsText(discount);
    settlementAmount = priceText(valueAt(order, "actual_price"));
    addTime = textAt(order, "add_time");
    residualPaymentTime = textAt(order, "order_end_time");
    logistics_url = textAt(order, "logistics_url");
    logistics_last_time = textAt(order, "logistics_last_time");
    logistics_last_message = textAt(order, "logistics_last_message");
    order_note = textAt(order, "order_note");
    // Every detail reply sets the flag to "1", whatever the order's state.
    refundFlag = "1";
    // Cleared before refilling, so a second detail load does not append to goods left by an
    // earlier reply or by the list row.
    listData.clear();
    if (const Json* goods = valueAt(order, "goods_list"); goods && goods->is_array()) {
        for (const auto& row : *goods) {
            if (!row.is_object()) continue;
            auto product = ProductModel::create();
            product->productID = textAt(row, "goods_id");
            product->productImage = textAt(row, "goods_img");
            product->productName = textAt(row, "goods_name");
            product->nums = textAt(row, "goods_num");
            product->productPrice = priceText(valueAt(row, "goods_pay_price"));
            product->goodsTotalAmount = priceText(valueAt(row, "goods_sum"));
            listData.push_back(std::move(product));
        }
    }
}
