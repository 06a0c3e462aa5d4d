/*
 * Builds the invoice content heading row and supplies the heading label that the type and title
 * rows also use, so all three headings share position, font and colour.
 */
#include "cart/KNBillContentCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<KNBillContentCell> KNBillContentCell::billContentWithTableView(TableView& tableView) {
    return dequeueOrCreateCell<KNBillContentCell>(tableView, kReuseIdentifier);
}

KNBillContentCell::KNBillContentCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
}

std::shared_ptr<Label> KNBillContentCell::headingLabel(const std::string& text) {
    // The width comes from the screen at each call: 187.5 on a 375-point screen.
    auto label = std::make_shared<Label>(Rect(20, 14, Screen::main().width() / 2, 20));
    label->setText(text);
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::gray());
    return label;
}

void KNBillContentCell::makeTheView() {
    contentView()->addSubview(headingLabel("发票内容"));
    // A half-point grey rule at y 48, below the heading, which spans y 14 to 34.
    auto line = std::make_shared<View>(Rect(0, 48, Screen::main().width(), 0.5));
    line->setBackgroundColor(Color::gray());
    contentView()->addSubview(line);
}
