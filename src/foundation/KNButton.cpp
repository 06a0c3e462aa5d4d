/*
 * Builds KNButton: a custom-type button styled once, at construction, with the theme pink
 * background, rounded clipped corners and a white Heiti SC title, and with highlighting turned
 * off.
 */
#include "foundation/KNButton.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/text/Font.h"

// Every constructor path runs setup, including create and the default frame.
KNButton::KNButton(platform::Rect frame) : platform::Button(platform::ButtonType::Custom, frame) {
    setup();
}

std::shared_ptr<KNButton> KNButton::create(platform::Rect frame) {
    return std::make_shared<KNButton>(frame);
}

void KNButton::setHighlighted(bool) {}

void KNButton::setup() {
    setBackgroundColor(UIColor_KNColor::colorWithR(251, 124, 175));
    layer().cornerRadius = 5;
    setClipsToBounds(true);
    setTitleColor(platform::Color::white(), platform::ControlState::Normal);
    titleLabel()->setFont(platform::Font::named("Heiti SC", 14));
}
