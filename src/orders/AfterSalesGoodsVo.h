#pragma once

#include <string>

// One goods of an after-sales application: what was bought and how many of
// them the member sends back (`afterSalesNumber`, at most `goodsNumber`).
struct AfterSalesGoodsVo {
    std::string goodsID;
    std::string goodsImage;
    std::string goodsName;
    std::string goodsDescribe;
    std::string goodsPrice;
    std::string goodsNumber;       // the bought quantity
    std::string afterSalesNumber;  // the quantity to return
    std::string orderDetailId;     // the order line
};
