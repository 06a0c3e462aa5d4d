#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

// The app's window: the root screen's view at the bottom, screens presented
// modally above it, and overlays (hints, sheets) added on top of everything.
class Window : public View {
  public:
    explicit Window(Rect frame);
    // The size of the screen.
    Window();
    std::string className() const override { return "Window"; }
    Window* asWindow() override { return this; }

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // Replaces the root: what the old root presented goes with it.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // A view above everything in the window.
    void addOverlay(const std::shared_ptr<View>& view) { addSubview(view); }
    // The screen on top: the end of the root's modal chain.
    std::shared_ptr<ViewController> topViewController() const;

  private:
    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
};

}  // namespace platform
