/*
 * Lays out a toolbar's items left to right. Views keep their own widths with 10-point gaps before,
 * between and after them, and flexible spaces split whatever width is left evenly.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kGap = 10;
}  // namespace

Toolbar::Toolbar(Rect frame) : View(frame) {
    setBackgroundColor(Color::rgb(247, 247, 247));
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    // Views added for the previous items are removed first, so calling setItems again never leaves
    // stale buttons; null items, flexible spaces and items without a view add nothing.
    for (auto& view : itemViews_) view->removeFromSuperview();
    itemViews_.clear();
    items_ = std::move(items);
    for (auto& item : items_) {
        if (!item || item->isFlexibleSpace()) continue;
        auto view = item->barView();
        if (!view) continue;
        addSubview(view);
        itemViews_.push_back(view);
    }
    layoutSubviews();
}

void Toolbar::layoutSubviews() {
    double fixed = kGap;
    int flexible = 0;
    for (auto& item : items_) {
        if (!item) continue;
        if (item->isFlexibleSpace()) {
            ++flexible;
            continue;
        }
        if (auto view = item->barView()) fixed += view->frame().width() + kGap;
    }
    // Example: a 320-wide bar with two 50-wide views and two flexible spaces gives fixed = 10 + 60
    // + 60 = 130, so each space gets (320 - 130) / 2 = 95. A negative remainder clamps to 0.
    const double share = flexible > 0 ? std::max(0.0, frame().width() - fixed) / flexible : 0;
    double x = kGap;
    for (auto& item : items_) {
        if (!item) continue;
        if (item->isFlexibleSpace()) {
            x += share;
            continue;
        }
        auto view = item->barView();
        if (!view) continue;
        const Rect f = view->frame();
        // Each view keeps its size and is centred vertically; x advances by its width plus the
        // gap.
        view->setFrame(Rect(x, (frame().height() - f.height()) / 2, f.width(), f.height()));
        x += f.width() + kGap;
    }
}

}  // namespace platform
