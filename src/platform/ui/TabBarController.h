#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"

namespace platform {

class TabBarController;

// One tab of the bar: a control showing the item's image, title and badge.
class TabBarButton : public Control {
  public:
    TabBarButton(std::shared_ptr<TabBarItem> item, long index);
    std::string className() const override { return "TabBarButton"; }
    const std::shared_ptr<TabBarItem>& item() const { return item_; }
    long index() const { return index_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // Shown only while the item has a badge.
    const std::shared_ptr<Label>& badgeLabel() const { return badgeLabel_; }
    // Copies the item into the views, in the selected or normal look.
    void update(bool selected, const Color& tint);
    void layoutSubviews() override;

  private:
    std::shared_ptr<TabBarItem> item_;
    long index_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> badgeLabel_;
};

// The bar of tabs at the bottom of a tab-bar controller.
class TabBar : public View {
  public:
    static constexpr double kHeight = 49;
    TabBar();
    std::string className() const override { return "TabBar"; }

    const Color& barTintColor() const { return barTint_; }
    void setBarTintColor(const Color& c) { barTint_ = c; }
    // The colour of the selected tab; unset: the view's tint.
    Color selectedItemTintColor() const { return selectedTint_.value_or(tintColor()); }
    void setSelectedItemTintColor(const Color& c) {
        selectedTint_ = c;
        setNeedsLayout();
    }
    const Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Image& i) { backgroundImage_ = i; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }

    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }
    void setItems(const std::vector<std::shared_ptr<TabBarItem>>& items,
                  std::function<void(long)> onTap);
    void setSelectedIndex(long index);
    long selectedIndex() const { return selected_; }
    void layoutSubviews() override;

  private:
    Color barTint_ = Color::rgb(247, 247, 247);
    std::optional<Color> selectedTint_;
    Image backgroundImage_;
    bool translucent_ = true;
    long selected_ = -1;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
};

class TabBarControllerDelegate {
  public:
    virtual ~TabBarControllerDelegate() = default;
    // Asked only when the user taps a tab.
    virtual bool shouldSelectViewController(TabBarController& tabBarController,
                                            ViewController& viewController) {
        (void)tabBarController;
        (void)viewController;
        return true;
    }
    virtual void didSelectViewController(TabBarController& tabBarController,
                                         ViewController& viewController) {
        (void)tabBarController;
        (void)viewController;
    }
};

// Tabs of screens (usually navigation controllers) with a bar at the bottom.
// Selecting from code switches at once; a user's tap asks the delegate first.
class TabBarController : public ViewController {
  public:
    static constexpr long kNotFound = -1;

    TabBarController();
    std::string className() const override { return "TabBarController"; }
    void loadView() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    long selectedIndex() const { return selected_; }
    // From code: the delegate is not asked.
    void setSelectedIndex(long index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }
    // The bar is shown unless hidden or a pushed screen hides it.
    bool isTabBarShown() const;

    // A user's tap on a tab: asks shouldSelect, switches, tells didSelect.
    // Tapping the selected tab of a navigation stack returns it to its root.
    // Answers whether the tab was taken.
    bool tapTab(long index);

    // A tab's item changed: the bar shows it anew.
    void tabBarItemsChanged();

  protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() override;
    void childStackChanged() override;

  private:
    void layoutContainer(ContainerView& view);
    void select(long index);

    std::vector<std::shared_ptr<ViewController>> tabs_;
    long selected_ = kNotFound;
    std::shared_ptr<TabBar> tabBar_;
    std::shared_ptr<View> shownView_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace platform
