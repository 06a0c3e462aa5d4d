/*
 * Builds a fixed row once: a half-point hairline at the top, a 25-point icon at (20, 12), a grey
 * 15-point label from x 55, and a hairline at y 49, each line spanning the screen's width. Callers
 * set the icon and text through minelistImage and minelistLabel.
 */
#include "member/FXMineCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

FXMineCell::FXMineCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeView();
}

void FXMineCell::makeView() {
    const double width = Screen::main().width();
    // An opaque grey with a white level of 246/255, about 0.965, shared by both hairlines.
    const Color hairline = Color::white(246 / 255.0, 1);
    auto top = std::make_shared<View>(Rect(0, 0, width, 0.5));
    top->setBackgroundColor(hairline);
    contentView()->addSubview(top);
    minelistImage = std::make_shared<ImageView>(Rect(20, 12, 25, 25));
    contentView()->addSubview(minelistImage);
    minelistLabel = std::make_shared<Label>(Rect(55, 5, 150, 40));
    minelistLabel->setTextAlignment(TextAlignment::Left);
    minelistLabel->setTextColor(Color::white(0.4, 1));
    minelistLabel->setFont(Font::systemFont(15));
    contentView()->addSubview(minelistLabel);
    // At y 49 and 0.5 high, this line ends at 49.5, inside a 50-point row.
    auto bottom = std::make_shared<View>(Rect(0, 49, width, 0.5));
    bottom->setBackgroundColor(hairline);
    contentView()->addSubview(bottom);
}
