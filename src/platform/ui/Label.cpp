/*
 * Keeps a label's text in two forms and measures it with the shared text measurer. Plain text
 * drops the attributed copy, and attributed text also replaces the plain string, so text_ is what
 * gets measured either way.
 */
#include "platform/ui/Label.h"

#include "platform/text/TextMeasurer.h"

namespace platform {

Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
    text_ = text;
    attributed_.reset();
}

void Label::setAttributedText(const AttributedString& text) {
    attributed_ = text;
    text_ = text.string();
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return Size{};
    Size max{TextMeasurer::unlimited, TextMeasurer::unlimited};
    // With one line the width limit stays unlimited, so the text never wraps. A width of 0 also
    // leaves it unlimited.
    if (numberOfLines_ != 1 && size.width > 0) max.width = size.width;
    auto& measurer = TextMeasurer::shared();
    if (attributed_) {
        double spacing = 0;
        // The line spacing used is the largest value found in any run.
        for (const auto& run : attributed_->runs())
            spacing = std::max(spacing, run.attributes.lineSpacing);
        return measurer.boundingSize(text_, attributed_->fontRuns(font_), font_, max,
                                     numberOfLines_, spacing);
    }
    return measurer.boundingSize(text_, font_, max, numberOfLines_);
}

}  // namespace platform
