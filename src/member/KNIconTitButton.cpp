/*
 * Builds the icon-over-title button. setUp lays out a 30-point icon centred 20 points from the top
 * and a centred title below it. Each setter stores its value and passes it to the subview while
 * that subview still exists. setNumber adds a rounded badge sized to its digits at the icon's
 * top-right corner.
 */
#include "member/KNIconTitButton.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

KNIconTitButton::KNIconTitButton(Rect frame) : Button(ButtonType::Custom, frame) {
    setUp();
}

void KNIconTitButton::setUp() {
    const double width = frame().width();
    auto icon = std::make_shared<ImageView>(Rect(width / 2 - 15, 20, 30, 30));
    addSubview(icon);
    iconImg = icon;
    // The title starts 5 points under the icon and takes the rest of the height; in a 90-high
    // button that is y 55 with 35 points left.
    const double top = icon->frame().maxY() + 5;
    auto title = std::make_shared<Label>(Rect(0, top, width, frame().height() - top));
    title->setTextAlignment(TextAlignment::Center);
    addSubview(title);
    label = title;
}

void KNIconTitButton::setIconString(const std::string& name) {
    iconString_ = name;
    if (auto icon = iconImg.lock()) icon->setImage(Image::named(name));
}

void KNIconTitButton::setDescribString(const std::string& text) {
    describString_ = text;
    if (auto title = label.lock()) title->setText(text);
}

void KNIconTitButton::setDescribColor(const Color& color) {
    describColor_ = color;
    if (auto title = label.lock()) title->setTextColor(color);
}

void KNIconTitButton::setStringFont(const Font& font) {
    if (auto title = label.lock()) title->setFont(font);
}

void KNIconTitButton::setNumber(std::int64_t number) {
    number_ = number;
    auto badge = std::make_shared<Label>();
    badge->setBackgroundColor(UIColor_KNColor::themeColor());
    badge->layer().cornerRadius = 7;
    badge->setClipsToBounds(true);
    badge->setText(std::to_string(number));
    const Font font = Font::systemFont(13);
    badge->setFont(font);
    badge->setTextColor(Color::white());
    badge->setTextAlignment(TextAlignment::Center);
    const Size size = titleNameLabelHeightContent(badge->text(), font);
    // Without a live icon, the badge is placed against a default Rect.
    const Rect icon = iconImg.lock() ? iconImg.lock()->frame() : Rect();
    // The badge overlaps the icon's corner, starting 5 points in from its right edge. With the
    // icon at x 30–60, y 20 and a 16-high text, the badge lands at x 55, y 14, and is 10 points
    // wider than the text.
    badge->setFrame({icon.maxX() - 5, icon.y() - size.height + 10, size.width + 10, size.height});
    badge->setHidden(number < 1);
    addSubview(badge);
    numLabel = badge;
}

Size KNIconTitButton::titleNameLabelHeightContent(const std::string& text, const Font& font) {
    if (text.empty()) return {};
    return TextMeasurer::shared().boundingSize(text, font, {Screen::main().width() - 20, 2000});
}
