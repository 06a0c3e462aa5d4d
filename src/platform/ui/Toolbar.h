#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform {

// A bar of items laid out left to right: each item's view at its own width,
// 10 points apart and from the edges, centred in the bar's height; flexible
// spaces share what is left.
class Toolbar : public View {
  public:
    explicit Toolbar(Rect frame = {});
    std::string className() const override { return "Toolbar"; }

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    void layoutSubviews() override;

  private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;
};

}  // namespace platform
