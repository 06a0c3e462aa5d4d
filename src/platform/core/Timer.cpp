#include "platform/core/Timer.h"

namespace platform {

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Action action,
                                             RunLoop& loop) {
    // The phone clamps non-positive intervals to a tiny positive one.
    if (interval <= 0) interval = 0.0001;
    std::shared_ptr<Timer> timer(new Timer(loop, interval, repeats, std::move(action)));
    timer->arm(loop.now() + interval);
    return timer;
}

Timer::Timer(RunLoop& loop, double interval, bool repeats, Action action)
    : loop_(loop), interval_(interval), repeats_(repeats), action_(std::move(action)) {}

Timer::~Timer() {
    if (id_) loop_.cancel(id_);
}

void Timer::arm(double fireAt) {
    // The scheduled work holds the timer: the loop keeps a valid timer alive.
    id_ = loop_.schedule(fireAt, [self = shared_from_this(), fireAt] {
        self->id_ = 0;
        if (!self->valid_) return;
        if (self->repeats_) self->arm(fireAt + self->interval_);
        else self->valid_ = false;
        Action action = self->action_;  // the action may invalidate and drop the timer
        if (action) action(*self);
    });
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    auto keep = weak_from_this().lock();  // may be the last reference, held by the loop
    if (id_) {
        auto id = id_;
        id_ = 0;
        loop_.cancel(id);
    }
    action_ = nullptr;
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = weak_from_this().lock();
    Action action = action_;
    if (!repeats_) invalidate();
    if (action) action(*this);
}

}  // namespace platform
