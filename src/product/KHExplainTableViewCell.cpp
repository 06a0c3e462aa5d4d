#include "product/KHExplainTableViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

// Builds one service row: a 20-pt icon at left, a 16-pt title beside it, and a gray multi-line
// explanation below starting 50 pt in. A half-point rule at y 79.5 closes an 80-pt row.
KHExplainTableViewCell::KHExplainTableViewCell() : TableViewCell(TableViewCellStyle::Default) {
    const double W = Screen::main().width();
    legftImage = std::make_shared<ImageView>();
    legftImage->setFrame({10, 10, 20, 20});
    contentView()->addSubview(legftImage);
    titleLabel = std::make_shared<Label>(Rect(legftImage->frame().maxX() + 20, 5, W - 50, 30));
    titleLabel->setFont(Font::systemFont(16));
    contentView()->addSubview(titleLabel);
    explainLabel = std::make_shared<Label>(Rect(50, titleLabel->frame().maxY(), W - 50, 40));
    explainLabel->setNumberOfLines(0);
    explainLabel->setTextColor(Color::gray());
    explainLabel->setFont(Font::systemFont(13));
    contentView()->addSubview(explainLabel);
    auto separator = std::make_shared<View>(Rect(0, 79.5, W, 0.5));
    separator->setBackgroundColor(Color::gray());
    contentView()->addSubview(separator);
}

void KHExplainTableViewCell::autuLayout() {
    // Only a screen exactly 480 high shrinks the title to 13 pt, and no call sets it back. A
    // reused cell keeps the size it last got.
    if (Screen::main().height() == 480) titleLabel->setFont(Font::systemFont(13));
}
