/*
 * Builds the row of one cancel reason once, at construction: a 20-point check image at the left,
 * the reason's label beside it, and a grey half-point divider along the bottom of a 50-point row.
 */
#include "orders/CancelReasonCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

CancelReasonCell::CancelReasonCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeView();
}

void CancelReasonCell::makeView() {
    const double W = Screen::main().width();
    selectImageView = std::make_shared<ImageView>(Rect(20, 15, 20, 20));
    contentView()->addSubview(selectImageView);
    // The label takes the full row height, so one line of text sits centred in it.
    nameLabel = std::make_shared<Label>(Rect(selectImageView->frame().maxX() + 20, 0, W - 80, 50));
    nameLabel->setFont(Font::systemFont(15));
    nameLabel->setTextColor(Color::rgb(100, 100, 100));
    contentView()->addSubview(nameLabel);
    auto divider = std::make_shared<View>(Rect(0, 49.5, W, 0.5));
    divider->setBackgroundColor(Color::rgb(224, 224, 224));
    contentView()->addSubview(divider);
}
