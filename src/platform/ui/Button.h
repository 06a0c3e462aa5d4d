#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

enum class ButtonType { Custom, System };

// A push button with a title, an image and a background image per state.
// What a state has not set falls back to the normal state. The title and the
// image are shown by a label and an image view the button lays out in
// layoutSubviews(), which a subclass may override to place them itself.
class Button : public Control {
  public:
    explicit Button(ButtonType type = ButtonType::Custom, Rect frame = {});
    static std::shared_ptr<Button> create(ButtonType type, Rect frame = {});
    std::string className() const override { return "Button"; }

    ButtonType buttonType() const { return type_; }

    virtual void setTitle(const std::string& title, ControlState state = ControlState::Normal);
    std::optional<std::string> title(ControlState state) const;
    void setAttributedTitle(const AttributedString& title,
                            ControlState state = ControlState::Normal);
    void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
    // The colour for the state: set, else normal's, else the type's default
    // (the tint for system buttons, white for custom ones).
    Color titleColor(ControlState state) const;
    virtual void setImage(const Image& image, ControlState state = ControlState::Normal);
    Image image(ControlState state) const;
    void setBackgroundImage(const Image& image, ControlState state = ControlState::Normal);
    Image backgroundImage(ControlState state) const;

    // What the button shows in its current state.
    std::string currentTitle() const;
    std::optional<AttributedString> currentAttributedTitle() const;
    Color currentTitleColor() const { return titleColor(state()); }
    Image currentImage() const { return image(state()); }
    Image currentBackgroundImage() const { return backgroundImage(state()); }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets i) {
        contentInsets_ = i;
        setNeedsLayout();
    }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets i) {
        titleInsets_ = i;
        setNeedsLayout();
    }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets i) {
        imageInsets_ = i;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a) { adjustsImageWhenHighlighted_ = a; }

    // Places the image and the title side by side, centred in the content
    // area (or as the content alignment says), moved by their edge insets.
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

  protected:
    void stateChanged() override;
    // Copies the current state's title, colour and image into the sub-views.
    void updateContent();

  private:
    void applyContent();

    template <class V>
    static std::optional<V> lookup(const std::map<unsigned, V>& m, ControlState state);

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, Image> images_;
    std::map<unsigned, Image> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace platform
