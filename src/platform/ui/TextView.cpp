/*
 * Implements the multi-line input's editing. Focus changes ask the delegate first, then tell it
 * and the shared keyboard bookkeeping. Every edit, whether typed, deleted or replaced, goes
 * through applyChange. It asks the delegate, splices the UTF-8 text at byte offsets converted from
 * the UTF-16 range, moves the insertion point, drops any attributed text and reports the change.
 * Typing and replacing focus the view first when needed; deleting needs the focus already.
 */
#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextField.h"

namespace platform {

TextView::TextView(Rect frame) : ScrollView(frame) {
    setBackgroundColor(Color::white());
}

void TextView::setText(const std::string& text) {
    text_ = text;
    insertion_.moveToEnd();
    // A plain text replaces any styled text, so attributedText() answers empty until a new
    // attributed text is set.
    attributed_.reset();
}

void TextView::setAttributedText(const AttributedString& text) {
    attributed_ = text;
    // The plain text mirrors the attributed string's characters, so text(), the insertion point
    // and later edits all work on the same characters.
    text_ = text.string();
    insertion_.moveToEnd();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    delegate_ = d;
    ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(d.lock()));
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds the view alive for the rest of the call, so a delegate callback that drops the view's
    // other owners cannot destroy it while this method still uses it.
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    // Typing after gaining focus starts at the end of the text, whatever point was set before.
    insertion_.moveToEnd();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    keyboardFocusGained();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    // A delegate veto keeps the focus and answers false; nothing else changes.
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
    // The range is in UTF-16 units and the text is UTF-8. For "é!" (é is two bytes, one unit),
    // range {1,1} gives bytes 2 and 3, so only "!" is replaced.
    std::size_t start = byteOffsetOfUtf16(text_, range.location);
    std::size_t end = byteOffsetOfUtf16(text_, range.end());
    text_ = text_.substr(0, start) + replacement + text_.substr(end);
    insertion_.changed(range, replacement);
    // Any edit drops the attributed text, so styles do not survive typing.
    attributed_.reset();
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(kTextViewTextDidChangeNotification, this);
    return true;
}

int TextView::typeText(const std::string& text) {
    // Each character is its own delegate question, so one veto skips only that character. Typing
    // "abc" with "b" refused inserts "ac" and answers 2.
    if (!isFirstResponder() && !becomeFirstResponder()) return 0;
    int taken = 0;
    for (const auto& ch : splitCharacters(text)) {
        if (applyChange(insertion_.typingRange(text_), ch)) ++taken;
    }
    return taken;
}

bool TextView::deleteBackward() {
    if (!isFirstResponder()) return false;
    auto range = insertion_.deletionRange(text_);
    // When deletionRange gives no range, this answers false without asking the delegate.
    return range && applyChange(*range, "");
}

bool TextView::replaceText(const std::string& text) {
    if (!isFirstResponder() && !becomeFirstResponder()) return false;
    // The range covers the whole current text counted in UTF-16 units, so the delegate sees one
    // replacement of everything.
    return applyChange(TextRange{0, utf16Count(text_)}, text);
}

bool TextView::performTap() {
    return becomeFirstResponder();
}

}  // namespace platform
