#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"

namespace platform {

// The one main loop: posted work, timers and libcurl transfers all run here,
// so every callback, timer and notification of the client runs on this thread.
class RunLoop {
public:
    using TimerId = std::uint64_t;
    using Work = std::function<void()>;

    static RunLoop& main();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The loop's clock (real by default). Tests install a VirtualClock.
    void setClock(std::shared_ptr<Clock> clock);
    Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }

    // Runs `work` on the loop soon, after what was posted before. Thread-safe.
    void post(Work work);

    // Timers fire once at `fireAt` (clock time). Cancelling an unknown or
    // already fired timer is harmless.
    TimerId schedule(double fireAt, Work work);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;
    std::size_t timerCount() const { return timers_.size(); }
    // Clock time of the earliest timer, or a negative value when none.
    double nextTimerDate() const;

    // libcurl transfers: the loop adds the easy handle to its multi handle and
    // calls `done` (on the loop) when the transfer ends. The caller keeps
    // ownership of the easy handle and cleans it up in or after `done`.
    void addTransfer(CURL* easy, std::function<void(CURLcode)> done);
    void removeTransfer(CURL* easy);
    std::size_t transfersInFlight() const { return transfers_.size(); }

    // One turn: posted work, due timers, then waits for network activity up
    // to `maxWait` real seconds (0: no wait) and finishes ended transfers.
    void runOnce(double maxWait);
    // Turns until `done()` holds or `realTimeout` real seconds passed. Answers `done()`.
    bool runUntil(const std::function<bool()>& done, double realTimeout);
    // Turns until no work is posted and no transfer is in flight (timers may
    // remain), bounded by `realTimeout` real seconds. Answers whether it settled.
    bool settle(double realTimeout);
    // Runs until stop(); for the executable.
    void run();
    void stop();

    // Virtual clock only: moves time forward by `seconds`, firing every timer
    // that falls due in order, with the clock set to each timer's date.
    void advance(double seconds);

    bool hasPostedWork() const;

    // Drops all posted work, timers and transfers (between tests).
    void reset();

private:
    void runPosted();
    void fireDueTimers();
    void pumpNetwork(double maxWait);
    // Hands ended transfers to their callbacks; answers whether there were any.
    bool finishTransfers();

    std::shared_ptr<Clock> clock_;
    mutable std::mutex postMutex_;
    std::vector<Work> posted_;

    // Ordered by (fireAt, id) so timers of equal date fire in scheduling order.
    std::map<std::pair<double, TimerId>, Work> timers_;
    std::unordered_map<TimerId, double> timerDates_;
    TimerId nextTimerId_ = 1;

    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::function<void(CURLcode)>> transfers_;
    bool stopped_ = false;
};

}  // namespace platform
