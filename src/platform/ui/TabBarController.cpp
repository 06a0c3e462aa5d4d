/*
 * Builds the tab strip and switches the screen shown above it. TabBar makes one TabBarButton per
 * item, gives each an equal share of its width, and re-runs update on every button at each layout,
 * so selection and item edits show on the next pass. TabBarController keeps the tabs as children
 * and tracks selected_ and shownView_. select() swaps shownView_ into the container below the bar,
 * wrapped in appearance callbacks when the controller is visible. A tap from the bar goes through
 * tapTab, which checks the item and the delegate before calling select.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace platform {

TabBarButton::TabBarButton(std::shared_ptr<TabBarItem> item, long index)
    : item_(std::move(item)),
      index_(index),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()),
      badgeLabel_(std::make_shared<Label>()) {
    // The badge is white text on red; layoutSubviews gives it the rounded pill shape.
    titleLabel_->setFont(Font::systemFont(10));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    badgeLabel_->setFont(Font::systemFont(13));
    badgeLabel_->setTextColor(Color::white());
    badgeLabel_->setBackgroundColor(Color::red());
    badgeLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    addSubview(badgeLabel_);
}

void TabBarButton::update(bool selected, const Color& tint) {
    setSelected(selected);
    // The selected image is used only when selected and when it is non-null; otherwise the plain
    // image is shown.
    Image image =
        selected && !item_->selectedImage().isNull() ? item_->selectedImage() : item_->image();
    imageView_->setImage(image);
    titleLabel_->setText(item_->title());
    titleLabel_->setTextColor(selected ? tint : Color::rgb(146, 146, 146));
    const auto& badge = item_->badgeValue();
    badgeLabel_->setText(badge.value_or(""));
    // The badge is hidden both when no value is set and when the value is an empty string.
    badgeLabel_->setHidden(!badge || badge->empty());
    setEnabled(item_->isEnabled());
    setNeedsLayout();
}

void TabBarButton::layoutSubviews() {
    Rect b = bounds();
    Size img = imageView_->image().size();
    // The image is centred across the button and vertically within a 30-point band that starts 4
    // points down. A 24-high image goes to y = 4 + 3 = 7, and anything taller than 30 sits at y =
    // 4.
    imageView_->setFrame(Rect((b.width() - img.width) / 2, 4 + std::max(0.0, (30 - img.height) / 2),
                              img.width, img.height));
    Size t = titleLabel_->sizeThatFits(Size{});
    titleLabel_->setFrame(Rect(0, b.height() - t.height - 2, b.width(), t.height));
    Size s = badgeLabel_->sizeThatFits(Size{});
    // The badge is at least 18 wide, or its text width plus 10. With height 18, a radius of 9
    // makes the ends fully round.
    double w = std::max(18.0, s.width + 10);
    badgeLabel_->setFrame(Rect(b.width() / 2 + 8, 2, w, 18));
    badgeLabel_->layer().cornerRadius = 9;
}

TabBar::TabBar() : View(Rect(0, 0, 0, kHeight)) {}

void TabBar::setItems(const std::vector<std::shared_ptr<TabBarItem>>& items,
                      std::function<void(long)> onTap) {
    // Old buttons are taken off the bar before the new set is built, so no button is left over
    // from a previous item list.
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    long index = 0;
    for (auto& item : items) {
        auto button = std::make_shared<TabBarButton>(item, index);
        button->addTarget(
            [onTap, index](Control&) {
                if (onTap) onTap(index);
            },
            ControlEvent::TouchUpInside);
        // The item holds only a weak reference to the bar; an item edit just asks the bar to lay
        // out again, which reruns update on every button.
        std::weak_ptr<View> weak = weak_from_this();
        item->setChangeHandler([weak] {
            if (auto bar = weak.lock()) bar->setNeedsLayout();
        });
        addSubview(button);
        buttons_.push_back(button);
        ++index;
    }
    setNeedsLayout();
}

void TabBar::setSelectedIndex(long index) {
    selected_ = index;
    setNeedsLayout();
}

void TabBar::layoutSubviews() {
    Rect b = bounds();
    double n = static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Buttons get equal widths: a bar 320 wide with 4 items gives buttons 80 wide, and button
        // 2 starts at x = 160.
        double w = n > 0 ? b.width() / n : 0;
        buttons_[i]->setFrame(Rect(w * static_cast<double>(i), 0, w, b.height()));
        buttons_[i]->update(static_cast<long>(i) == selected_, selectedItemTintColor());
    }
}

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

void TabBarController::loadView() {
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The layout closure captures the controller weakly, so the view it owns does not keep it
    // alive.
    auto view = std::make_shared<ContainerView>(Screen::main().bounds(), [weak](ContainerView& v) {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock()))
            self->layoutContainer(v);
    });
    view->setBackgroundColor(Color::white());
    setView(view);
    view->addSubview(tabBar_);
    if (auto vc = selectedViewController()) {
        shownView_ = vc->view();
        // The tab view goes below the bar so that the bar draws over its lower edge.
        view->insertSubviewBelow(shownView_, tabBar_);
    }
    layoutContainer(*view);
}

void TabBarController::layoutContainer(ContainerView& view) {
    Rect b = view.bounds();
    // A pushed screen that hides the bar moves it below the screen's edge.
    double y = isTabBarShown() || tabBar_->isHidden() ? b.height() - TabBar::kHeight : b.height();
    tabBar_->setFrame(Rect(0, y, b.width(), TabBar::kHeight));
    // The shown view fills the whole container, including the area under the bar.
    if (shownView_) shownView_->setFrame(Rect(0, 0, b.width(), b.height()));
}

bool TabBarController::isTabBarShown() const {
    if (tabBar_->isHidden()) return false;
    // Only a NavigationController tab can hide the bar, through its hidesBottomBar.
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    return !(nav && nav->hidesBottomBar());
}

void TabBarController::childStackChanged() {
    // A push or pop in a tab's stack may change isTabBarShown, so the container lays out again.
    if (isViewLoaded()) view()->setNeedsLayout();
}

void TabBarController::tabBarItemsChanged() {
    std::weak_ptr<ViewController> weak = weak_from_this();
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& vc : tabs_) items.push_back(vc->tabBarItem());
    tabBar_->setItems(items, [weak](long index) {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock()))
            self->tapTab(index);
    });
    tabBar_->setSelectedIndex(selected_);
}

void TabBarController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers, bool) {
    // Removing children below may drop other references to this controller, so it holds itself
    // alive here.
    auto keep = shared_from_this();
    auto oldSelected = selectedViewController();
    for (auto& vc : tabs_) {
        if (std::find(controllers.begin(), controllers.end(), vc) == controllers.end())
            vc->removeFromParentViewController();
    }
    tabs_.clear();
    for (auto& vc : controllers) {
        // Null entries and repeats are skipped, and controllers that are already children are not
        // added again.
        if (!vc || std::find(tabs_.begin(), tabs_.end(), vc) != tabs_.end()) continue;
        if (vc->parentViewController().get() != this) addChildViewController(vc);
        tabs_.push_back(vc);
    }
    tabBarItemsChanged();
    // The old selection keeps its place if it is still in the list. If the old tab B is now first
    // in [B, A], index is 0; otherwise the first tab is used.
    long index = 0;
    if (oldSelected) {
        auto it = std::find(tabs_.begin(), tabs_.end(), oldSelected);
        if (it != tabs_.end()) index = it - tabs_.begin();
    }
    // The old index refers to the old list. Clearing it makes select() see no outgoing controller,
    // so it always installs the chosen tab.
    selected_ = kNotFound;
    if (shownView_ &&
        (!oldSelected || std::find(tabs_.begin(), tabs_.end(), oldSelected) == tabs_.end())) {
        // The old tab is gone: it goes without ceremony.
        if (oldSelected && isVisible()) {
            oldSelected->beginAppearanceTransition(false, false);
            oldSelected->endAppearanceTransition();
        }
        shownView_->removeFromSuperview();
        shownView_.reset();
    }
    // An empty list leaves selected_ at kNotFound and nothing shown.
    if (!tabs_.empty()) select(index);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // kNotFound, or any index beyond the current list, yields null.
    if (selected_ < 0 || selected_ >= static_cast<long>(tabs_.size())) return nullptr;
    return tabs_[static_cast<std::size_t>(selected_)];
}

void TabBarController::setSelectedIndex(long index) {
    if (index < 0 || index >= static_cast<long>(tabs_.size())) return;
    select(index);
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) select(it - tabs_.begin());
}

void TabBarController::select(long index) {
    auto keep = shared_from_this();
    // The caller must pass an index within tabs_; every caller in this file checks the range
    // first.
    auto incoming = tabs_[static_cast<std::size_t>(index)];
    std::shared_ptr<ViewController> outgoing = selectedViewController();
    // Reselecting the tab already on screen does nothing. When shownView_ is null, the same tab is
    // installed again.
    if (outgoing == incoming && shownView_) return;
    selected_ = index;
    tabBar_->setSelectedIndex(index);
    // Before the view loads, only the index is stored; loadView later shows that tab.
    if (!isViewLoaded()) return;
    auto container = view();
    // The lambda holds `keep`, so the controller stays alive until a deferred transition runs it.
    auto mutate = [this, keep, container, incoming] {
        if (shownView_) shownView_->removeFromSuperview();
        shownView_ = incoming->view();
        shownView_->setFrame(container->bounds());
        container->insertSubviewBelow(shownView_, tabBar_);
        container->setNeedsLayout();
    };
    // While visible, appearance callbacks bracket the swap. The outgoing controller is left out
    // when it is the same as the incoming one.
    if (isVisible()) {
        std::vector<std::shared_ptr<ViewController>> out;
        if (outgoing && outgoing != incoming) out.push_back(outgoing);
        runAppearanceTransition(out, {incoming}, false, mutate);
    } else {
        mutate();
    }
}

bool TabBarController::tapTab(long index) {
    if (index < 0 || index >= static_cast<long>(tabs_.size())) return false;
    auto keep = shared_from_this();
    auto target = tabs_[static_cast<std::size_t>(index)];
    // A tab whose item is disabled refuses the tap before the delegate is asked.
    if (!target->tabBarItem()->isEnabled()) return false;
    if (auto d = delegate()) {
        if (!d->shouldSelectViewController(*this, *target)) return false;
    }
    // Tapping the current tab of a navigation stack pops it to its root. didSelect is still sent
    // below.
    if (index == selected_) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(target))
            nav->popToRootViewControllerAnimated(true);
    } else {
        select(index);
    }
    if (auto d = delegate()) d->didSelectViewController(*this, *target);
    return true;
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() {
    // Only the selected tab receives forwarded appearance calls.
    if (auto vc = selectedViewController()) return {vc};
    return {};
}

}  // namespace platform
