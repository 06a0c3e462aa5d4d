#pragma once

#include <memory>
#include <string>
#include <vector>

#include "product/FreshDetailsGoodsListVo.h"

// One price tier of a bundle offer: its items and how many of them may be chosen.
struct FreshDetailsPriceListVo {
    std::string gspId;
    std::string gspTitle;
    std::string gspGoodsNum;  // items offered (in the caption)
    std::string gspCheckNum;  // the most items that may be chosen
    std::vector<std::shared_ptr<FreshDetailsGoodsListVo>> schemeGoodsList;
};
