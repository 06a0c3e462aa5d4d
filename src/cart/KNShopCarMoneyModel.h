#pragma once

#include <string>

// The amounts of a settlement, each "%.2f" text; coupon and points move the
// discount and the total.
class KNShopCarMoneyModel {
public:
    std::string goodsMoneyString;
    std::string discountMoneyString;
    std::string freightAmount;
    std::string totalAmount;
};
