#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "product/ProductModel.h"

// One goods line of an order (picture, name, unit price, quantity, subtotal
// and the "查看详情" tag of bundle goods), or the control row that folds and
// unfolds a long goods list. The order detail, the after-sales detail and
// the settlement's goods list use it. It builds its views once; the owner
// fills them for each row.
class FXMyOrderDetailCell : public platform::TableViewCell {
public:
    FXMyOrderDetailCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "FXMyOrderDetailCell"; }

    std::shared_ptr<platform::ImageView> GoodsImg;
    std::shared_ptr<platform::Label> GoodsName;
    std::shared_ptr<platform::Label> GoodsPrice;
    std::shared_ptr<platform::Label> GoodsCount;
    std::shared_ptr<platform::Label> GoodsDetail;  // the bundle tag
    std::shared_ptr<platform::Label> preferentialDescribeLabel;  // the subtotal line
    std::shared_ptr<platform::Label> moreButton;   // the control row's text
    bool isShowMoreButton = false;
    bool isHideMoreButton = false;

    // YES: the control row (the owner sets its text); NO: the goods row.
    // The bundle tag is left as it is.
    void setIsShowMoreButton(bool show);
    // YES: the control row reading "收起"; NO as setIsShowMoreButton(false).
    void setIsHideMoreButton(bool hide);
    // The name, laid out beside the picture and centred in the upper 100
    // points (at most 100 high); `movePicture` first puts the picture at y 20.
    void setName(const std::string& name, bool movePicture);

    // The goods row as the order detail and the settlement fill it: the
    // picture, "￥" unit price, "x" quantity, the subtotal line (with the
    // discount when there is one) and the name; the tag only for bundles.
    void fillGoods(const ProductModel& goods);

    static platform::Size TextHeight(const std::string& text, const platform::Font& font, double width);
    static platform::Size TextWidth(const std::string& text, const platform::Font& font, double height);

private:
    void makeView();
    void showGoodsParts(bool show);
};
