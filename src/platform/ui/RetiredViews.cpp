/*
 * Holds retired views hidden until the list's next layout. beginLayout restores how each view was
 * hidden before retirement. endLayout then removes every restored view the list did not show,
 * unless it was retired again or moved to another superview meanwhile.
 */
#include "platform/ui/RetiredViews.h"

#include <algorithm>

namespace platform {

void RetiredViews::retire(const std::shared_ptr<View>& view) {
    if (!view) return;
    view->endEditing(true);
    // The superview and the hidden flag are recorded before hiding, so beginLayout can restore the
    // flag and endLayout can tell whether the view moved.
    retired_.push_back(Retired{view, view->superviewPointer(), view->isHidden()});
    view->setHidden(true);
}

void RetiredViews::beginLayout() {
    placing_ = std::move(retired_);
    // Moved-from vectors are left valid but with unspecified contents. Clearing makes `retired_`
    // empty so it can collect new retirements during the layout.
    retired_.clear();
    for (const Retired& r : placing_) r.view->setHidden(r.hidden);
}

void RetiredViews::endLayout(const std::function<bool(const View&)>& shows) {
    const std::vector<Retired> placed = std::move(placing_);
    placing_.clear();
    for (const Retired& r : placed) {
        // Retired again by a reload from inside the layout: it waits for the next.
        const bool again = std::any_of(retired_.begin(), retired_.end(),
                                       [&](const Retired& other) { return other.view == r.view; });
        if (!again && !shows(*r.view) && r.view->superviewPointer() == r.list) r.view->removeFromSuperview();
    }
}

}  // namespace platform
