#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Target.h"
#include "platform/ui/View.h"

namespace platform {

class NavigationController;
class TabBarController;
class Window;

// A screen: it owns a view, created on first use by loadView() and then
// viewDidLoad(), and hears when that view comes and goes (push, pop, tab
// switch, modal presentation and dismissal, a new window root).
//
// The "will" callbacks run during the change, the "did" callbacks and the
// completion blocks on the main run loop right after it, as on the phone:
// a test settles the loop before it expects them.
class ViewController : public std::enable_shared_from_this<ViewController>, public Lifetime {
  public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    virtual std::string className() const { return "ViewController"; }

    // The screen's view; loads it on first use.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);

    // Creates the view: a plain view the size of the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void didReceiveMemoryWarning() {}
    // A touch on the screen's view, or on a view inside it that takes no
    // touches itself (no control, row, input, gesture or scrolling list on
    // the way). Only screens that say they handle touches are told.
    virtual bool handlesTouches() const { return false; }
    virtual void touchesBegan() {}

    Appearance appearance() const { return appearance_; }
    // On screen (appearing or appeared).
    bool isVisible() const {
        return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
    }

    // The title; also the navigation item's title.
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    NavigationItem& navigationItem() { return *navigationItem_; }
    const std::shared_ptr<NavigationItem>& navigationItemPtr() const { return navigationItem_; }
    // Made on first use with the screen's title.
    virtual std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    // The nearest navigation / tab-bar controller among the ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation. A screen presents from its outermost container (a
    // screen in a navigation controller presents from that controller, or from
    // the tab-bar controller around it). One that already presents something
    // refuses a second presentation, as the phone does; completion then never runs.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen (or its container) presented, with
    // everything above it; a screen that presents nothing and was presented
    // (also inside a presented container) dismisses itself.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {}) {
        dismissViewControllerAnimated(animated, std::move(completion));
    }
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;

    // The screen cast to its own class.
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // Appearance bookkeeping, used by containers and the window.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // The outermost container (the screen itself when it has no parent).
    std::shared_ptr<ViewController> rootAncestor();
    // The screen at the top of the modal chain that starts here.
    std::shared_ptr<ViewController> topOfPresentationChain();
    // Drops every modal link from here up (the window changed its root).
    void tearDownPresentationChain();

  protected:
    // Whether the screen was given (or made) its own tab item.
    bool hasOwnTabBarItem() const { return tabBarItem_ != nullptr; }
    // The children whose appearance follows this screen's.
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren();
    // A child navigation stack changed (the tab-bar controller hides its bar).
    virtual void childStackChanged() {}
    friend class NavigationController;

  private:
    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool lastAnimated_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
};

// One change of what is on screen: the "will" callbacks now, the view tree
// changed by `mutate`, the "did" callbacks and `completion` on the run loop.
void runAppearanceTransition(const std::vector<std::shared_ptr<ViewController>>& disappearing,
                             const std::vector<std::shared_ptr<ViewController>>& appearing,
                             bool animated, const std::function<void()>& mutate,
                             std::function<void()> completion = {});

// A view whose layout is done by its owner (a container screen).
class ContainerView : public View {
  public:
    explicit ContainerView(Rect frame, std::function<void(ContainerView&)> layout = {})
        : View(frame), layout_(std::move(layout)) {}
    std::string className() const override { return "ContainerView"; }
    void setLayout(std::function<void(ContainerView&)> layout) { layout_ = std::move(layout); }
    void layoutSubviews() override {
        if (layout_) layout_(*this);
    }

  private:
    std::function<void(ContainerView&)> layout_;
};

}  // namespace platform
