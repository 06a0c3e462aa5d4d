#pragma once

#include <functional>
#include <utility>

namespace platform {

// What a bar shows for a screen or a tab: the bar showing the item listens
// here, and shows the item anew whenever one of its properties changes.
class BarItem {
  public:
    BarItem() = default;
    BarItem(const BarItem&) = delete;
    BarItem& operator=(const BarItem&) = delete;

    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  protected:
    ~BarItem() = default;

    // Sets a property and tells the bar.
    template <class Property, class Value>
    void change(Property& property, Value&& value) {
        property = std::forward<Value>(value);
        changed();
    }
    void changed() {
        if (onChange_) onChange_();
    }

  private:
    std::function<void()> onChange_;
};

}  // namespace platform
