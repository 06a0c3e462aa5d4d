/*
 * Builds the coupon card's view tree once, in the constructor, and fills its texts for each
 * coupon. The card is a clear view 140 high, inset 10 from each screen edge. Inside it, inset 20,
 * sits a white-bordered frame. The left two-fifths of the frame hold the price and the "优惠券"
 * caption, then comes a divider image, and the right three-fifths hold the title and the validity
 * line. The used mark sits on the card itself and starts hidden. showCoupon sets only texts and
 * the selection style, so the card's colour and the mark stay with the screen.
 */
#include "member/CouponsListCell.h"

#include "foundation/Value.h"
#include "member/CouponsListModel.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Every label on the card has white text in the system font; only the frame, the font size and the
// alignment differ.
std::shared_ptr<Label> whiteLabel(Rect frame, double fontSize, TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(Color::white());
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

CouponsListCell::CouponsListCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::clear());
    // Example: a screen 375 wide gives a card 355 by 140 and a frame 315 by 100, so iw is 315 and
    // ih is 100.
    const double W = Screen::main().width();

    backView = std::make_shared<View>(Rect(10, 0, W - 20, 140));
    backView->setBackgroundColor(Color::clear());
    contentView()->addSubview(backView);

    const Rect card = backView->frame();
    auto frame = std::make_shared<View>(Rect(20, 20, card.width() - 40, card.height() - 40));
    frame->setBackgroundColor(Color::clear());
    frame->layer().borderWidth = 1;
    frame->layer().borderColor = Color::white();
    backView->addSubview(frame);
    const double iw = frame->frame().width(), ih = frame->frame().height();

    // The "￥" label starts at x 0, as the centred price label does, and is right-aligned in its 30
    // points, so it sits just left of where a short centred amount shows.
    auto yuan = whiteLabel(Rect(0, 25, 30, ih / 3), 20, TextAlignment::Right);
    yuan->setText("￥");
    frame->addSubview(yuan);

    priceLabel = whiteLabel(Rect(0, 20, iw * 2 / 5, ih / 3), 40, TextAlignment::Center);
    frame->addSubview(priceLabel);

    // The caption runs from the price label's bottom to the frame's bottom. With ih 100, the price
    // spans y 20 to about 53.3, so the caption is about 46.7 high.
    const double captionY = priceLabel->frame().maxY();
    auto caption = whiteLabel(Rect(0, captionY, iw * 2 / 5, ih - captionY), 13, TextAlignment::Center);
    caption->setText("优惠券");
    frame->addSubview(caption);

    // The divider is 1 wide and stands at x iw*2/5 (126 when iw is 315), 5 points short of the
    // frame's top and bottom.
    auto divider = std::make_shared<ImageView>(Rect(iw * 2 / 5, 5, 1, ih - 10));
    divider->setImage(Image::named("discount"));
    frame->addSubview(divider);

    const double right = divider->frame().maxX();
    describeLabel = whiteLabel(Rect(right, 30, iw * 3 / 5, ih / 4), 13, TextAlignment::Center);
    frame->addSubview(describeLabel);
    // The title and validity lines are stacked, each ih/4 high (25 when ih is 100), so together
    // they span y 30 to 80.
    validityLabel =
        whiteLabel(Rect(right, describeLabel->frame().maxY(), iw * 3 / 5, ih / 4), 13, TextAlignment::Center);
    frame->addSubview(validityLabel);

    // The mark is added to backView, not to the bordered frame, so it sits over the card's
    // top-right corner, 10 points in from the edge.
    isusedImg = std::make_shared<ImageView>(Rect(card.width() - 70, 10, 60, 50));
    isusedImg->setHidden(true);
    backView->addSubview(isusedImg);
}

// The end-date text is read as an integer and passed to DateFormat::format as seconds, in double
// form.
std::string CouponsListCell::validityText(const std::optional<std::string>& endDate) {
    const double seconds = static_cast<double>(integerValueOf(textOf(endDate)));
    return "有效期至：" + DateFormat::format(seconds, "yyyy-MM-dd");
}

void CouponsListCell::showCoupon(const CouponsListModel& coupon) {
    priceLabel->setText(shownText(coupon.acount));
    describeLabel->setText(shownText(coupon.str1));
    validityLabel->setText(validityText(coupon.str2));
    setSelectionStyle(TableViewCellSelectionStyle::None);
}
