#pragma once

#include <memory>
#include <string>
#include <vector>

#include "product/ProductModel.h"

// The goods block of a settlement: the store, one record per goods picture,
// and what is still missing for free delivery.
class KNSHopCarGoodsInfoModel {
public:
    std::string storeNameString;
    std::vector<std::shared_ptr<ProductModel>> goodsArray;  // only productImage is set
    std::string muchLeftString;                             // "%.2f"
    bool isBuy = false;                                     // above 0: "去凑单>" shows
};
