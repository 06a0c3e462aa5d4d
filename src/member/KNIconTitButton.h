#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// An icon over a title with a count badge at the icon's top-right corner: the
// member header's order shortcuts. The parts are laid out once from the
// button's size at creation; the button's subviews keep them alive.
class KNIconTitButton : public platform::Button {
public:
    explicit KNIconTitButton(platform::Rect frame = {});
    std::string className() const override { return "KNIconTitButton"; }

    std::weak_ptr<platform::ImageView> iconImg;
    std::weak_ptr<platform::Label> label;
    // The badge of the last setNumber.
    std::weak_ptr<platform::Label> numLabel;

    const std::string& iconString() const { return iconString_; }
    // Shows the picture of that name (none when the app has no such picture).
    void setIconString(const std::string& name);
    const std::string& describString() const { return describString_; }
    void setDescribString(const std::string& text);
    const platform::Color& describColor() const { return describColor_; }
    void setDescribColor(const platform::Color& color);
    // Styles the title.
    void setStringFont(const platform::Font& font);
    std::int64_t number() const { return number_; }
    // Keeps the count and adds a new badge showing it, hidden below 1. A
    // badge of an earlier call stays where it is, under the new one.
    void setNumber(std::int64_t number);

    // The bounding size of `text` in `font` on as many lines as it needs,
    // within the screen width − 20 and 2000 points; zero for an empty text.
    static platform::Size titleNameLabelHeightContent(const std::string& text, const platform::Font& font);

private:
    void setUp();

    std::string iconString_;
    std::string describString_;
    platform::Color describColor_ = platform::Color::black();
    std::int64_t number_ = 0;
};
