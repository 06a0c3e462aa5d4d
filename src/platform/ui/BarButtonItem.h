#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Target.h"
#include "platform/ui/View.h"

namespace platform {

enum class BarButtonItemStyle { Plain, Bordered, Done };

// An item of a navigation bar: a custom view (usually a button with its own
// targets), or a title or an image with an action.
class BarButtonItem : public Lifetime, public std::enable_shared_from_this<BarButtonItem> {
  public:
    explicit BarButtonItem(std::shared_ptr<View> customView);
    BarButtonItem(std::string title, BarButtonItemStyle style, std::function<void()> action);
    BarButtonItem(Image image, BarButtonItemStyle style, std::function<void()> action);
    template <class T>
    BarButtonItem(std::string title, BarButtonItemStyle style, T* target, void (T::*method)())
        : BarButtonItem(std::move(title), style, bindTarget(target, method)) {}
    template <class T>
    BarButtonItem(Image image, BarButtonItemStyle style, T* target, void (T::*method)())
        : BarButtonItem(std::move(image), style, bindTarget(target, method)) {}

    // The space a toolbar shares out among its flexible items.
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    bool isFlexibleSpace() const { return flexibleSpace_; }

    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const Image& image() const { return image_; }
    void setImage(const Image& image);
    BarButtonItemStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // The title's colour of an item the bar makes; unset: the bar's tint.
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    const std::function<void()>& action() const { return action_; }
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    // What the bar shows: the custom view, or a button made for the title or
    // image whose tap runs the action.
    std::shared_ptr<View> barView();

  private:
    std::shared_ptr<View> customView_;
    std::shared_ptr<View> madeView_;
    std::string title_;
    Image image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    bool flexibleSpace_ = false;
    long tag_ = 0;
    std::function<void()> action_;
};

}  // namespace platform
