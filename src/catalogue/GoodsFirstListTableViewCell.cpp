/*
 * Builds a first-level category row once, in its constructor: a faint top hairline, a hidden pink
 * bar 5 points wide, and a centred 14-point title, all sized from a quarter of the screen width
 * after 40 is taken off.
 */
#include "catalogue/GoodsFirstListTableViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

GoodsFirstListTableViewCell::GoodsFirstListTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // Example: a 375-wide screen gives C = 83.75, so the title is 78.75 wide after the bar's 5.
    const double C = (Screen::main().width() - 40) / 4;
    auto line = std::make_shared<View>(Rect(0, 0, C, 1));
    line->setBackgroundColor(Color::gray());
    line->setAlpha(0.3);
    contentView()->addSubview(line);
    colorView = std::make_shared<View>(Rect(0, 1, 5, 49));
    colorView->setBackgroundColor(Color::rgb(251, 124, 175));
    // The bar starts hidden and is left for the row's user to show.
    colorView->setHidden(true);
    contentView()->addSubview(colorView);
    titleLabel = std::make_shared<Label>(Rect(5, 1, C - 5, 49));
    titleLabel->setFont(Font::systemFont(14));
    titleLabel->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(titleLabel);
}
