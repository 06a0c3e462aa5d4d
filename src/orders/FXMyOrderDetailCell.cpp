/*
 * Builds the goods row of an order's detail screen, which acts either as a goods row or as a
 * centred more/collapse line. makeView builds every part once, and showGoodsParts swaps between
 * the goods parts and moreButton. fillGoods switches the row to goods mode and fills the picture,
 * price, count, subtotal and name. The name label has no frame until setName places it.
 */
#include "orders/FXMyOrderDetailCell.h"

#include <algorithm>

#include "foundation/Value.h"
#include "orders/FXMyOrderCell.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);

std::shared_ptr<Label> label(Rect frame, double size, TextAlignment alignment) {
    auto view = std::make_shared<Label>(frame);
    view->setFont(Font::systemFont(size));
    view->setTextAlignment(alignment);
    return view;
}
}  // namespace

FXMyOrderDetailCell::FXMyOrderDetailCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeView();
}

void FXMyOrderDetailCell::makeView() {
    const double W = Screen::main().width();
    const auto& content = contentView();
    GoodsImg = std::make_shared<ImageView>(Rect(10, 10, 80, 80));
    GoodsImg->setHidden(true);
    content->addSubview(GoodsImg);
    GoodsName = label(Rect(), 13, TextAlignment::Left);
    GoodsName->setNumberOfLines(0);
    content->addSubview(GoodsName);
    GoodsPrice = label(Rect(W - 80, 30, 70, 20), 13, TextAlignment::Right);
    GoodsPrice->setTextColor(Color::rgb(255, 71, 0));
    GoodsPrice->setHidden(true);
    content->addSubview(GoodsPrice);
    GoodsCount = label(Rect(W - 80, 50, 70, 20), 13, TextAlignment::Right);
    GoodsCount->setHidden(true);
    content->addSubview(GoodsCount);
    // This bordered "查看详情" tag stays hidden until fillGoods finds goods type 9.
    GoodsDetail = label(Rect(W - 70, 70, 60, 20), 12, TextAlignment::Center);
    GoodsDetail->setText("查看详情");
    GoodsDetail->layer().borderWidth = 0.4;
    GoodsDetail->layer().cornerRadius = 3;
    GoodsDetail->setHidden(true);
    content->addSubview(GoodsDetail);
    const double left = GoodsImg->frame().maxX() + 10;
    // The label starts 10 points right of the picture's edge (x 100) and ends 10 points from the
    // right, under the picture, right-aligned on one line.
    preferentialDescribeLabel = label(Rect(left, 90, W - GoodsImg->frame().maxX() - 20, 30), 13, TextAlignment::Right);
    preferentialDescribeLabel->setNumberOfLines(1);
    content->addSubview(preferentialDescribeLabel);
    // This label stands in for a button; its text is set only by setIsHideMoreButton.
    moreButton = label(Rect((W - 120) / 2, 0, 100, 40), 13, TextAlignment::Center);
    moreButton->setTextColor(Color::rgb(102, 102, 102));
    content->addSubview(moreButton);
}

void FXMyOrderDetailCell::showGoodsParts(bool show) {
    // GoodsDetail is not in this list, so its visibility is left to fillGoods.
    for (const auto& view : {std::static_pointer_cast<View>(GoodsImg), std::static_pointer_cast<View>(GoodsName),
                             std::static_pointer_cast<View>(GoodsPrice), std::static_pointer_cast<View>(GoodsCount),
                             std::static_pointer_cast<View>(preferentialDescribeLabel)})
        view->setHidden(!show);
    moreButton->setHidden(show);
}

void FXMyOrderDetailCell::setIsShowMoreButton(bool show) {
    isShowMoreButton = show;
    // true shows only the more line; false shows the goods parts.
    showGoodsParts(!show);
}

void FXMyOrderDetailCell::setIsHideMoreButton(bool hide) {
    isHideMoreButton = hide;
    // Like setIsShowMoreButton, true hides the goods parts; it then labels the line 收起, while
    // false leaves the text as it was.
    showGoodsParts(!hide);
    if (hide) moreButton->setText("收起");
}

void FXMyOrderDetailCell::setName(const std::string& name, bool movePicture) {
    const double W = Screen::main().width();
    // Moves the picture down to y 20 so that it is centred in the 100-point band, like the name.
    if (movePicture) GoodsImg->setFrame(Rect(10, 20, 80, 80));
    GoodsName->setText(name);
    // The name height is capped at 100 and centred in the first 100 points. A 40-point height
    // gives y 30, at x 100 when the picture sits at x 10.
    const double h = std::min(100.0, TextHeight(name, GoodsName->font(), W - 180).height);
    GoodsName->setFrame(Rect(GoodsImg->frame().maxX() + 10, (100 - h) / 2, W - 180, h));
}

void FXMyOrderDetailCell::fillGoods(const ProductModel& goods) {
    setIsShowMoreButton(false);
    // The tag is shown only when goodsType reads as the integer 9.
    GoodsDetail->setHidden(intValueOf(textOf(goods.goodsType)) != 9);
    setImageWithURL(GoodsImg, textOf(goods.productImage), Image::named("HeadPortrait"));
    GoodsPrice->setText("￥" + priceTextOf(textOf(goods.productPrice)));
    GoodsCount->setText(shownAround("x", goods.nums, ""));
    const std::string total = textOf(goods.goodsTotalAmount);
    // With a discount above zero, the subtotal part is theme-coloured and the discount part grey;
    // otherwise the whole subtotal line is theme-coloured.
    if (floatValueOf(textOf(goods.goodsDiscountAmount)) > 0) {
        const std::string head = "小计：￥" + total + " ";
        AttributedString line(head + "  优惠：￥" + textOf(goods.goodsDiscountAmount));
        line.addColor(TextRange{0, line.length()}, Color::gray());
        // Ranges count UTF-16 units, so the head is measured with utf16Count rather than by byte
        // size: a total of 12.00 gives 小计：￥12.00 plus the space, which is 10 units.
        line.addColor(TextRange{0, utf16Count(head)}, kTheme);
        preferentialDescribeLabel->setAttributedText(line);
    } else {
        AttributedString line("小计：￥" + total);
        line.addColor(TextRange{0, line.length()}, kTheme);
        preferentialDescribeLabel->setAttributedText(line);
    }
    setName(shownText(goods.productName), true);
}

// Both delegate to the FXMyOrderCell measurers, so the two rows wrap text the same way.
Size FXMyOrderDetailCell::TextHeight(const std::string& text, const Font& font, double width) {
    return FXMyOrderCell::TextHeight(text, font, width);
}

Size FXMyOrderDetailCell::TextWidth(const std::string& text, const Font& font, double height) {
    return FXMyOrderCell::TextWidth(text, font, height);
}
