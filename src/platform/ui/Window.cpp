/*
 * Keeps the window's view tree and its screens' appearance in step. setRootViewController() takes
 * the old root's whole modal chain off the window and puts the new root's view at the bottom,
 * inside an appearance transition once makeKeyAndVisible() has shown the window. Before that, the
 * views are swapped with no callbacks, and the first makeKeyAndVisible() sends the "appear"
 * callbacks to the top of the root's chain.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace platform {

Window::Window(Rect frame) : View(frame) {}

Window::Window() : View(Screen::main().bounds()) {}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

std::shared_ptr<ViewController> Window::topViewController() const {
    return root_ ? root_->topOfPresentationChain() : nullptr;
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == root_) return;
    // Holds a reference to the window for the rest of this call, while the transition runs
    // `mutate`.
    auto keep = shared_from_this();
    auto old = root_;
    std::shared_ptr<ViewController> oldTop = old ? old->topOfPresentationChain() : nullptr;
    std::vector<std::shared_ptr<ViewController>> chain;
    // The old root and each screen it presented, in order, so that all their views can leave the
    // window.
    for (auto vc = old; vc; vc = vc->presentedViewController()) chain.push_back(vc);
    root_ = controller;
    auto mutate = [this, chain, old] {
        for (auto& vc : chain) {
            // Only views this window still holds are removed; a view moved elsewhere is left
            // alone.
            if (vc->isViewLoaded() && vc->view()->superviewPointer() == this)
                vc->view()->removeFromSuperview();
        }
        if (old) old->tearDownPresentationChain();
        if (root_) {
            auto& v = root_->view();
            v->setFrame(bounds());
            // Index 0 puts the root's view below the presented screens' views and any overlays.
            insertSubview(v, 0);
        }
    };
    if (visible_) {
        std::vector<std::shared_ptr<ViewController>> out, in;
        if (oldTop) out.push_back(oldTop);
        if (controller) in.push_back(controller);
        // Only the old chain's top screen disappears; the new root appears.
        runAppearanceTransition(out, in, false, mutate);
    } else {
        mutate();
    }
}

void Window::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    Application::shared().setKeyWindow(self);
    setHidden(false);
    // A second call only makes the window key again.
    if (visible_) return;
    visible_ = true;
    if (root_) {
        auto top = root_->topOfPresentationChain();
        runAppearanceTransition({}, {top}, false, {});
    }
}

}  // namespace platform
