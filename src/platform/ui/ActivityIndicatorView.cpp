/*
 * A spinner that starts hidden and ignores touches, shows while animating, and hides on stop only
 * when hidesWhenStopped is set; WhiteLarge is 37 points square, the other styles 20.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect(0, 0, style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20,
                style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20)),
      style_(style),
      color_(style == ActivityIndicatorStyle::Gray ? Color::gray() : Color::white()) {
    setHidden(true);
    setUserInteractionEnabled(false);
}

// While animating, the flag is only stored and takes effect at the next stop.
void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    if (!animating_) setHidden(h);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

}  // namespace platform
