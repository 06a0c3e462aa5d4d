#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextField.h"

namespace platform {

TextView::TextView(Rect frame) : ScrollView(frame) {
    setBackgroundColor(Color::white());
}

void TextView::setText(const std::string& text) {
    text_ = text;
    attributed_.reset();
}

void TextView::setAttributedText(const AttributedString& text) {
    attributed_ = text;
    text_ = text.string();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    delegate_ = d;
    ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(d.lock()));
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    keyboardFocusGained();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    View::resignFirstResponder();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    keyboardFocusLost();
    return true;
}

bool TextView::applyChange(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*this, range, replacement))
        return false;
    std::size_t start = byteOffsetOfUtf16(text_, range.location);
    std::size_t end = byteOffsetOfUtf16(text_, range.end());
    text_ = text_.substr(0, start) + replacement + text_.substr(end);
    attributed_.reset();
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(kTextViewTextDidChangeNotification, this);
    return true;
}

int TextView::typeText(const std::string& text) {
    if (!isFirstResponder() && !becomeFirstResponder()) return 0;
    int taken = 0;
    for (const auto& ch : splitCharacters(text)) {
        if (applyChange(TextRange{utf16Count(text_), 0}, ch)) ++taken;
    }
    return taken;
}

bool TextView::deleteBackward() {
    if (text_.empty() || !isFirstResponder()) return false;
    auto chars = splitCharacters(text_);
    std::size_t last = utf16Count(chars.back());
    return applyChange(TextRange{utf16Count(text_) - last, last}, "");
}

bool TextView::performTap() {
    return becomeFirstResponder();
}

}  // namespace platform
