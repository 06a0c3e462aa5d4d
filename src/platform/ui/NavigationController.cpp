/*
 * Keeps a stack of view controllers and shows the top one's view under a shared navigation bar.
 * Every change (set, push, pop) builds a new vector and passes it to replaceStack. replaceStack
 * fixes parent links, hands the top two items to the bar and tells the parent controller. Once the
 * view is loaded and the top has changed, it also swaps the shown view, inside an appearance
 * transition when on screen. loadView builds a container whose layout callback re-frames the bar
 * and the shown view. contentFrame decides whether that view starts below the bar.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform {

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

NavigationController::NavigationController(const std::shared_ptr<ViewController>& root)
    : NavigationController() {
    if (root) {
        stack_.push_back(root);
        // The parent link needs a shared owner; create() sets it.
    }
}

std::shared_ptr<NavigationController> NavigationController::create(
    const std::shared_ptr<ViewController>& root) {
    // Unlike the root-taking constructor, this goes through setViewControllers while shared-owned,
    // so the root gets its parent link at once.
    auto nav = std::make_shared<NavigationController>();
    if (root) nav->setViewControllers({root});
    return nav;
}

void NavigationController::loadView() {
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The callback holds the controller weakly. Once the controller is gone, layout does nothing.
    auto view = std::make_shared<ContainerView>(Screen::main().bounds(), [weak](ContainerView& v) {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->layoutContainer(v);
    });
    view->setBackgroundColor(Color::white());
    setView(view);
    // A stack given to the constructor gets its parent links now.
    for (auto& vc : stack_) {
        // Screens already parented here are skipped so no link is added twice.
        if (vc->parentViewController().get() != this) addChildViewController(vc);
    }
    bar_->setFrame(
        Rect(0, NavigationBar::kStatusBarHeight, view->frame().width(), NavigationBar::kHeight));
    // Tapping the bar's back button pops one screen, animated.
    bar_->setBackAction([weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->popViewControllerAnimated(true);
    });
    view->addSubview(bar_);
    updateBar();
    if (auto top = topViewController()) {
        shownView_ = top->view();
        shownView_->setFrame(contentFrame());
        // Inserting below the bar keeps the bar above the content.
        view->insertSubviewBelow(shownView_, bar_);
    }
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    // A screen presented by the top screen wins over one presented by this controller.
    if (top && top->presentedViewController())
        return top->presentedViewController()->topOfPresentationChain();
    if (auto p = presentedViewController()) return p->topOfPresentationChain();
    return top;
}

Rect NavigationController::contentFrame() {
    Rect b = view()->bounds();
    // With bounds 320x480 and an opaque visible bar, the frame is (0, 64, 320, 416). When the bar
    // is hidden or translucent, it is the whole 320x480. max(0) guards bounds shorter than 64.
    if (bar_->isHidden() || bar_->isTranslucent()) return Rect(0, 0, b.width(), b.height());
    double top = NavigationBar::kStatusBarHeight + NavigationBar::kHeight;
    return Rect(0, top, b.width(), std::max(0.0, b.height() - top));
}

void NavigationController::layoutContainer(ContainerView& view) {
    Rect b = view.bounds();
    // The bar follows the container's width; its y and height are fixed.
    bar_->setFrame(Rect(0, NavigationBar::kStatusBarHeight, b.width(), NavigationBar::kHeight));
    if (shownView_) shownView_->setFrame(contentFrame());
}

void NavigationController::updateBar() {
    std::shared_ptr<NavigationItem> top, back;
    if (!stack_.empty()) top = stack_.back()->navigationItemPtr();
    if (stack_.size() > 1) back = stack_[stack_.size() - 2]->navigationItemPtr();
    bar_->showItems(top, back);
}

bool NavigationController::hidesBottomBar() const {
    // The loop starts at 1, so the root screen's flag never counts.
    for (std::size_t i = 1; i < stack_.size(); ++i) {
        if (stack_[i]->hidesBottomBarWhenPushed()) return true;
    }
    return false;
}

std::shared_ptr<TabBarItem> NavigationController::tabBarItem() {
    // Without its own item, this controller reports the root screen's; an empty stack falls back
    // to the base class.
    if (!hasOwnTabBarItem() && !stack_.empty()) return stack_.front()->tabBarItem();
    return ViewController::tabBarItem();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() {
    // Only the top screen takes part in appearance callbacks.
    if (auto top = topViewController()) return {top};
    return {};
}

// Hiding the bar changes contentFrame, so the shown view is re-framed at once.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    bar_->setHidden(hidden);
    if (isViewLoaded()) view()->setNeedsLayout();
    if (shownView_) shownView_->setFrame(contentFrame());
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> next,
                                        bool animated) {
    // The strong reference keeps this controller alive through callbacks that could drop its last
    // owner. mutate captures it too.
    auto keep = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto oldTop = topViewController();
    auto old = stack_;
    // Parent links: the new stack's screens are children, the others are not.
    for (auto& vc : old) {
        // Screens leaving the stack lose their parent. Screens that stay keep their link
        // untouched.
        if (std::find(next.begin(), next.end(), vc) == next.end())
            vc->removeFromParentViewController();
    }
    for (auto& vc : next) {
        if (vc->parentViewController().get() != this) addChildViewController(vc);
    }
    stack_ = next;
    auto newTop = topViewController();
    updateBar();
    if (auto parent = parentViewController()) parent->childStackChanged();
    // The bar is already updated. With no loaded view there is nothing to swap, and when only
    // lower screens changed the shown view stays.
    if (!isViewLoaded() || oldTop == newTop) return;

    bool onScreen = isVisible();
    auto container = view();
    auto mutate = [this, keep, container, newTop] {
        if (shownView_) shownView_->removeFromSuperview();
        shownView_.reset();
        if (newTop) {
            shownView_ = newTop->view();
            shownView_->setFrame(contentFrame());
            container->insertSubviewBelow(shownView_, bar_);
        }
    };
    if (onScreen) {
        // The out or in list is empty when there is no old or new top.
        std::vector<std::shared_ptr<ViewController>> out, in;
        if (oldTop) out.push_back(oldTop);
        if (newTop) in.push_back(newTop);
        runAppearanceTransition(out, in, animated, mutate);
    } else {
        mutate();
    }
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated) {
    std::vector<std::shared_ptr<ViewController>> next;
    for (auto& vc : controllers) {
        // Nulls and repeats are dropped, keeping first positions: {A, null, B, A} becomes {A, B}.
        if (vc && std::find(next.begin(), next.end(), vc) == next.end()) next.push_back(vc);
    }
    replaceStack(std::move(next), animated);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // Null controllers and ones already on the stack are ignored.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    // A screen owned by another parent is detached first; replaceStack then makes it a child here.
    if (auto parent = controller->parentViewController(); parent && parent.get() != this) {
        controller->removeFromParentViewController();
    }
    auto next = stack_;
    next.push_back(controller);
    replaceStack(std::move(next), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped; the result is null with one screen or none.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    auto next = stack_;
    next.pop_back();
    replaceStack(std::move(next), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.size() < 2) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // An absent controller, or one already on top, pops nothing. From A, B, C, popping to A
    // returns {B, C} and leaves {A}.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    std::vector<std::shared_ptr<ViewController>> next(stack_.begin(), it + 1);
    replaceStack(std::move(next), animated);
    return popped;
}

}  // namespace platform
