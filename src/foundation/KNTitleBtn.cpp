/*
 * A custom button that lets the base class lay out its title and image, then moves the title to
 * start 16 pt left of the centre and puts the image right after the title. Setting a title or an
 * image re-runs that layout at once.
 */
#include "foundation/KNTitleBtn.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/text/Font.h"

KNTitleBtn::KNTitleBtn(platform::Rect frame)
    : platform::Button(platform::ButtonType::Custom, frame) {
    setup();
}

std::shared_ptr<KNTitleBtn> KNTitleBtn::create(platform::Rect frame) {
    return std::make_shared<KNTitleBtn>(frame);
}

void KNTitleBtn::setup() {
    setTitleColor(UIColor_KNColor::colorWithR(102, 102, 102), platform::ControlState::Normal);
    titleLabel()->setFont(platform::Font::systemFont(15));
}

void KNTitleBtn::layoutSubviews() {
    platform::Button::layoutSubviews();
    platform::Rect title = titleLabel()->frame();
    // A 100-pt-wide button puts the title at x 34; a 40-pt-wide title then puts the image at x 74.
    title.origin.x = frame().width() / 2 - 16;
    titleLabel()->setFrame(title);
    platform::Rect image = imageView()->frame();
    image.origin.x = title.maxX();
    imageView()->setFrame(image);
}

void KNTitleBtn::setTitle(const std::string& title, platform::ControlState state) {
    platform::Button::setTitle(title, state);
    layoutSubviews();
}

void KNTitleBtn::setImage(const platform::Image& image, platform::ControlState state) {
    platform::Button::setImage(image, state);
    layoutSubviews();
}

void KNTitleBtn::setHighlighted(bool) {}
