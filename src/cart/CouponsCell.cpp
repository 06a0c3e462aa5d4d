/*
 * Lays out the settlement's coupon and points row in code at construction. The top 50 points hold
 * the coupon label, a grey text and a theme-coloured count badge at the right. A 1-point separator
 * follows, then the points label with the switch. Every width follows the main screen width. A
 * change of the switch reaches switchsAution, which notifies the weak delegate.
 */
#include "cart/CouponsCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
}  // namespace

CouponsCell::CouponsCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView1();
}

std::shared_ptr<CouponsCell> CouponsCell::couponsCell(TableView& tableView) {
    // Reuses a queued cell when the table has one, otherwise creates one through the constructor.
    return dequeueOrCreateCell<CouponsCell>(tableView, kReuseIdentifier);
}

void CouponsCell::makeTheView1() {
    const double W = Screen::main().width();
    couponLabel = std::make_shared<Label>(Rect(10, 7.5, 100, 35));
    couponLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(couponLabel);

    // On a 375-wide screen the badge spans 325 to 365 and label1 spans 275 to 315, leaving 10
    // points between them.
    couponNumbers = std::make_shared<Label>(Rect(W - 50, 7.5, 40, 35));
    couponNumbers->setTextAlignment(TextAlignment::Center);
    couponNumbers->setFont(Font::systemFont(13));
    couponNumbers->setTextColor(Color::white());
    couponNumbers->setBackgroundColor(kTheme);
    couponNumbers->layer().cornerRadius = 5;
    // Clipping is needed for the 5-point corner radius to cut the badge's background.
    couponNumbers->setClipsToBounds(true);
    contentView()->addSubview(couponNumbers);

    label1 = std::make_shared<Label>(Rect(W - 100, 7.5, 40, 35));
    label1->setTextAlignment(TextAlignment::Right);
    label1->setFont(Font::systemFont(14));
    label1->setTextColor(Color::gray());
    contentView()->addSubview(label1);

    auto separator = std::make_shared<View>(Rect(0, 50, W, 1));
    separator->setBackgroundColor(Color::rgb(204, 204, 204));
    contentView()->addSubview(separator);

    // Width less 120 keeps the label clear of the switch at W - 60.
    integralLabel = std::make_shared<Label>(Rect(10, 58.5, W - 120, 35));
    integralLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(integralLabel);

    // The switch keeps its own size; only its place is set.
    switchs = std::make_shared<Switch>(Rect(W - 60, 58.5, 40, 20));
    switchs->setOn(false);
    switchs->setOnTintColor(kTheme);
    switchs->setTintColor(Color::rgb(198, 208, 215));
    switchs->addTarget(this, &CouponsCell::switchsAution, ControlEvent::ValueChanged);
    contentView()->addSubview(switchs);
}

void CouponsCell::switchsAution() {
    // Does nothing once the delegate is gone.
    if (auto delegate = deleagete.lock()) delegate->slectIntegraLabel(isSwitch);
}
