#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/text/Font.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/InsertionPoint.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace platform {

class TextView;

inline constexpr const char* kTextViewTextDidChangeNotification =
    "UITextViewTextDidChangeNotification";

class TextViewDelegate : public virtual ScrollViewDelegate {
  public:
    virtual bool textViewShouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView& textView) { (void)textView; }
    virtual bool textViewShouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(TextView& textView) { (void)textView; }
    virtual bool shouldChangeTextInRange(TextView& textView, TextRange range,
                                         const std::string& replacement) {
        (void)textView;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView& textView) { (void)textView; }
};

// A multi-line text input (or a read-only text when not editable).
class TextView : public ScrollView {
  public:
    explicit TextView(Rect frame = {});
    std::string className() const override { return "TextView"; }

    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    virtual void setAttributedText(const AttributedString& text);
    const std::optional<Font>& font() const { return font_; }
    virtual void setFont(const Font& font) { font_ = font; }
    // The font drawn when none was set.
    Font effectiveFont() const { return font_.value_or(Font::systemFont(12)); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    // The keyboard's return key (its title; what it does is the delegate's).
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    // The grey text a subclass shows while the view is empty ("" for none);
    // the driver finds an input by it.
    virtual std::string placeholderText() const { return {}; }
    EdgeInsets textContainerInset() const { return textInset_; }
    void setTextContainerInset(EdgeInsets i) { textInset_ = i; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> d);

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Where typing goes, in UTF-16 units of the text (the end unless moved).
    std::size_t insertionPoint() const { return insertion_.in(text_); }
    void setInsertionPoint(std::size_t offset) { insertion_.moveTo(offset); }

    // The user's typing, character by character at the insertion point, each
    // asked of the delegate ("\n" is the return key). Answers the characters taken.
    int typeText(const std::string& text);
    // The delete key: removes the character before the insertion point when allowed.
    bool deleteBackward();
    // Replaces the whole text at once, asking the delegate.
    bool replaceText(const std::string& text);
    bool performTap();

  private:
    bool applyChange(TextRange range, const std::string& replacement);

    std::string text_;
    InsertionPoint insertion_;
    std::optional<AttributedString> attributed_;
    std::optional<Font> font_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    bool selectable_ = true;
    EdgeInsets textInset_{8, 0, 8, 0};
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace platform
