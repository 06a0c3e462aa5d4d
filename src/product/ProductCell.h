#pragma once

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "product/ProductModel.h"

// What the head cell of a goods page reports; every message is optional.
class ProductCellDelegate {
public:
    virtual ~ProductCellDelegate() = default;
    virtual void productCellShareButtonClick(const std::shared_ptr<platform::Button>& shareButton) { (void)shareButton; }
    virtual void productCellCollectionButtonClick() {}
    virtual void productCellAddCartButtonClick() {}
};

// The head of a goods page under its picture carousel: name, price, struck
// list price, the favourite and share columns, "加入购物车" and the two
// activity texts. It measures its own height from a goods record.
class ProductCell : public platform::TableViewCell {
public:
    ProductCell();
    std::string className() const override { return "ProductCell"; }

    std::weak_ptr<ProductCellDelegate> delegate;
    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Label> oldpriceLabel;
    std::shared_ptr<platform::Button> shopcartBtn;
    std::shared_ptr<platform::Label> activityLabel;
    std::shared_ptr<platform::Label> activityDescriptionLabel;
    std::shared_ptr<platform::View> line1;
    std::shared_ptr<platform::View> line2;
    std::shared_ptr<platform::Button> collectButton;
    std::shared_ptr<platform::Label> collectLabel;
    std::shared_ptr<platform::Button> shareButton;
    double viewHeight = 0;

    // Lays out the parts whose height follows the record's texts; sets viewHeight.
    void needCalculateWidthContent(const ProductModel& goods);
    // Wrapped height of a name: 30 when empty, else at least 50.
    static double TextHeight(const std::optional<std::string>& text, double width, const platform::Font& font);
    // Wrapped height of an activity text: 10 when empty, else at least 20.
    static double TextHeight1(const std::optional<std::string>& text, double width, const platform::Font& font);

    // The struck list price "<prefix><price>", or no text when it is not above 0.
    static void showOldPrice(platform::Label& label, const std::optional<std::string>& oldPrice,
                             const std::string& prefix);
    void shareDidClick();
    void collectDidClick();
    void shopcartBtnDidClick();
};
