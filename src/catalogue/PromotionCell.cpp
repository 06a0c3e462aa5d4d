/*
 * Sizes the banner picture once, at construction, from the main screen's width: on a 375-point
 * screen it is 375 by 187.5.
 */
#include "catalogue/PromotionCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

PromotionCell::PromotionCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Screen::main().width();
    promotionImage = std::make_shared<ImageView>(Rect(0, 0, W, W * 0.5));
    contentView()->addSubview(promotionImage);
}
