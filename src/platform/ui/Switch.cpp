/*
 * Two controls whose taps change their own value and then send ValueChanged. Switch fixes its size
 * to kWidth by kHeight whatever frame it is given. PageControl keeps the current page within 0 to
 * pages − 1, and at 0 when there are no pages.
 */
#include "platform/ui/Switch.h"

#include <algorithm>

namespace platform {

Switch::Switch(Rect frame) : Control(Rect(frame.x(), frame.y(), kWidth, kHeight)) {}

void Switch::setOn(bool on, bool) {
    on_ = on;
}

bool Switch::performTap() {
    if (!isEnabled()) return false;
    // This holds a strong reference while targets run, so an action that drops the last owner
    // cannot free the control mid-call.
    auto keep = weak_from_this().lock();
    setOn(!on_, true);
    sendActions(ControlEvent::ValueChanged);
    return true;
}

void PageControl::setNumberOfPages(long n) {
    pages_ = std::max(0L, n);
    // Example: there were 5 pages on page 4, and the count drops to 3, so the page becomes 2.
    if (current_ >= pages_) current_ = pages_ > 0 ? pages_ - 1 : 0;
}

void PageControl::setCurrentPage(long page) {
    if (pages_ <= 0) {
        current_ = 0;
        return;
    }
    current_ = std::clamp(page, 0L, pages_ - 1);
}

bool PageControl::performTap() {
    if (!isEnabled() || current_ + 1 >= pages_) return false;
    auto keep = weak_from_this().lock();
    ++current_;
    sendActions(ControlEvent::ValueChanged);
    return true;
}

}  // namespace platform
