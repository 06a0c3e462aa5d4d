/*
 * Gives the invoice type button a fixed look: rounded corners, a light border and a grey 14-point
 * title, set once at construction. Its overrides then replace the platform's selected, enabled and
 * highlighted looks with its own colours.
 */
#include "cart/KNBillBtn.h"

#include "foundation/UIColor_KNColor.h"

using namespace platform;

KNBillBtn::KNBillBtn(Rect frame) : Button(ButtonType::Custom, frame) { setupView(); }

std::shared_ptr<KNBillBtn> KNBillBtn::create(Rect frame) { return std::make_shared<KNBillBtn>(frame); }

void KNBillBtn::setupView() {
    layer().cornerRadius = 5;
    setClipsToBounds(true);
    layer().borderWidth = 0.5;
    layer().borderColor = Color::white(0.8, 1);
    setTitleColor(Color::gray(), ControlState::Normal);
    titleLabel()->setFont(Font::systemFont(14));
}

// When selected, the button turns orange with a white title and a matching border. When
// unselected, it turns white with a black title and border, not the grey title that setupView gave
// it.
void KNBillBtn::setSelected(bool selected) {
    if (selected) {
        const Color orange = UIColor_KNColor::colorWithR(249, 93, 10);
        setTitleColor(Color::white(), ControlState::Normal);
        setBackgroundColor(orange);
        layer().borderColor = orange;
    } else {
        setBackgroundColor(Color::white());
        setTitleColor(Color::black(), ControlState::Normal);
        layer().borderColor = Color::black();
    }
}

// Disabling also stops touches. This rewrites the title and border colours but keeps the
// background, so calling it after setSelected(true) leaves an orange button with a black title.
void KNBillBtn::setEnabled(bool enabled) {
    setUserInteractionEnabled(enabled);
    const Color look = enabled ? Color::black() : Color::gray();
    setTitleColor(look, ControlState::Normal);
    layer().borderColor = look;
}

// The body is empty, so a touch never changes the look.
void KNBillBtn::setHighlighted(bool) {}
