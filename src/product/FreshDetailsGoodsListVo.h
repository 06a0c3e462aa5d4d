#pragma once

#include <memory>
#include <string>

// One item a price tier of a bundle offers. Items are told apart by
// `schemePriceInfo`, which is also what the cart add sends for a chosen item.
struct FreshDetailsGoodsListVo {
    std::string gsprGbName;
    std::string gsprGbCover;      // picture address
    std::string gsprGbNum;
    std::string gsprChangeType;   // "1": a required item
    std::string gsprIsDefault;    // "1": chosen
    std::string schemePriceInfo;
};
