#pragma once

#include <memory>

namespace platform {

// Time as the run loop sees it: seconds since 1970-01-01 UTC.
// The executable reads the wall clock; tests move a virtual clock by hand so
// that two-second hints and one-second countdowns fire without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual bool isVirtual() const { return false; }
};

class RealClock final : public Clock {
public:
    double now() const override;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 1767225600.0 /* 2026-01-01 00:00 UTC */) : now_(start) {}
    double now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void set(double t) { now_ = t; }

private:
    double now_;
};

}  // namespace platform
