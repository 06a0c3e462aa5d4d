#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace platform {

// A stack of screens under a navigation bar. Only the top screen's view is
// in the controller's view; it fills the controller below the bar when the
// bar is opaque, or the whole controller when the bar is hidden or translucent.
class NavigationController : public ViewController {
  public:
    NavigationController();
    explicit NavigationController(const std::shared_ptr<ViewController>& root);
    static std::shared_ptr<NavigationController> create(
        const std::shared_ptr<ViewController>& root);
    std::string className() const override { return "NavigationController"; }

    void loadView() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const {
        return stack_.empty() ? nullptr : stack_.back();
    }
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped screen, or null at the root.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return bar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The tab item is the root screen's unless this controller was given one.
    std::shared_ptr<TabBarItem> tabBarItem() override;
    // Whether a screen on the stack above the root hides the tab bar.
    bool hidesBottomBar() const;

    // The frame the top screen's view gets.
    Rect contentFrame();

  protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() override;

  private:
    void replaceStack(std::vector<std::shared_ptr<ViewController>> next, bool animated);
    void layoutContainer(ContainerView& view);
    void updateBar();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> shownView_;
};

}  // namespace platform
