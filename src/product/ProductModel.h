#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The goods record that lists, the product page, the cart and orders pass
// between them. Each screen fills only the fields it has from its own reply
// keys; a field never written stays unset and is left out of requests,
// while a reply key that was missing reads "(null)". Prices are "%.2f"
// texts without the currency sign; flags are "1" and "0".
class ProductModel {
public:
    using Text = std::optional<std::string>;
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<ProductModel> create() { return std::make_shared<ProductModel>(); }

    Text productID;          // goods id
    Text productImage;       // web address of the goods picture
    Text productName;
    Text productPrice;       // "%.2f", shown as "￥%@"
    Text productOldprice;    // market price "%.2f", struck through only above 0
    Text shopId;             // store id
    Text activityId;         // activity of second-interface goods
    Text nums;               // sales count in lists and tiles, a line's quantity in the cart
    Text bagIcon;            // web address of the badge laid over the picture
    Text goodsStock;         // integer value 0: sold out
    Text modulecode;
    Text goodsType;          // "9": a bundle offer (second interface only)
    Text goodStatus;
    Text activityName;       // first activity line of the product cell
    Text remainingTime;
    Text activityTitle;      // activity description under it
    Text gbContent;          // detail page address (product page) or HTML (bundle page)
    Text goodsTotalAmount;   // line total "%.2f"
    Text goodsDiscountAmount;
    std::vector<std::string> imageList;  // goods pictures of the carousel
    Text isFavorite;         // "1" when the member keeps the goods as a favourite
    Text isChoose;           // "1" when the cart line is chosen for settlement
    Text planDetailInfo;
    Text cartId;             // cart line id
    Json schemepriceList = Json::array();  // price tiers of a bundle offer
    Text residualPercent;
    Text shareUrl;
    Text shareTitle;
    Text shareImage;
    Text shareDesc;
    Text fav_id;             // the favourite record, sent back to delete it
    Text intergal;
    Text cash;
    Json specname = Json::array();  // goods option groups {"specname", "value": [{"specvalname", "defaults", "goods_id"}]}
    Json activityArray = Json::array();

    // The product page's goods/goods_detail reply, written into this record.
    void fillFromGoodsDetail(const Json& reply);
    // One row of the product page's goods/goods_commend recommendations.
    static std::shared_ptr<ProductModel> fromGoodsCommend(const Json& row);
    // One goods row of the second interface's sale lists (fresh hall 0201,
    // flash sale 0503): gbId, gbTitle, gbCover, prices, shop, activity, badge,
    // stock, module and goods type; `nums` from "nums".
    static std::shared_ptr<ProductModel> fromSaleRow(const Json& row);
};
