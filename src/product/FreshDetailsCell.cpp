/*
 * Lays out one bundle item row from left to right (picture, name, required mark), with a tick near
 * the right edge. The name label is resized to fit its text so the mark follows right after the
 * name; widthContent measures the name on one line and caps the width by the cell's width.
 */
#include "product/FreshDetailsCell.h"

#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

FreshDetailsCell::FreshDetailsCell(std::string reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // The cell takes the screen's width, which the caps in widthContent read.
    const double W = Screen::main().width();
    setFrame({0, 0, W, Screen::main().height() - 20});
    goodsImageView = std::make_shared<ImageView>(Rect(20, 10, 50, 50));
    // In the content view, which covers the cell: a tap on the name selects the row.
    contentView()->addSubview(goodsImageView);
    // The name starts 10 points right of the 50-wide picture, at x 80, with a width of 70 until
    // needCalculateWidthContent resizes it.
    label = std::make_shared<Label>(Rect(goodsImageView->frame().maxX() + 10, 10, 70, 50));
    label->setFont(Font::systemFont(13));
    label->setTextAlignment(TextAlignment::Left);
    contentView()->addSubview(label);
    selectLabel = std::make_shared<Label>(Rect(label->frame().maxX() + 10, 10, 40, 50));
    selectLabel->setFont(Font::systemFont(13));
    selectLabel->setTextAlignment(TextAlignment::Left);
    selectLabel->setText("[必选]");
    contentView()->addSubview(selectLabel);
    checkImageView = std::make_shared<ImageView>(Rect(W - 40, 25, 20, 20));
    checkImageView->setImage(Image::named("cart_y"));
    contentView()->addSubview(checkImageView);
}

void FreshDetailsCell::needCalculateWidthContent(const std::string& name) {
    Rect frame = label->frame();
    frame.size.width = widthContent(name);
    label->setFrame(frame);
    // The mark is moved after every resize, so it follows the name's new right edge.
    selectLabel->setFrame({label->frame().maxX() + 10, 10, 40, 50});
}

double FreshDetailsCell::widthContent(const std::string& text) const {
    if (text.empty()) return 0;
    const double width = TextMeasurer::shared().boundingSize(text, Font::systemFont(13), {1000, 40}, 1).width;
    const double cw = frame().width();
    // On a 375-wide cell, a name measuring 250 is held to 235 and one measuring 120 gets 130; at
    // exactly 320 the first cap of 200 applies, and above 414 there is no cap.
    if (width > 200 && cw <= 320) return 200;
    if (width > 235 && cw >= 320 && cw <= 375) return 235;
    if (width > 294 && cw >= 375 && cw <= 414) return 294;
    return width + 10;
}
