/*
 * Builds the invoice type row. The constructor makes the shared heading and three titled type
 * buttons, then lays the buttons out. Layout has to run second because it reads the frames of the
 * buttons just made; each button's x depends on the one before it.
 */
#include "cart/KNBillCell.h"

#include "cart/KNBillContentCell.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<KNBillCell> KNBillCell::billCellWithTableView(TableView& tableView) {
    return dequeueOrCreateCell<KNBillCell>(tableView, kReuseIdentifier);
}

KNBillCell::KNBillCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
    setupSubViewsFrame();
}

void KNBillCell::makeTheView() {
    billTypeLabel = KNBillContentCell::headingLabel("发票类型");
    contentView()->addSubview(billTypeLabel);
    paperBtn = KNBillBtn::create();
    paperBtn->setTitle("纸质发票");
    elcBtn = KNBillBtn::create();
    elcBtn->setTitle("电子发票");
    taxBtn = KNBillBtn::create();
    taxBtn->setTitle("增值税发票");
    for (const auto& button : {paperBtn, elcBtn, taxBtn}) contentView()->addSubview(button);
}

void KNBillCell::setupSubViewsFrame() {
    const double W = Screen::main().width();
    // Three buttons share the width with 20-point margins at each side and two 20-point gaps
    // between them (80 in all). On a 375-point screen each button is (375-80)/3 ≈ 98.3 wide.
    const double bw = (W - 80) / 3;
    paperBtn->setFrame({20, 44, bw, 30});
    // Each button starts 20 points past the previous one's right edge, and all sit at y 44, under
    // the heading.
    elcBtn->setFrame({paperBtn->frame().maxX() + 20, 44, bw, 30});
    taxBtn->setFrame({elcBtn->frame().maxX() + 20, 44, bw, 30});
}
