/*
 * Holds what one screen shows in the navigation bar: a title or title view, left and right button
 * lists, the back item offered to the next screen, and whether the back button is hidden. Each
 * inline setter passes through the inherited change() helper rather than assigning the field
 * directly.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/View.h"

namespace platform {

// What a screen shows in the navigation bar while it is on top.
class NavigationItem : public BarItem {
  public:
    // The bar shows this title only when there is no title view; an empty title shows nothing.
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { change(title_, title); }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view) { change(titleView_, std::move(view)); }

    // The single-item getter returns the first entry of the list, or null when it is empty.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return left_.empty() ? nullptr : left_.front();
    }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
        change(left_, std::move(items));
    }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const {
        return right_.empty() ? nullptr : right_.front();
    }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // From the right edge inwards.
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const {
        return right_;
    }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
        change(right_, std::move(items));
    }
    // The item the next screen's back button shows for this one.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    // The bar reads this from the item below the top; its title becomes the back button's title.
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
        change(back_, std::move(item));
    }
    // When true on the top item, the bar shows no back button even with a screen below.
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { change(hidesBackButton_, hides); }

  private:
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
};

}  // namespace platform
