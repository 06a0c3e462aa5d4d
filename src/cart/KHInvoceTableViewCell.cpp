/*
 * Builds the invoice content row in its constructor: a 15-point mark at the left and a grey
 * 44-point-high label after it.
 */
#include "cart/KHInvoceTableViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KHInvoceTableViewCell::KHInvoceTableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    rightImage = std::make_shared<ImageView>(Rect(10, 14, 15, 15));
    contentView()->addSubview(rightImage);
    // Starting at 35 with width less 45 leaves 10 points at the right edge.
    contentLabel = std::make_shared<Label>(Rect(35, 0, Screen::main().width() - 45, 44));
    contentLabel->setFont(Font::systemFont(15));
    contentLabel->setTextColor(Color::white(0.4, 1));
    contentView()->addSubview(contentLabel);
}
