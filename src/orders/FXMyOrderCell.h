#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orders/FXMyOrderModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// What the owner of an order row hears of its two buttons, with the row's
// index path.
class FXMyOrderCellDelegate {
public:
    virtual ~FXMyOrderCellDelegate() = default;
    // The right button.
    virtual void orderButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    // The left button.
    virtual void orderDelButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// One order in a 192-point row: number and state on top, a band of goods
// pictures in the middle, the total and two action buttons below. The owner
// sets the texts, titles and which buttons show; the row builds the goods
// band for each record it is given.
class FXMyOrderCell : public platform::TableViewCell {
public:
    FXMyOrderCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "FXMyOrderCell"; }

    std::weak_ptr<FXMyOrderCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;
    std::shared_ptr<platform::Label> orderNum;
    std::shared_ptr<platform::Label> orderState;
    std::shared_ptr<platform::Label> goodsTotal;
    std::shared_ptr<platform::Button> orderDelButton;
    std::shared_ptr<platform::Button> orderButton;
    std::shared_ptr<FXMyOrderModel> myOrderModel;
    // The goods band of the current record; the owner removes it before
    // giving the row another record.
    std::shared_ptr<platform::View> addImageView;
    std::shared_ptr<platform::ImageView> moreImg;

    // Keeps the record and builds its goods band: up to four pictures; one
    // goods also shows its name; two or more show the "more" mark.
    void setMyOrderModel(const std::shared_ptr<FXMyOrderModel>& model);

    void orderButtonDidClick();
    void orderDelButtonDidClick();

    // Bounding size of a text wrapped to `width` (height limit 2000), zero
    // for the empty text; and of one line within `height` (width limit 1000).
    static platform::Size TextHeight(const std::string& text, const platform::Font& font, double width);
    static platform::Size TextWidth(const std::string& text, const platform::Font& font, double height);

private:
    void makeView();
    void setData();
};
