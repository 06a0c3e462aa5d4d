/*
 * Builds the invoice title row: the shared heading, and under it a rounded, grey-bordered 14-point
 * text input across the screen. The input's frame and placeholder are set during layout, after the
 * view is built.
 */
#include "cart/KNBillCompanyCell.h"

#include "cart/KNBillContentCell.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<KNBillCompanyCell> KNBillCompanyCell::billCompanyWithTableView(TableView& tableView) {
    return dequeueOrCreateCell<KNBillCompanyCell>(tableView, kReuseIdentifier);
}

KNBillCompanyCell::KNBillCompanyCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
    setupSubViewsFrame();
}

void KNBillCompanyCell::makeTheView() {
    billNameLabel = KNBillContentCell::headingLabel("发票抬头");
    contentView()->addSubview(billNameLabel);
    textField = std::make_shared<TextField>();
    textField->setFont(Font::systemFont(14));
    textField->layer().cornerRadius = 3;
    textField->setClipsToBounds(true);
    textField->layer().borderWidth = 0.5;
    textField->layer().borderColor = Color::gray();
    contentView()->addSubview(textField);
}

void KNBillCompanyCell::setupSubViewsFrame() {
    // The input spans the screen minus 20 points on each side, at y 44 like the type buttons. On a
    // 375-point screen it is 335 wide.
    textField->setFrame({20, 44, Screen::main().width() - 40, 30});
    textField->setPlaceholder("请输入您需要的发票抬头");
}
