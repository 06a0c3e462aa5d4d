#pragma once

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"

namespace platform {

// A run-loop timer, one-shot or repeating. Like the phone's timers, a valid
// scheduled timer is kept alive by the loop until it is invalidated (or, if
// one-shot, has fired), so the screen's own reference may be weak.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Action action,
                                                 RunLoop& loop = RunLoop::main());
    ~Timer();

    void invalidate();
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    // Fires now, off schedule (a repeating timer keeps its schedule).
    void fire();

private:
    Timer(RunLoop& loop, double interval, bool repeats, Action action);
    void arm(double fireAt);

    RunLoop& loop_;
    double interval_;
    bool repeats_;
    Action action_;
    bool valid_ = true;
    RunLoop::TimerId id_ = 0;
};

}  // namespace platform
