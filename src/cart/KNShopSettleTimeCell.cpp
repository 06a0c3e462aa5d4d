/*
 * Builds the buyer's-note row once, in the constructor: a fixed 70-wide caption and a text field
 * filling the rest of the row, both 50 high.
 */
#include "cart/KNShopSettleTimeCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KNShopSettleTimeCell::KNShopSettleTimeCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView2();
}

std::shared_ptr<KNShopSettleTimeCell> KNShopSettleTimeCell::shopSettleTimeCell(TableView& tableView) {
    return dequeueOrCreateCell<KNShopSettleTimeCell>(tableView, kReuseIdentifier);
}

void KNShopSettleTimeCell::makeTheView2() {
    const double W = Screen::main().width();
    invoiceLabel = std::make_shared<Label>(Rect(10, 0, 70, 50));
    invoiceLabel->setText("买家留言：");
    invoiceLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(invoiceLabel);

    // The field starts at x 80, just past the caption, and W - 90 leaves a right margin of 10. On
    // a 375-wide screen the field is 285 wide.
    textField = std::make_shared<TextField>(Rect(80, 0, W - 90, 50));
    textField->setPlaceholder("选填，可填写您和卖家达成一致的要求");
    textField->setFont(Font::systemFont(14));
    textField->setReturnKeyType(ReturnKeyType::Done);
    contentView()->addSubview(textField);
}
