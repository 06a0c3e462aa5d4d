/*
 * Keeps a control's enabled, selected and highlighted flags, folds them into a ControlState bit
 * set, and runs registered actions for events. Each setter calls stateChanged only when the value
 * really changes. performTap turns the highlight on, runs the TouchDown actions, turns the
 * highlight off and then runs the TouchUpInside actions.
 */
#include "platform/ui/Control.h"

namespace platform {

void Control::setEnabled(bool enabled) {
    // An unchanged value returns early, so subclasses hear stateChanged once per real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    stateChanged();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateChanged();
}

ControlState Control::state() const {
    unsigned s = 0;
    if (highlighted_) s |= static_cast<unsigned>(ControlState::Highlighted);
    // Disabled is the inverse of enabled_, so a disabled, selected control gives
    // Disabled|Selected, which is 6.
    if (!enabled_) s |= static_cast<unsigned>(ControlState::Disabled);
    if (selected_) s |= static_cast<unsigned>(ControlState::Selected);
    return static_cast<ControlState>(s);
}

void Control::addTarget(Action action, ControlEvent events) {
    // An empty function is dropped, so every stored action can be called.
    if (action) targets_.push_back(Entry{events, std::move(action)});
}

void Control::removeAllTargets() {
    targets_.clear();
}

bool Control::hasTargets(ControlEvent event) const {
    for (const Entry& e : targets_) {
        if (hasEvent(e.events, event)) return true;
    }
    return false;
}

void Control::sendActions(ControlEvent event) {
    // An action may remove this control or replace its targets.
    auto keep = weak_from_this().lock();
    // The matching actions are collected before any runs, so targets that an action adds or clears
    // don't disturb this pass.
    std::vector<Action> due;
    for (const Entry& e : targets_) {
        if (hasEvent(e.events, event)) due.push_back(e.action);
    }
    for (auto& action : due) action(*this);
}

bool Control::performTap() {
    if (!enabled_) return false;
    // The lock keeps the control alive through both events, even if an action drops its last
    // owner.
    auto keep = weak_from_this().lock();
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
    setHighlighted(false);
    sendActions(ControlEvent::TouchUpInside);
    return true;
}

}  // namespace platform
