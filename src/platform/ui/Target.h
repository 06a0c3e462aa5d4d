#pragma once

#include <functional>
#include <memory>

namespace platform {

// Marks an object whose member functions serve as targets of controls, bar
// items and gestures. A target is held weakly, as on the phone: once the
// object is gone its actions do nothing. The token works from the
// constructor on, so a cell may make itself the target of its own buttons
// while it is being built.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> lifeToken() const { return token_; }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

// Calls `method` on `target` while the target lives; during the call the
// target is kept alive when it is held by a shared pointer.
template <class T, class... Args>
std::function<void(Args...)> bindTarget(T* target, void (T::*method)(Args...)) {
    std::weak_ptr<void> token = target->lifeToken();
    return [token, target, method](Args... args) {
        if (token.expired()) return;
        if constexpr (requires { target->weak_from_this(); }) {
            auto keep = target->weak_from_this().lock();
            (target->*method)(std::forward<Args>(args)...);
        } else {
            (target->*method)(std::forward<Args>(args)...);
        }
    };
}

}  // namespace platform
