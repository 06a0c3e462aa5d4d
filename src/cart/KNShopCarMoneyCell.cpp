/*
 * Builds the settlement's amounts row: three caption labels on the left and three right-aligned
 * value labels in the theme colour. makeTheView creates every label once, with no frame. setMoneyM
 * stores the model, and then settingData fills the text and settingFrame places the three pairs 30
 * apart.
 */
#include "cart/KNShopCarMoneyCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KNShopCarMoneyCell::KNShopCarMoneyCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<KNShopCarMoneyCell> KNShopCarMoneyCell::shopCarMoneyCellWithTableView(TableView& tableView) {
    return dequeueOrCreateCell<KNShopCarMoneyCell>(tableView, kReuseIdentifier);
}

void KNShopCarMoneyCell::makeTheView() {
    // The loop runs over the members' addresses, so each assignment fills the member itself rather
    // than a copy.
    for (auto* caption : {&goodsMoneyL, &discountL, &freightL}) {
        *caption = std::make_shared<Label>();
        (*caption)->setFont(Font::systemFont(14));
        contentView()->addSubview(*caption);
    }
    // Value labels get right alignment and the theme colour; the captions keep the default colour.
    for (auto* value : {&goodsMoneyLabel, &discountLabel, &freightLabel}) {
        *value = std::make_shared<Label>();
        (*value)->setFont(Font::systemFont(14));
        (*value)->setTextAlignment(TextAlignment::Right);
        (*value)->setTextColor(Color::rgb(251, 124, 175));
        contentView()->addSubview(*value);
    }
}

void KNShopCarMoneyCell::setMoneyM(const std::shared_ptr<KNShopCarMoneyModel>& model) {
    moneyM = model;
    settingData();
    settingFrame();
}

void KNShopCarMoneyCell::settingData() {
    goodsMoneyL->setText("商品金额");
    discountL->setText("优惠金额");
    freightL->setText("运费金额");
    // The captions are set even without a model, but the value labels then keep the text of the
    // last model shown.
    if (!moneyM) return;
    goodsMoneyLabel->setText("￥" + moneyM->goodsMoneyString);
    discountLabel->setText("- ￥" + moneyM->discountMoneyString);
    freightLabel->setText("+ ￥" + moneyM->freightAmount);
}

void KNShopCarMoneyCell::settingFrame() {
    const double W = Screen::main().width();
    const std::pair<Label*, Label*> rows[] = {
        {goodsMoneyL.get(), goodsMoneyLabel.get()}, {discountL.get(), discountLabel.get()}, {freightL.get(), freightLabel.get()}};
    // The rows start at y 10, 40 and 70, so the last one ends at 90, inside the 100 the controller
    // gives this section.
    double y = 10;
    for (auto [caption, value] : rows) {
        caption->setFrame({10, y, W / 2, 20});
        // Each value frame starts 20 left of the middle and ends 20 short of the right edge, so it
        // overlaps its caption's frame by 20.
        value->setFrame({W / 2 - 20, y, W / 2, 20});
        y += 30;
    }
}
