/*
 * Builds a prize card once, when the cell is made. A fixed 80-point picture sits on the left. To
 * its right are the draw date with the quantity at its right end, a grey rule, then a two-line
 * prize name with the hidden "received" mark over its right side. Every frame is taken from the
 * screen's width, not the cell's.
 */
#include "member/KNMyPrizeCell.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Screen.h"

using namespace platform;

KNMyPrizeCell::KNMyPrizeCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<KNMyPrizeCell> KNMyPrizeCell::myPriceCellWithTableView(TableView& tableView) {
    // Reuses a cell waiting under "myPrizeCell", or makes one whose constructor has already laid
    // out all its views.
    return dequeueOrCreateCell<KNMyPrizeCell>(tableView, "myPrizeCell");
}

namespace {

// Every card label uses the 13-point system font; only colour and alignment differ, with left
// alignment by default.
std::shared_ptr<Label> cardLabel(Rect frame, const Color& color, TextAlignment alignment = TextAlignment::Left) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(13));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

void KNMyPrizeCell::makeTheView() {
    const double W = Screen::main().width();
    iconView = std::make_shared<ImageView>(Rect(10, 10, 80, 80));
    contentView()->addSubview(iconView);
    timeLabel = cardLabel(Rect(100, 10, W - 100, 20), UIColor_KNColor::themeColor());
    contentView()->addSubview(timeLabel);
    countLabel = cardLabel(Rect(W - 50, 10, 40, 20), UIColor_KNColor::themeColor(), TextAlignment::Right);
    contentView()->addSubview(countLabel);
    auto line = std::make_shared<View>(Rect(100, 40, W - 110, 1));
    line->setBackgroundColor(UIColor_KNColor::colorWithR(204, 204, 204));
    contentView()->addSubview(line);
    markView = std::make_shared<ImageView>(Rect(W - 50, 51, 40, 40));
    markView->setImage(Image::named("yilingqu.png"));
    markView->setHidden(true);
    contentView()->addSubview(markView);
    describLabel = cardLabel(Rect(100, 51, W - 110, 40), UIColor_KNColor::colorWithR(102, 102, 102));
    describLabel->setNumberOfLines(2);
    contentView()->addSubview(describLabel);
}
