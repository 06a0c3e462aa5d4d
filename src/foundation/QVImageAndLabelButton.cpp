/*
 * A clear custom button holding a 20 x 20 image view and a left-aligned 14-pt label, both added as
 * subviews once, in setup().
 */
#include "foundation/QVImageAndLabelButton.h"

#include "platform/text/Font.h"

QVImageAndLabelButton::QVImageAndLabelButton(platform::Rect frame)
    : platform::Button(platform::ButtonType::Custom, frame) {
    setup();
}

std::shared_ptr<QVImageAndLabelButton> QVImageAndLabelButton::create(platform::Rect frame) {
    return std::make_shared<QVImageAndLabelButton>(frame);
}

void QVImageAndLabelButton::setup() {
    setBackgroundColor(platform::Color::clear());
    // The image sits 10 pt from the top so that it is centred on the 40-pt label height: 10 + 20 +
    // 10 = 40.
    imageV_ = std::make_shared<platform::ImageView>(platform::Rect(0, 10, 20, 20));
    addSubview(imageV_);
    label_ = std::make_shared<platform::Label>(platform::Rect(30, 0, frame().width() - 30, 40));
    label_->setTextAlignment(platform::TextAlignment::Left);
    label_->setFont(platform::Font::systemFont(14));
    addSubview(label_);
}
