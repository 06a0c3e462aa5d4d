/*
 * Lays out a choice mark from the frame given at construction: a round bordered button as wide as
 * the view is high, with a label filling the rest after a 5-point gap.
 */
#include "cart/KNBillContentBtn.h"

using namespace platform;

KNBillContentBtn::KNBillContentBtn(Rect frame) : View(frame) { setup(); }

void KNBillContentBtn::setup() {
    const double h = frame().height();
    btn = Button::create(ButtonType::Custom, {0, 0, h, h});
    // Half the height turns the square button into a circle; for a 20-point-high view the radius
    // is 10.
    btn->layer().cornerRadius = h / 2;
    btn->setClipsToBounds(true);
    btn->layer().borderWidth = 0.5;
    btn->layer().borderColor = Color::gray();
    btn->setUserInteractionEnabled(false);
    label = std::make_shared<Label>(Rect(h + 5, 0, frame().width() - h - 5, h));
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::gray());
    addSubview(btn);
    addSubview(label);
}

void KNBillContentBtn::setHighlighted(bool) {}
