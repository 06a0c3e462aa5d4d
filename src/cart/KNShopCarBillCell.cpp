/*
 * Shows a chosen invoice as a summary row. All four labels are made at construction, right-aligned
 * except the name. setBillM stores the model, writes the texts and only then places the labels,
 * since the content line's position is computed from the title line's frame.
 */
#include "cart/KNShopCarBillCell.h"

#include "foundation/Value.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<KNShopCarBillCell> KNShopCarBillCell::shopCarBillCellWithTableView(TableView& tableView) {
    bool created = false;
    auto cell = dequeueOrCreateCell<KNShopCarBillCell>(tableView, kReuseIdentifier, &created);
    if (created) cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

KNShopCarBillCell::KNShopCarBillCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
}

void KNShopCarBillCell::makeTheView() {
    for (auto* label : {&nameLabel, &billStyleLabel, &billCompanyLabel, &billContentLabel}) {
        *label = std::make_shared<Label>();
        (*label)->setFont(Font::systemFont(14));
        (*label)->setTextAlignment(TextAlignment::Right);
        contentView()->addSubview(*label);
    }
    nameLabel->setTextAlignment(TextAlignment::Left);
}

void KNShopCarBillCell::setBillM(std::shared_ptr<KNShopCarBillModel> billM) {
    billM_ = std::move(billM);
    // A null model is still stored, but the labels keep their old text; on a reused row that is
    // the previous invoice's text.
    if (!billM_) return;
    settingData();
    settingFrame();
}

void KNShopCarBillCell::settingData() {
    nameLabel->setText("发票信息");
    billStyleLabel->setText(shownText(billM_->billStyle));
    // The title and content prefixes are added even when that part of the model is missing.
    billCompanyLabel->setText("发票抬头:" + shownText(billM_->billCompany));
    billContentLabel->setText("发票内容:" + shownText(billM_->billContent));
}

void KNShopCarBillCell::settingFrame() {
    const double W = Screen::main().width();
    nameLabel->setFrame({20, 25, 60, 20});
    // The type line sits near the top, 20% in and 70% of the screen wide: x 75, width 262.5 on a
    // 375-point screen.
    billStyleLabel->setFrame({0.2 * W, 5, 0.7 * W, 20});
    const Rect name = nameLabel->frame();
    // The title line starts at the name label's right edge, x 80, on the name's row at y 25. The
    // content line then goes 5 points below it, at y 50.
    billCompanyLabel->setFrame({name.maxX(), name.y(), 0.7 * W, 20});
    billContentLabel->setFrame({0.2 * W, billCompanyLabel->frame().maxY() + 5, 0.7 * W, 20});
}
