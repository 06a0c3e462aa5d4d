/*
 * Turns three reply shapes into ProductModel records. The goods detail reply fills the page's
 * existing record in place, while each recommendation row and each sale-list row makes a new
 * record. Prices go through priceText; the other fields are read with textOf or textAt.
 */
#include "product/ProductModel.h"

#include "foundation/ShopRequest.h"
#include "foundation/Value.h"

// Writes only the fields listed here; any other field of the record, such as productImage or
// activityTitle, keeps its earlier value. The goods and store values come from nested objects of
// the reply's data, while the badge comes from the reply's top level.
void ProductModel::fillFromGoodsDetail(const Json& reply) {
    const Json* data = Envelope::listData(reply);
    const Json* info = valueAt(data, "goods_info");
    productID = textOf(valueAt(info, "goods_id"));
    productName = textOf(valueAt(info, "goods_name"));
    productPrice = priceText(valueAt(info, "goods_price"));
    productOldprice = priceText(valueAt(info, "goods_marketprice"));
    activityName = textOf(valueAt(info, "goods_jingle"));
    gbContent = textOf(valueAt(info, "goods_desc_url"));
    goodsStock = textOf(valueAt(info, "goods_storage"));
    shopId = textOf(valueAt(valueAt(data, "store_info"), "store_id"));
    isFavorite = textOf(valueAt(data, "is_fav"));
    // Clearing first makes a second reply for another goods id replace the pictures instead of
    // adding to them.
    imageList.clear();
    if (const Json* images = valueAt(data, "goods_image"); images && images->is_array())
        for (const auto& image : *images) imageList.push_back(textOf(image));
    const Json* specs = valueAt(data, "specs");
    // A missing specs entry, or one that is not an array, leaves an empty option list, so the
    // option sheet then has no sections.
    specname = specs && specs->is_array() ? *specs : Json::array();
    // The goods' own link, name, slogan and first picture stand in for a share
    // key the reply leaves out: a "(null)" link or title is never shared.
    auto share = [data](const char* key, Text fallback) -> Text {
        // A value that singleValueAt does not return (null) picks the fallback. The fallbacks read
        // productName, activityName and imageList, so these must be filled above this point, as
        // they are.
        const Json* value = singleValueAt(data, key);
        return value ? Text(textOf(value)) : fallback;
    };
    shareUrl = share("share_link_url", textOf(valueAt(info, "goods_url")));
    shareTitle = share("share_title", productName);
    shareImage = share("share_img_url", imageList.empty() ? Text() : Text(imageList.front()));
    shareDesc = share("share_content", activityName);
    // The badge is read from the top level of the reply, not from its data object.
    bagIcon = textOf(valueAt(reply, "goods_promotion_type"));
}

// A new record from one goods_commend row, using the same key names as the detail reply; fields
// with no key in the row stay unset.
std::shared_ptr<ProductModel> ProductModel::fromGoodsCommend(const Json& row) {
    auto goods = create();
    goods->productID = textAt(row, "goods_id");
    goods->productName = textAt(row, "goods_name");
    goods->productImage = textAt(row, "goods_image_url");
    goods->productPrice = priceText(valueAt(row, "goods_price"));
    goods->productOldprice = priceText(valueAt(row, "goods_marketprice"));
    goods->nums = textAt(row, "goods_salenum");
    goods->goodsStock = textAt(row, "goods_storage");
    goods->shopId = textAt(row, "shopId");
    goods->shopId = textAt(row, "store_id");
    return goods;
}

// Uses the second interface's own key names; the two prices go through priceText like the other
// readers.
std::shared_ptr<ProductModel> ProductModel::fromSaleRow(const Json& row) {
    auto goods = create();
    goods->productID = textAt(row, "gbId");
    goods->productName = textAt(row, "gbTitle");
    goods->productImage = textAt(row, "gbCover");
    goods->productPrice = priceText(valueAt(row, "gbGbPrice"));
    goods->productOldprice = priceText(valueAt(row, "gbMarketPrice"));
    goods->shopId = textAt(row, "shopId");
    goods->activityId = textAt(row, "activityId");
    goods->nums = textAt(row, "nums");
    goods->bagIcon = textAt(row, "bagIcon");
    goods->goodsStock = textAt(row, "goodsStock");
    goods->modulecode = textAt(row, "modulecode");
    goods->goodsType = textAt(row, "goodsType");
    return goods;
}
