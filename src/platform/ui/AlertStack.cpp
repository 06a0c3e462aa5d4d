/*
 * Keeps the app-wide stack of modal panels in one shared vector: a panel joins at the back when
 * presented and leaves when withdrawn, and only the back one counts as visible.
 */
#include "platform/ui/AlertStack.h"

#include <algorithm>

namespace platform {

long AlertPanel::indexOfButton(const std::string& title) const {
    auto titles = buttonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == title) return static_cast<long>(i);
    }
    return -1;
}

bool AlertPanel::isShown() const {
    return AlertStack::shared().contains(this);
}

bool AlertPanel::isVisible() const {
    return AlertStack::shared().top().get() == this;
}

void AlertPanel::present() {
    AlertStack::shared().push(shared_from_this());
}

void AlertPanel::withdraw() {
    // Holds the panel alive while the stack drops its reference, so releaseBlocks runs on a live
    // object; a panel no shared_ptr owns just yields null here.
    auto keep = weak_from_this().lock();
    AlertStack::shared().remove(this);
    releaseBlocks();
}

AlertStack& AlertStack::shared() {
    static AlertStack stack;
    return stack;
}

bool AlertStack::contains(const AlertPanel* panel) const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [panel](const auto& p) { return p.get() == panel; });
}

void AlertStack::push(std::shared_ptr<AlertPanel> panel) {
    // Null and already-stacked panels are ignored, so each panel appears at most once.
    if (!panel || contains(panel.get())) return;
    panels_.push_back(std::move(panel));
}

void AlertStack::remove(const AlertPanel* panel) {
    auto it = std::find_if(panels_.begin(), panels_.end(),
                           [panel](const auto& p) { return p.get() == panel; });
    if (it == panels_.end()) return;
    auto keep = *it;  // released after the vector no longer holds it
    panels_.erase(it);
}

void AlertStack::reset() {
    // Moving the panels out empties the stack before any of them is destroyed at the end of this
    // call.
    auto old = std::move(panels_);
    panels_.clear();
}

}  // namespace platform
