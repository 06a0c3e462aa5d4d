/*
 * Implements a text field's editing, with a simulated keyboard shared by all fields. Focus changes
 * go through becomeFirstResponder and resignFirstResponder, which consult the delegate, fire
 * control events and notifications, and flip a file-wide keyboardShown flag that posts keyboard
 * show and hide notifications. Every text change runs through applyChange. applyChange asks the
 * delegate, splices text_ at byte offsets converted from a UTF-16 range, updates insertion_, then
 * fires EditingChanged and a change notification. Methods that call the delegate first lock
 * weak_from_this, which keeps the field alive during callbacks when it is owned by a shared
 * pointer.
 */
#include "platform/ui/TextField.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

void post(const char* name, const void* object) {
    NotificationCenter::defaultCenter().post(name, object);
}

// The keyboard's end frame in window points and how long it moves, as the
// phone tells observers: 216 high at the bottom of the screen when it shows,
// just below the screen when it hides.
void postKeyboard(const char* name, bool showing) {
    // On a 667-high screen the keyboard's end frame starts at y 451 when showing and at y 667
    // (just off screen) when hiding.
    const auto& screen = Screen::main();
    const double height = 216;
    const double y = showing ? screen.height() - height : screen.height();
    nlohmann::ordered_json info{{"frameEnd", {0.0, y, screen.width(), height}}, {"duration", 0.25}};
    NotificationCenter::defaultCenter().post(name, nullptr, info);
}

// One flag for every field, so focus moving between fields posts a single will-show and at most
// one will-hide.
bool keyboardShown = false;

}  // namespace

void keyboardFocusGained() {
    // Posts will-show only on the hidden-to-shown transition. Repeated focus gains while shown
    // post nothing.
    if (keyboardShown) return;
    keyboardShown = true;
    postKeyboard(kKeyboardWillShowNotification, true);
}

void keyboardFocusLost() {
    // Focus moving from one input to another keeps the keyboard up; decide
    // once the move has ended.
    RunLoop::main().post([] {
        // The check runs later on the main run loop. If another view became first responder in
        // between, the keyboard stays up and no will-hide is posted.
        if (!keyboardShown || View::firstResponder()) return;
        keyboardShown = false;
        postKeyboard(kKeyboardWillHideNotification, false);
    });
}

// Splits UTF-8 text into one string per character by the lead byte's pattern: ASCII is 1 byte, and
// 110xxxxx, 1110xxxx and 11110xxx lead sequences of 2, 3 and 4 bytes. Any other byte stands alone.
// For example, "aé" gives "a" and the 2-byte "é".
std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        // A sequence cut off at the end of the text is taken as the bytes that remain rather than
        // reading past the end.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

TextField::TextField(Rect frame) : Control(frame) {}

void TextField::setLeftView(const std::shared_ptr<View>& v) {
    // The old side view leaves the field first. Passing null removes it without adding another.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = v;
    if (v) addSubview(v);
    setNeedsLayout();
}

void TextField::setRightView(const std::shared_ptr<View>& v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = v;
    if (v) addSubview(v);
    setNeedsLayout();
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    // Never, and any mode not listed, hides the side view.
    auto shown = [&](TextFieldViewMode mode) {
        switch (mode) {
            case TextFieldViewMode::Always:
                return true;
            case TextFieldViewMode::WhileEditing:
                return isEditing();
            case TextFieldViewMode::UnlessEditing:
                return !isEditing();
            default:
                return false;
        }
    };
    if (leftView_) {
        Rect f = leftView_->frame();
        // Side views keep their own size and are centred vertically. In a 40-high field a 20-high
        // view sits at y 10, and the right view sits flush with the right edge.
        leftView_->setFrame(Rect(0, (b.height() - f.height()) / 2, f.width(), f.height()));
        leftView_->setHidden(!shown(leftViewMode_));
    }
    if (rightView_) {
        Rect f = rightView_->frame();
        rightView_->setFrame(
            Rect(b.width() - f.width(), (b.height() - f.height()) / 2, f.width(), f.height()));
        rightView_->setHidden(!shown(rightViewMode_));
    }
}

