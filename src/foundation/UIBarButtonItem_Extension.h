#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Target.h"

// The navigation-bar items of the shop's screens, each over a custom button
// whose touch-up-inside runs the action. The target forms hold the target
// weakly: once the screen is gone the item does nothing.
class UIBarButtonItem_Extension {
  public:
    using Action = std::function<void()>;

    UIBarButtonItem_Extension() = delete;

    // A button sized to its background image: the first image normally, the
    // second while pressed. A name the app does not have gives a zero-size
    // button; the item is returned all the same. Screens' back buttons are
    // itemWithImage("back", "back", this, &Screen::leftBtnDidClick).
    static std::shared_ptr<platform::BarButtonItem> itemWithImage(
        const std::string& imageName, const std::string& selectedImageName, Action action);
    template <class T>
    static std::shared_ptr<platform::BarButtonItem> itemWithImage(
        const std::string& imageName, const std::string& selectedImageName, T* target,
        void (T::*action)()) {
        return itemWithImage(imageName, selectedImageName, platform::bindTarget(target, action));
    }

    // A 35 x 30 text button in the theme colour, system font 15.
    static std::shared_ptr<platform::BarButtonItem> itemWithTitle(const std::string& title,
                                                                  Action action);
    template <class T>
    static std::shared_ptr<platform::BarButtonItem> itemWithTitle(const std::string& title,
                                                                  T* target, void (T::*action)()) {
        return itemWithTitle(title, platform::bindTarget(target, action));
    }

    // As itemWithTitle, 60 x 30 in "Heiti SC" 15, for longer titles.
    static std::shared_ptr<platform::BarButtonItem> itemBigWithTitle(const std::string& title,
                                                                     Action action);
    template <class T>
    static std::shared_ptr<platform::BarButtonItem> itemBigWithTitle(const std::string& title,
                                                                     T* target,
                                                                     void (T::*action)()) {
        return itemBigWithTitle(title, platform::bindTarget(target, action));
    }

    // A clear 50 x 44 container at x 10 holding a 44 x 44 system button at
    // x 10 with the title over the image. The button reaches 4 pt past the
    // container's right edge and stays visible: the container does not clip.
    // The container is the item's view.
    static std::shared_ptr<platform::BarButtonItem> itemChangeLocationWithImage(
        const std::string& imageName, const std::string& title, Action action);
    template <class T>
    static std::shared_ptr<platform::BarButtonItem> itemChangeLocationWithImage(
        const std::string& imageName, const std::string& title, T* target, void (T::*action)()) {
        return itemChangeLocationWithImage(imageName, title, platform::bindTarget(target, action));
    }
};
