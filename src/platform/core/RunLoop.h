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
    // libcurl opens this many connections at most to one host, whatever the
    // host speaks (CURLMOPT_MAX_HOST_CONNECTIONS); over HTTP/2 it puts the
    // host's transfers on them as streams, as far as the server's stream
    // limit allows.
    static constexpr int kConnectionsPerHost = 6;
    // Of those, pictures hold this many at most, so a screen's request
    // always finds one however many pictures are loading.
    static constexpr int kPictureConnectionsPerHost = 4;
    // How long a request (kind Request) may wait for a connection before it
    // fails unsent, in real seconds: with the 10 s it then has once sent,
    // which its redirects and second sending share, a tap is answered within
    // 20 s however many requests wait. Pictures wait as long as it takes:
    // those nobody wants any more are taken back.
    static constexpr double kRequestWaitLimit = 10;

    // libcurl transfers: the loop sends the easy handle to `url` (the address
    // it was given) in the order added, each once it is sure to find a
    // connection at once, and calls `done` (on the loop) when the transfer
    // ends. It counts the connections a host's sent transfers hold: the one
    // each is on, as libcurl reports it (streams of one HTTP/2 connection
    // count it once), and one for each transfer not yet on one. A transfer
    // goes while the host's transfers hold fewer than six connections, a
    // picture while pictures hold fewer than four, so nothing waits inside
    // libcurl, where a request's time-out would run and it could queue
    // behind pictures. Until then a transfer waits in the loop, with its
    // time-out not yet running; a request that found no connection within
    // the wait limit ends unsent with CURLE_OPERATION_TIMEDOUT. The caller
    // keeps ownership of the easy handle and cleans it up in or after `done`.
    //
    // `deadline` (monotonicNow() seconds; 0: none) is when the transfer must
    // have ended, for a later sending of a request that has already gone
    // once (a redirect followed, a read sent again): it waits in the loop
    // until then at most, whatever its kind, and once sent has only what is
    // left of it, so every sending of a tap shares the tap's one limit.
    void addTransfer(CURL* easy, TransferKind kind, const std::string& url,
                     std::function<void(CURLcode)> done, double deadline = 0);
    // The clock of transfers' limits: monotonic seconds of real time.
    static double monotonicNow();
    // Ends a transfer, sent or still waiting, without calling its `done`;
    // what its connection frees goes to what waits at the loop's next turn.
    void removeTransfer(CURL* easy);
    // Transfers added and not ended, those waiting for a connection included.
    std::size_t transfersInFlight() const { return transfers_.size(); }
    // Of those, the ones waiting for a connection.
    std::size_t transfersWaiting() const { return waiting_.size(); }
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
    // libcurl's work, and what waits sent as connections turn out shared.
    void perform();
    // Hands ended transfers to their callbacks; answers whether there were any.
    bool finishTransfers();
    struct Transfer {
        std::function<void(CURLcode)> done;
        TransferKind kind;
        std::string host;
        double waitsUntil = 0;  // monotonic seconds; 0: no limit
        double deadline = 0;    // monotonic seconds; 0: its own time-out from when sent
        bool sent = false;
        std::uint64_t sentAt = 0;  // the network turn it was sent in
        // The socket of the last connection libcurl opened for it, told by
        // CURLOPT_SOCKOPTFUNCTION: until libcurl reports the transfer on it,
        // the transfer is on its way to a connection of its own.
        curl_socket_t opened = CURL_SOCKET_BAD;
    };
    static int socketOpened(void* transfer, curl_socket_t socket, curlsocktype purpose);
    // Lets go of a sent transfer's easy handle.
    void detach(CURL* easy);
    // The connections a host's sent transfers hold, of all and of pictures.
    struct HostLoad {
        int all = 0;
        int pictures = 0;
    };
    HostLoad loadOf(const std::string& host) const;
    static bool hasPlace(const HostLoad& load, TransferKind kind);
    void send(CURL* easy, Transfer& transfer);
    // Sends what waits and now finds a connection; answers whether any went.
    bool sendWaiting();
    // Ends the requests that waited past their limit (`failed`: any); answers
    // the monotonic time of the next limit, or a negative value when none.
    double failOverdueWaiting(bool& failed);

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
    std::uint64_t networkTurns_ = 0;
    double requestWaitLimit_ = kRequestWaitLimit;
    bool stopped_ = false;
};

}  // namespace platform
