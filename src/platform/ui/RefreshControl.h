#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {

// The pull-to-refresh header and pull-up-to-load-more footer of a scroll,
// table or collection view. A pull sets it refreshing and runs its action;
// the screen ends the refreshing state when it likes.
class RefreshControl : public View {
  public:
    enum class Kind { Header, Footer };
    enum class State { Idle, Refreshing, NoMoreData };
    static constexpr double kHeaderHeight = 54;
    static constexpr double kFooterHeight = 44;

    RefreshControl(Kind kind, std::function<void()> action);
    static std::shared_ptr<RefreshControl> header(std::function<void()> action);
    static std::shared_ptr<RefreshControl> footer(std::function<void()> action);
    template <class T>
    static std::shared_ptr<RefreshControl> header(T* target, void (T::*method)()) {
        return header(bindTarget(target, method));
    }
    template <class T>
    static std::shared_ptr<RefreshControl> footer(T* target, void (T::*method)()) {
        return footer(bindTarget(target, method));
    }
    std::string className() const override {
        return kind_ == Kind::Header ? "RefreshHeader" : "RefreshFooter";
    }

    Kind kind() const { return kind_; }
    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    // Enters the refreshing state and runs the action (once per refresh).
    void beginRefreshing();
    void endRefreshing();
    // A footer that has loaded everything stops answering pulls until reset.
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();
    // How many times the action ran.
    int refreshCount() const { return refreshCount_; }

  private:
    Kind kind_;
    State state_ = State::Idle;
    std::function<void()> action_;
    int refreshCount_ = 0;
};

}  // namespace platform
