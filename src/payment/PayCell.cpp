/*
 * Builds a payment method row once, at construction, as fixed-frame subviews sized from the screen
 * width, and refills it for each method in showMethod; payCell reuses a free row of the table
 * where one exists.
 */
#include "payment/PayCell.h"

#include "foundation/Value.h"
#include "payment/KNShopCarPayModel.h"
#include "platform/ui/Screen.h"
#include "platform/net/ImageLoader.h"

using namespace platform;

PayCell::PayCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<PayCell> PayCell::payCell(TableView& tableView) {
    // If the free row belongs to another cell class, or there is none, the cast fails and a new
    // PayCell is made instead.
    if (auto cell = std::dynamic_pointer_cast<PayCell>(tableView.dequeueReusableCell(kReuseIdentifier))) return cell;
    return std::make_shared<PayCell>(TableViewCellStyle::Default, kReuseIdentifier);
}

void PayCell::makeTheView() {
    const double W = Screen::main().width();
    auto line = std::make_shared<View>(Rect(0, 0, W, 0.5));
    line->setBackgroundColor(Color::rgb(224, 224, 224));
    contentView()->addSubview(line);

    payImgV = std::make_shared<ImageView>(Rect(20, 7.5, 35, 35));
    contentView()->addSubview(payImgV);

    // Both labels start to the right of the 35-point icon and end 40 points before the right edge,
    // which leaves room for the 20-point mark placed at W - 30.
    payNameLabel = std::make_shared<Label>(Rect(75, 5, W - 115, 20));
    payNameLabel->setFont(Font::systemFont(13));
    contentView()->addSubview(payNameLabel);

    payTitleLabel = std::make_shared<Label>(Rect(75, 25, W - 115, 20));
    payTitleLabel->setFont(Font::systemFont(12));
    payTitleLabel->setTextColor(Color::gray());
    contentView()->addSubview(payTitleLabel);

    iconIV = std::make_shared<ImageView>(Rect(W - 30, 15, 20, 20));
    iconIV->setImage(Image::named("cart_y"));
    contentView()->addSubview(iconIV);
}

void PayCell::showMethod(const KNShopCarPayModel& method) {
    ImageLoader::shared().setImage(payImgV, method.iconString, Image::named("HeadPortrait"));
    payNameLabel->setText(shownText(method.typeString));
    payTitleLabel->setText(shownText(method.detailString));
    // Only the exact text "1" shows the mark; an empty value or any other value hides it.
    iconIV->setHidden(method.isDefault != "1");
    setSelectionStyle(TableViewCellSelectionStyle::None);
}
