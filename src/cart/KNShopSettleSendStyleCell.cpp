/*
 * Builds the delivery-style row once, in the constructor: a caption, a hairline across the top,
 * and a drop-down button with a centred label inside it. setSendStyleString keeps the stored style
 * and the label's text in step.
 */
#include "cart/KNShopSettleSendStyleCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KNShopSettleSendStyleCell::KNShopSettleSendStyleCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

// Goes through dequeueOrCreateCell with kReuseIdentifier. makeTheView runs only from the
// constructor, so a reused cell keeps the subviews it already has.
std::shared_ptr<KNShopSettleSendStyleCell> KNShopSettleSendStyleCell::shopSettleSendStyleCell(TableView& tableView) {
    return dequeueOrCreateCell<KNShopSettleSendStyleCell>(tableView, kReuseIdentifier);
}

void KNShopSettleSendStyleCell::makeTheView() {
    const double W = Screen::main().width();
    auto caption = std::make_shared<Label>(Rect(10, 18, 70, 15));
    caption->setText("配送方式");
    caption->setFont(Font::systemFont(14));
    contentView()->addSubview(caption);

    auto separator = std::make_shared<View>(Rect(0, 0, W, 0.5));
    separator->setBackgroundColor(Color::rgb(224, 224, 224));
    contentView()->addSubview(separator);

    titleBtn = KNTitleBtn::create({W - 100, 7.5, 90, 35});
    titleBtn->setBackgroundImage(Image::named("down_btn"));
    // The label is inset 10 from the button's left edge and is 30 narrower than the button, so the
    // right part of the down_btn image stays uncovered. With the 90-wide button, the label is 60
    // wide.
    label = std::make_shared<Label>(Rect(10, 0, titleBtn->frame().width() - 30, 35));
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(13));
    titleBtn->addSubview(label);
    contentView()->addSubview(titleBtn);
}

void KNShopSettleSendStyleCell::setSendStyleString(const std::string& style) {
    sendStyleString = style;
    label->setText(style);
}
