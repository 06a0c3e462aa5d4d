/*
 * Holds a refresh control's kind, state and action, and counts how often the action ran.
 * Refreshing can begin only from Idle or NoMoreData and ends back at Idle. NoMoreData is left only
 * through resetNoMoreData.
 */
#include "platform/ui/RefreshControl.h"

namespace platform {

// Width starts at zero, and the scroll view's layout stretches it across its bounds.
RefreshControl::RefreshControl(Kind kind, std::function<void()> action)
    : View(Rect(0, 0, 0, kind == Kind::Header ? kHeaderHeight : kFooterHeight)),
      kind_(kind),
      action_(std::move(action)) {}

std::shared_ptr<RefreshControl> RefreshControl::header(std::function<void()> action) {
    return std::make_shared<RefreshControl>(Kind::Header, std::move(action));
}

std::shared_ptr<RefreshControl> RefreshControl::footer(std::function<void()> action) {
    return std::make_shared<RefreshControl>(Kind::Footer, std::move(action));
}

void RefreshControl::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    state_ = State::Refreshing;
    ++refreshCount_;
    // Keeps the control alive while the action runs, even if the action removes it from its scroll
    // view.
    auto keep = weak_from_this().lock();
    auto action = action_;
    if (action) action();
}

void RefreshControl::endRefreshing() {
    // Does nothing in NoMoreData, so a footer that loaded everything stays in that state.
    if (state_ == State::Refreshing) state_ = State::Idle;
}

void RefreshControl::endRefreshingWithNoMoreData() {
    state_ = State::NoMoreData;
}

void RefreshControl::resetNoMoreData() {
    if (state_ == State::NoMoreData) state_ = State::Idle;
}

}  // namespace platform