bool TextField::becomeFirstResponder() {
    // Already editing: returns true without asking the delegate or sending events again.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    // The delegate may refuse before focus moves. A refusal returns false and changes nothing.
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    // Clearing on begin bypasses shouldChangeCharactersInRange and sends no change event.
    if (clearsOnBegin_) text_.clear();
    insertion_.moveToEnd();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    post(kTextFieldTextDidBeginEditingNotification, this);
    keyboardFocusGained();
    setNeedsLayout();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    // The base result is not checked. Only the delegate's shouldEnd can keep the field editing.
    View::resignFirstResponder();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    post(kTextFieldTextDidEndEditingNotification, this);
    // Hiding is only scheduled. It is skipped if another field takes focus before the posted task
    // runs.
    keyboardFocusLost();
    setNeedsLayout();
    return true;
}

bool TextField::applyChange(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement))
        return false;
    // The range counts UTF-16 units, so both ends are converted to byte offsets into the UTF-8
    // text_ before splicing.
    std::size_t start = byteOffsetOfUtf16(text_, range.location);
    std::size_t end = byteOffsetOfUtf16(text_, range.end());
    text_ = text_.substr(0, start) + replacement + text_.substr(end);
    // insertion_ is told of each accepted edit so the next typingRange or deletionRange follows
    // it.
    insertion_.changed(range, replacement);
    sendActions(ControlEvent::EditingChanged);
    post(kTextFieldTextDidChangeNotification, this);
    return true;
}

// Returns how many characters were accepted. Each character gets its own range from the current
// text and insertion point. If the delegate refuses "b" in "abc", 2 is returned and only "a" and
// "c" are inserted.
int TextField::typeText(const std::string& text) {
    if (!isEnabled()) return 0;
    if (!isFirstResponder() && !becomeFirstResponder()) return 0;
    int taken = 0;
    for (const auto& ch : splitCharacters(text)) {
        if (applyChange(insertion_.typingRange(text_), ch)) ++taken;
    }
    return taken;
}

bool TextField::deleteBackward() {
    // Works only while editing. A missing deletion range, such as one with nothing to delete,
    // returns false.
    if (!isFirstResponder()) return false;
    auto range = insertion_.deletionRange(text_);
    return range && applyChange(*range, "");
}

bool TextField::replaceText(const std::string& text) {
    if (!isEnabled()) return false;
    if (!isFirstResponder() && !becomeFirstResponder()) return false;
    // The whole text is replaced as one change, so the delegate sees a single range from 0 to the
    // full UTF-16 length.
    return applyChange(TextRange{0, utf16Count(text_)}, text);
}

bool TextField::clearText() {
    auto keep = weak_from_this().lock();
    // Only textFieldShouldClear can refuse. Clearing needs neither focus nor the enabled state,
    // and skips shouldChangeCharactersInRange.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    text_.clear();
    insertion_.moveToEnd();
    sendActions(ControlEvent::EditingChanged);
    post(kTextFieldTextDidChangeNotification, this);
    return true;
}

bool TextField::pressReturn() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return false;
    // Return ends editing only when EditingDidEndOnExit has targets. Otherwise the field stays
    // first responder, yet true is still returned.
    if (hasTargets(ControlEvent::EditingDidEndOnExit)) {
        sendActions(ControlEvent::EditingDidEndOnExit);
        resignFirstResponder();
    }
    return true;
}

// A disabled field takes no tap. An enabled one reports the tap as taken whether or not focus
// moved.
bool TextField::performTap() {
    if (!isEnabled()) return false;
    // The field took the tap also when its delegate keeps it from editing
    // (a field that opens a chooser instead).
    becomeFirstResponder();
    return true;
}

}  // namespace platform
