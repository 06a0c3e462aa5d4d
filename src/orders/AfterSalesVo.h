#pragma once

#include <string>

// The head of an after-sales application as app/refund/applyRefund.action
// answers it: the amount that may come back, the store and where the goods
// are picked up. Texts as the reply gives them ("%@"), the amount "%.2f".
struct AfterSalesVo {
    std::string orderFormID;
    std::string refundTotal;
    std::string storeName;
    std::string address;
};
