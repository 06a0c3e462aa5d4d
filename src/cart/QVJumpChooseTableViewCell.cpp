/*
 * Builds the picker row's label and mark image once, when the cell is made; show then only swaps
 * text, colour and image for each region.
 */
#include "cart/QVJumpChooseTableViewCell.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using namespace platform;

QVJumpChooseTableViewCell::QVJumpChooseTableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
}

void QVJumpChooseTableViewCell::makeTheView() {
    // A new cell is 320 x 44 until its table sizes it, as on the phone.
    const double w = frame().width() > 0 ? frame().width() : 320;
    const double h = frame().height() > 0 ? frame().height() : TableView::kDefaultRowHeight;
    typeLabel = std::make_shared<Label>(Rect(10, (h - 20) / 2, w - 40, 20));
    typeLabel->setFont(Font::systemFont(15));
    contentView()->addSubview(typeLabel);
    // The mark sits 40 points from the screen's right edge, not the cell's, and like the label is
    // centred vertically: with h = 44, y = 12.
    selectView = std::make_shared<ImageView>(Rect(Screen::main().width() - 40, (h - 20) / 2, 20, 20));
    contentView()->addSubview(selectView);
}

void QVJumpChooseTableViewCell::show(const std::string& name, bool marked) {
    typeLabel->setText(name);
    typeLabel->setTextColor(marked ? UIColor_KNColor::themeColor() : Color::black());
    // An empty image clears a mark that a reused cell may still show.
    selectView->setImage(marked ? Image::named("selected.png") : Image());
    setAccessoryType(TableViewCellAccessoryType::None);
}
