#pragma once

#include <memory>
#include <optional>
#include <string>

// The goods record that lists, the product page, the cart and orders pass
// between them. Each screen fills only the fields it has from its own reply
// keys; a field never written stays unset and is left out of requests,
// while a reply key that was missing reads "(null)".
class ProductModel {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<ProductModel> create() { return std::make_shared<ProductModel>(); }

    Text productID;        // goods id
    Text productImage;     // web address of the goods picture
    Text productName;
    Text productPrice;     // "%.2f", shown as "￥%@"
    Text productOldprice;  // market price "%.2f", struck through only above 0
    Text shopId;           // store id
    Text nums;             // sales count in lists and tiles, a line's quantity in the cart
    Text bagIcon;          // web address of the badge laid over the picture
    Text goodsStock;       // integer value 0: sold out
    Text goodsType;        // "9": a bundle offer (second interface only)
    Text fav_id;           // the favourite record, sent back to delete it
    Text goodsTotalAmount;     // a cart or settled line's total, "%.2f"
    Text goodsDiscountAmount;  // a line's discount; above 0 it shows beside the subtotal
    Text cartId;               // the server's cart line id
    Text isChoose;             // cart tick: "1" ticked, "0" not
    Text planDetailInfo;       // a bundle's plan, shown in "套餐详情"
};
