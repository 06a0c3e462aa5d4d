#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

// The look every navigation bar takes unless it sets its own: the app sets
// it once at launch (and again when it likes); bars read it when they lay out.
struct NavigationBarAppearance {
    std::optional<Color> titleColor;
    std::optional<Font> titleFont;
    Image backgroundImage;
    std::optional<Color> tintColor;
    std::optional<Color> barTintColor;
};

// The bar at the top of a navigation controller: the top screen's title (or
// title view) in the middle, its left items or a back button on the left,
// its right items on the right.
class NavigationBar : public View {
  public:
    static constexpr double kHeight = 44;
    static constexpr double kStatusBarHeight = 20;

    NavigationBar();
    std::string className() const override { return "NavigationBar"; }

    static NavigationBarAppearance& appearance();
    static void resetAppearance();

    // Effective look: the bar's own setting, else the global appearance.
    Color titleColor() const;
    Font titleFont() const;
    Image backgroundImage() const;
    Color barTintColor() const;
    Color itemTintColor() const;
    void setTitleTextAttributes(std::optional<Color> color, std::optional<Font> font);
    void setBackgroundImage(const Image& image) { backgroundImage_ = image; }
    void setBarTintColor(const Color& color) { barTintColor_ = color; }
    void setItemTintColor(const Color& color) { itemTint_ = color; }
    // A bar with a background image is opaque unless told otherwise, and then
    // the screen's view starts below it.
    bool isTranslucent() const;
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // What the bar shows: the top item and, for the back button, the one below.
    void showItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back);
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    const std::shared_ptr<NavigationItem>& topItem() const { return top_; }
    const std::shared_ptr<NavigationItem>& backItem() const { return back_; }

    // The views the bar shows now (after layout).
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<Button> backButton() const { return backButtonShown_ ? backButton_ : nullptr; }
    std::shared_ptr<View> leftView() const;
    std::shared_ptr<View> rightView() const;

    void layoutSubviews() override;

  private:
    std::optional<Color> titleColor_;
    std::optional<Font> titleFont_;
    Image backgroundImage_;
    std::optional<Color> barTintColor_;
    std::optional<Color> itemTint_;
    std::optional<bool> translucent_;
    std::shared_ptr<NavigationItem> top_;
    std::shared_ptr<NavigationItem> back_;
    std::function<void()> backAction_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    bool backButtonShown_ = false;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::shared_ptr<View> titleView_;
};

}  // namespace platform
