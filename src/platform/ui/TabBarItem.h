/*
 * Holds what one tab shows: title, normal and selected images, tag, badge and an enabled flag.
 * TabBarButton::update reads these each time the bar lays out. Every setter except setTag goes
 * through the inherited change() rather than assigning the field directly. TabBar::setItems
 * installs a change handler on each item that makes the bar lay out again.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"

namespace platform {

// A tab of the tab bar: title, image and selected image, tag and badge.
class TabBarItem : public BarItem {
  public:
    TabBarItem() = default;
    // This form sets a tag and leaves selectedImage_ null, so a selected button shows image_.
    TabBarItem(std::string title, Image image, long tag)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}
    TabBarItem(std::string title, Image image, Image selectedImage)
        : title_(std::move(title)),
          image_(std::move(image)),
          selectedImage_(std::move(selectedImage)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { change(title_, t); }
    const Image& image() const { return image_; }
    void setImage(const Image& i) { change(image_, i); }
    // Unset: the image, tinted.
    const Image& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const Image& i) { change(selectedImage_, i); }
    long tag() const { return tag_; }
    // The tag is assigned directly, without change().
    void setTag(long t) { tag_ = t; }
    // The badge text; none when empty.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    // An empty string and no value both leave the badge hidden on the button.
    void setBadgeValue(std::optional<std::string> badge) { change(badge_, std::move(badge)); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { change(enabled_, e); }

  private:
    std::string title_;
    Image image_;
    Image selectedImage_;
    long tag_ = 0;
    std::optional<std::string> badge_;
    bool enabled_ = true;
};

}  // namespace platform
