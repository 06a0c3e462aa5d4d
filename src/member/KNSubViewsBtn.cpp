/*
 * Builds the counter button's two centred black labels at creation. Beside each label it keeps the
 * last text and colour set through its setter, which the getters return.
 */
#include "member/KNSubViewsBtn.h"

using namespace platform;

KNSubViewsBtn::KNSubViewsBtn(Rect frame) : Button(ButtonType::Custom, frame) {
    setUp();
}

void KNSubViewsBtn::setUp() {
    const double width = frame().width();
    // Each label is half the height less 5: a 60-point button gives two 25-point labels, at y 5
    // and y 30, leaving 5 below.
    const double half = frame().height() / 2 - 5;
    numberLabel = std::make_shared<Label>(Rect(0, 5, width, half));
    describLabel = std::make_shared<Label>(Rect(0, numberLabel->frame().maxY(), width, half));
    for (const auto& label : {numberLabel, describLabel}) {
        label->setTextAlignment(TextAlignment::Center);
        label->setTextColor(Color::black());
        addSubview(label);
    }
}

void KNSubViewsBtn::setNumberString(const std::string& text) {
    numberString_ = text;
    numberLabel->setText(text);
}

void KNSubViewsBtn::setDescribString(const std::string& text) {
    describString_ = text;
    describLabel->setText(text);
}

void KNSubViewsBtn::setNumberColor(const Color& color) {
    numberColor_ = color;
    numberLabel->setTextColor(color);
}

void KNSubViewsBtn::setDescribColor(const Color& color) {
    describColor_ = color;
    describLabel->setTextColor(color);
}

// The font is not kept; only the labels hold it.
void KNSubViewsBtn::setStringFont(const Font& font) {
    numberLabel->setFont(font);
    describLabel->setFont(font);
}
