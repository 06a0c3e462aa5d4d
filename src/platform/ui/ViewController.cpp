/*
 * Drives screen controllers: each loads its root view lazily, sits in a tree of parent and child
 * controllers, and may join a modal chain in which a presenter owns the screen it presents and
 * that screen points back weakly. Presenting and dismissing set the links first, then call
 * runAppearanceTransition, which swaps views in the window, sends the will-callbacks at once and
 * the did-callbacks on a later run-loop turn. The begin/end pair moves each controller through
 * appearing and disappearing states and forwards to child controllers whose views sit inside its
 * own.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace platform {

void runAppearanceTransition(const std::vector<std::shared_ptr<ViewController>>& disappearing,
                             const std::vector<std::shared_ptr<ViewController>>& appearing,
                             bool animated, const std::function<void()>& mutate,
                             std::function<void()> completion) {
    // The incoming screens load their views first, then the outgoing ones
    // hear that they go, then the incoming ones that they come.
    for (auto& vc : appearing) {
        // Loading first means viewDidLoad has run before any viewWillAppear.
        if (vc) vc->view();
    }
    for (auto& vc : disappearing) {
        if (vc) vc->beginAppearanceTransition(false, animated);
    }
    // Runs between the will-disappear and will-appear calls, so incoming screens hear they will
    // appear with their views already placed.
    if (mutate) mutate();
    for (auto& vc : appearing) {
        if (vc) vc->beginAppearanceTransition(true, animated);
    }
    // With nothing to end and no callback, no task is posted.
    if (disappearing.empty() && appearing.empty() && !completion) return;
    // The did-callbacks always wait for a later turn of the main run loop, animated or not; the
    // captures keep every controller alive until then.
    RunLoop::main().post([disappearing, appearing, completion = std::move(completion)] {
        for (auto& vc : disappearing) {
            if (vc) vc->endAppearanceTransition();
        }
        for (auto& vc : appearing) {
            if (vc) vc->endAppearanceTransition();
        }
        if (completion) completion();
    });
}

ViewController::ViewController() : navigationItem_(std::make_shared<NavigationItem>()) {}

ViewController::~ViewController() = default;

const std::shared_ptr<View>& ViewController::view() {
    // loadingView_ stops a recursive load when loadView, or code it calls, asks for the view.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // A loadView override that sets no view gets a plain screen-sized view, without the
        // default's white background.
        if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
        view_->setViewController(weak_from_this());
        loadingView_ = false;
        auto keep = weak_from_this().lock();
        viewDidLoad();
    }
    if (!view_) {
        // Asked for the view from inside loadView before it set one.
        static const std::shared_ptr<View> none;
        // Returns a reference, so a static null pointer serves instead of a temporary.
        return none;
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
    // Setting a view directly skips viewDidLoad.
    if (view_) view_->setViewController(weak_from_this());
}

void ViewController::loadView() {
    view_ = std::make_shared<View>(Screen::main().bounds());
    view_->setBackgroundColor(Color::white());
}

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem_->setTitle(title);
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    // Created once from the current title; later setTitle calls change only the navigation item.
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, Image{}, 0);
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
    if (auto tab = tabBarController()) tab->tabBarItemsChanged();
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parentViewController().get() == this) return;
    // A controller has one parent; views are left untouched.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
    auto parent = parentViewController();
    if (!parent) return;
    // The parent's list may hold the last strong reference.
    auto keep = shared_from_this();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller never returns itself.
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto tab = std::dynamic_pointer_cast<TabBarController>(p)) return tab;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::rootAncestor() {
    auto vc = shared_from_this();
    while (auto p = vc->parentViewController()) vc = p;
    return vc;
}

std::shared_ptr<ViewController> ViewController::topOfPresentationChain() {
    auto vc = shared_from_this();
    while (vc->presented_) vc = vc->presented_;
    return vc;
}

void ViewController::tearDownPresentationChain() {
    auto vc = shared_from_this();
    while (vc) {
        // Saved before the reset, which may drop the only owner of the next screen.
        auto next = vc->presented_;
        vc->presented_.reset();
        if (next) next->presenting_.reset();
        vc = next;
    }
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // Presentation links live on the root ancestor, so any child answers for its root.
    auto self = const_cast<ViewController*>(this)->rootAncestor();
    return self->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    auto self = const_cast<ViewController*>(this)->rootAncestor();
    return self->presenting_.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, std::function<void()> completion) {
    if (!controller) return;
    auto presenter = rootAncestor();
    Window* window = presenter->isViewLoaded() ? presenter->view_->window() : nullptr;
    // A screen inside a view that is not a whole window layer presents from
    // the top of the window's modal chain.
    if (window && presenter->view_->superviewPointer() != window && window->rootViewController()) {
        // When the root ancestor's view is not a direct child of the window, presenting starts
        // from the top of the window root controller's modal chain.
        presenter = window->rootViewController()->topOfPresentationChain();
    }
    // Each screen presents at most one other; failed checks log and return without calling
    // completion.
    if (presenter->presented_) {
        Log::error("ui: a screen that already presents another cannot present " +
                   controller->className());
        return;
    }
    if (!window) {
        Log::error("ui: cannot present " + controller->className() +
                   " from a screen that is not in the window");
        return;
    }
    if (controller->parentViewController() || controller->presenting_.lock() ||
        controller == presenter) {
        Log::error("ui: " + controller->className() + " is already shown elsewhere");
        return;
    }
    // Linked before the transition, so the will-callbacks already see the presentation.
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    auto windowView = std::static_pointer_cast<Window>(window->shared_from_this());
    auto presenterView = presenter->view_;
    runAppearanceTransition(
        {presenter}, {controller}, animated,
        [windowView, presenterView, controller] {
            auto& v = controller->view();
            v->setFrame(windowView->bounds());
            // A presented screen covers everything shown before it, overlays too.
            windowView->addSubview(v);
            // The covered screen leaves the window, as on the phone.
            presenterView->removeFromSuperview();
        },
        std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
    auto self = rootAncestor();
    std::shared_ptr<ViewController> target;
    // Called on a presenter, it dismisses what it presents; on a presented screen, it dismisses
    // that screen.
    if (self->presented_)
        target = self->presented_;
    else if (self->presenting_.lock())
        target = self;
    if (!target) return;
    auto presenter = target->presenting_.lock();
    if (!presenter) return;
    std::vector<std::shared_ptr<ViewController>> chain;
    // The target and every screen stacked on it; the last one is the screen showing.
    for (auto vc = target; vc; vc = vc->presented_) chain.push_back(vc);
    auto top = chain.back();
    Window* window = top->isViewLoaded() ? top->view_->window() : nullptr;
    std::shared_ptr<View> windowView = window ? window->shared_from_this() : nullptr;

    // Every link in the chain is cut before any callback runs.
    presenter->presented_.reset();
    for (auto& vc : chain) {
        vc->presenting_.reset();
        vc->presented_.reset();
    }
    // Only the top screen of the chain gets disappearance callbacks; the presenter gets appearance
    // ones.
    runAppearanceTransition(
        {top}, {presenter}, animated,
        [windowView, presenter, chain] {
            if (!windowView) return;
            auto& pv = presenter->view();
            auto targetView = chain.front()->view_;
            // Placing the presenter just below the dismissed screen keeps overlays above it;
            // otherwise it goes to the back.
            if (targetView && targetView->superview() == windowView)
                windowView->insertSubviewBelow(pv, targetView);
            else
                windowView->insertSubview(pv, 0);
            pv->setFrame(windowView->bounds());
            for (auto& vc : chain) {
                if (vc->view_ && vc->view_->superview() == windowView)
                    vc->view_->removeFromSuperview();
            }
        },
        [chain, completion = std::move(completion)] {
            (void)chain;  // the dismissed screens live until the change has ended
            if (completion) completion();
        });
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto keep = shared_from_this();
    // Stored so the matching end passes the same flag to the did-callbacks.
    lastAnimated_ = animated;
    if (appearing) {
        // A begin for a screen already visible is ignored, children included.
        if (isVisible()) return;
        view();
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
        // Children are gathered after the hook, so ones placed in viewWillAppear are included.
        for (auto& child : appearanceChildren()) child->beginAppearanceTransition(true, animated);
    } else {
        if (!isVisible()) return;
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
        for (auto& child : appearanceChildren()) child->beginAppearanceTransition(false, animated);
    }
}

void ViewController::endAppearanceTransition() {
    auto keep = shared_from_this();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(lastAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(lastAnimated_);
    } else {
        // An end with no transition in progress does nothing and is not forwarded.
        return;
    }
    for (auto& child : appearanceChildren()) child->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() {
    std::vector<std::shared_ptr<ViewController>> out;
    if (!view_) return out;
    for (auto& child : children_) {
        // Children with unloaded views, or views outside this controller's view, are skipped.
        if (child->isViewLoaded() && child->view_->isDescendantOf(view_.get()))
            out.push_back(child);
    }
    return out;
}

}  // namespace platform
