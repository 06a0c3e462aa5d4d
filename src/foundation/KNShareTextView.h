#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/text/Font.h"
#include "platform/ui/TextView.h"

// A multi-line text input with a grey placeholder while it is empty. Every
// change of its text, typed or set, asks for a redraw, so the placeholder
// comes and goes at once.
class KNShareTextView : public platform::TextView {
  public:
    explicit KNShareTextView(platform::Rect frame = {});
    static std::shared_ptr<KNShareTextView> create(platform::Rect frame = {});
    std::string className() const override { return "KNShareTextView"; }

    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(const std::string& placeHolder);
    std::string placeholderText() const override { return placeHolder_; }

    void setFont(const platform::Font& font) override;
    void setText(const std::string& text) override;
    void setAttributedText(const platform::AttributedString& text) override;

    // What is drawn over the empty view: the placeholder while the view has
    // no text, in the platform's light grey and the view's font (when set),
    // inside (5, 7, width - 10, height) of the given rectangle.
    bool showsPlaceHolder() const { return text().empty(); }
    static platform::Rect placeHolderRect(platform::Rect rect);
    static platform::Color placeHolderColor() { return platform::Color::lightGray(); }
    const std::optional<platform::Font>& placeHolderFont() const { return font(); }
    std::optional<platform::DrawnText> drawnText() const override;

  private:
    void setUp();

    std::string placeHolder_;
    // Ends the text-change observation when the view goes.
    platform::Observation textChange_;
};
