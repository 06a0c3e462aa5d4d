#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

// A tab of the tab bar: title, image and selected image, tag and badge.
class TabBarItem {
  public:
    TabBarItem() = default;
    TabBarItem(std::string title, Image image, long tag)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}
    TabBarItem(std::string title, Image image, Image selectedImage)
        : title_(std::move(title)),
          image_(std::move(image)),
          selectedImage_(std::move(selectedImage)) {}
    TabBarItem(const TabBarItem&) = delete;
    TabBarItem& operator=(const TabBarItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) {
        title_ = t;
        changed();
    }
    const Image& image() const { return image_; }
    void setImage(const Image& i) {
        image_ = i;
        changed();
    }
    // Unset: the image, tinted.
    const Image& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const Image& i) {
        selectedImage_ = i;
        changed();
    }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    // The badge text; none when empty.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) {
        badge_ = std::move(badge);
        changed();
    }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) {
        enabled_ = e;
        changed();
    }

    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    void changed() {
        if (onChange_) onChange_();
    }
    std::string title_;
    Image image_;
    Image selectedImage_;
    long tag_ = 0;
    std::optional<std::string> badge_;
    bool enabled_ = true;
    std::function<void()> onChange_;
};

}  // namespace platform
