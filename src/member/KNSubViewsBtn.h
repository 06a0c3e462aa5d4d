#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// A number over a description: the member header's counters. Both labels are
// laid out once from the button's size at creation.
class KNSubViewsBtn : public platform::Button {
public:
    explicit KNSubViewsBtn(platform::Rect frame = {});
    std::string className() const override { return "KNSubViewsBtn"; }

    std::shared_ptr<platform::Label> numberLabel;
    std::shared_ptr<platform::Label> describLabel;

    const std::string& numberString() const { return numberString_; }
    void setNumberString(const std::string& text);
    const std::string& describString() const { return describString_; }
    void setDescribString(const std::string& text);
    const platform::Color& numberColor() const { return numberColor_; }
    void setNumberColor(const platform::Color& color);
    const platform::Color& describColor() const { return describColor_; }
    void setDescribColor(const platform::Color& color);
    // Styles both labels.
    void setStringFont(const platform::Font& font);

private:
    void setUp();

    std::string numberString_;
    std::string describString_;
    platform::Color numberColor_ = platform::Color::black();
    platform::Color describColor_ = platform::Color::black();
};
