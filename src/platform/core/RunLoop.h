#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

    // What a transfer is for: a picture, or what a screen waits on (a store
    // request, a web page).
    enum class TransferKind { Request, Picture };
    // At most this many transfers to one host (scheme, host, port) at a time...
    static constexpr int kTransfersPerHost = 6;
    // ...of which this many pictures, so a screen's request always finds a
    // place however many pictures are loading. The places count connections:
    // a server that answers over HTTP/2 carries every transfer on its one
    // connection, and there none waits for a place.
    static constexpr int kPicturesPerHost = 4;
    // How long a request (kind Request) may wait for a place before it fails
    // unsent, in real seconds: with the 10 s it then has once sent, a tap
    // is answered within 20 s however many requests wait. Pictures wait as
    // long as it takes: those nobody wants any more are taken back.
    static constexpr double kRequestWaitLimit = 10;

    // libcurl transfers: the loop sends the easy handle to `url` (the address
    // it was given) when its host has a place for its kind, in the order
    // added, and calls `done` (on the loop) when the transfer ends. Until
    // then it waits in the loop, with its time-out not yet running; a
    // request that found no place within the wait limit ends unsent with
    // CURLE_OPERATION_TIMEDOUT. The caller keeps ownership of the easy
    // handle and cleans it up in or after `done`.
    void addTransfer(CURL* easy, TransferKind kind, const std::string& url,
                     std::function<void(CURLcode)> done);
    // Ends a transfer, sent or still waiting, without calling its `done`;
    // a sent one gives its place back to what waits at the loop's next turn.
    void removeTransfer(CURL* easy);
    // Transfers added and not ended, those waiting for a place included.
    std::size_t transfersInFlight() const { return transfers_.size(); }
    // Of those, the ones waiting for a place.
    std::size_t transfersWaiting() const { return waiting_.size(); }
    // Whether the server of `url` (scheme, host, port) answered the last
    // transfer that ended with it over HTTP/2, so that a new transfer will
    // share its one connection rather than open or take one of its own.
    bool multiplexes(const std::string& url) const;
    // The wait limit of requests added from now on (tests shorten it).
    void setRequestWaitLimit(double seconds) { requestWaitLimit_ = seconds; }
    double requestWaitLimit() const { return requestWaitLimit_; }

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
    struct Transfer {
        std::function<void(CURLcode)> done;
        TransferKind kind;
        std::string host;
        double waitsUntil = 0;  // monotonic seconds; 0: no limit
        bool sent = false;
        bool holdsPlace = false;  // sent to a server not known to multiplex
    };
    struct HostLoad {
        int pictures = 0;
        int all = 0;
    };
    bool hasPlace(const Transfer& transfer) const;
    void send(CURL* easy, Transfer& transfer);
    // Gives the place of a sent transfer back.
    void release(const Transfer& transfer);
    void sendWaiting();
    // Ends the requests that waited past their limit; answers the monotonic
    // time of the next limit, or a negative value when none.
    double failOverdueWaiting();

    std::shared_ptr<Clock> clock_;
    mutable std::mutex postMutex_;
    std::vector<Work> posted_;

    // Ordered by (fireAt, id) so timers of equal date fire in scheduling order.
    std::map<std::pair<double, TimerId>, Work> timers_;
    std::unordered_map<TimerId, double> timerDates_;
    TimerId nextTimerId_ = 1;

    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, Transfer> transfers_;
    std::deque<CURL*> waiting_;  // in the order added
    std::unordered_map<std::string, HostLoad> hosts_;
    std::unordered_set<std::string> multiplexing_;  // servers last heard over HTTP/2
    double requestWaitLimit_ = kRequestWaitLimit;
    bool sendPending_ = false;  // a place was given back since the last turn
    bool stopped_ = false;
};

}  // namespace platform
