#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The server `url` goes to, as its places are counted: scheme, host and port
// ("http://127.0.0.1:80"). An address libcurl's parser refuses is a server of
// its own; it fails when sent.
std::string serverOf(const std::string& url) {
    std::string server = url;
    CURLU* parts = curl_url();
    if (parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            server = std::string(scheme) + "://" + host + ":" + port;
            std::transform(server.begin(), server.end(), server.begin(), [](unsigned char c) {
                return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            });
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parts);
    return server;
}
}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()) {
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // The pool of kept connections, shared by every transfer of the loop:
    // requests sharing one HTTP/2 connection where the server offers it, and
    // a few idle ones kept for the next requests. How many go to one host at
    // a time the loop decides itself (addTransfer): libcurl's own cap would
    // hold a store request behind stalled pictures, its time-out running.
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 12L);
}

RunLoop::~RunLoop() {
    reset();
    curl_multi_cleanup(multi_);
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<RealClock>();
}

void RunLoop::post(Work work) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(work));
    }
    curl_multi_wakeup(multi_);
}

bool RunLoop::hasPostedWork() const {
    std::lock_guard lock(postMutex_);
    return !posted_.empty();
}

RunLoop::TimerId RunLoop::schedule(double fireAt, Work work) {
    TimerId id = nextTimerId_++;
    timers_.emplace(std::make_pair(fireAt, id), std::move(work));
    timerDates_.emplace(id, fireAt);
    return id;
}

void RunLoop::cancel(TimerId id) {
    auto it = timerDates_.find(id);
    if (it == timerDates_.end()) return;
    // Move the work out before erasing: destroying it may release objects
    // whose destructors cancel other timers.
    auto node = timers_.extract(std::make_pair(it->second, id));
    timerDates_.erase(it);
}

bool RunLoop::isScheduled(TimerId id) const { return timerDates_.count(id) != 0; }

double RunLoop::nextTimerDate() const { return timers_.empty() ? -1.0 : timers_.begin()->first.first; }

void RunLoop::addTransfer(CURL* easy, TransferKind kind, const std::string& url,
                          std::function<void(CURLcode)> done) {
    Transfer& transfer = transfers_[easy] = Transfer{std::move(done), kind, serverOf(url)};
    // Whatever waits has no place (each freed place goes to the waiting in
    // order first), so a transfer with one overtakes none of its kind.
    if (hasPlace(transfer)) {
        send(easy, transfer);
    } else {
        if (kind == TransferKind::Request) transfer.waitsUntil = monotonicSeconds() + requestWaitLimit_;
        waiting_.push_back(easy);
    }
}

void RunLoop::removeTransfer(CURL* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // The callback may own the handle: it goes only after the multi let go of it.
    Transfer transfer = std::move(it->second);
    transfers_.erase(it);
    if (transfer.sent) {
        curl_multi_remove_handle(multi_, easy);
        release(transfer);
        // What waits goes at the loop's next turn, not now: a screen that
        // leaves takes its pictures back one after another, and none of
        // those still waiting may take the place one of them just gave back.
        sendPending_ = true;
    } else {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), easy));
    }
}

bool RunLoop::multiplexes(const std::string& url) const {
    return multiplexing_.count(serverOf(url)) != 0;
}

bool RunLoop::hasPlace(const Transfer& transfer) const {
    if (multiplexing_.count(transfer.host)) return true;
    auto it = hosts_.find(transfer.host);
    if (it == hosts_.end()) return true;
    const HostLoad& load = it->second;
    if (load.all >= kTransfersPerHost) return false;
    return transfer.kind != TransferKind::Picture || load.pictures < kPicturesPerHost;
}

void RunLoop::send(CURL* easy, Transfer& transfer) {
    // On a server known to multiplex the transfer becomes one more stream of
    // the connection already counted, and takes no place of its own.
    transfer.holdsPlace = !multiplexing_.count(transfer.host);
    if (transfer.holdsPlace) {
        HostLoad& load = hosts_[transfer.host];
        ++load.all;
        if (transfer.kind == TransferKind::Picture) ++load.pictures;
    }
    transfer.sent = true;
    curl_multi_add_handle(multi_, easy);
}

void RunLoop::release(const Transfer& transfer) {
    auto it = transfer.holdsPlace ? hosts_.find(transfer.host) : hosts_.end();
    if (it != hosts_.end()) {
        --it->second.all;
        if (transfer.kind == TransferKind::Picture) --it->second.pictures;
        if (it->second.all <= 0) hosts_.erase(it);
    }
}

void RunLoop::sendWaiting() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Transfer& transfer = transfers_.at(*it);
        if (hasPlace(transfer)) {
            send(*it, transfer);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

double RunLoop::failOverdueWaiting() {
    if (waiting_.empty()) return -1.0;
    const double now = monotonicSeconds();
    double next = -1.0;
    std::vector<std::pair<CURL*, Transfer>> overdue;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto found = transfers_.find(*it);
        const double until = found->second.waitsUntil;
        if (until > 0 && until <= now) {
            overdue.emplace_back(*it, std::move(found->second));
            transfers_.erase(found);
            it = waiting_.erase(it);
        } else {
            if (until > 0 && (next < 0 || until < next)) next = until;
            ++it;
        }
    }
    // Nothing of such a request left the phone, so the store cannot have
    // applied it: the member sees the network hint, and the next tap sends
    // it as if for the first time.
    for (auto& [easy, transfer] : overdue) {
        if (transfer.done) transfer.done(CURLE_OPERATION_TIMEDOUT);
    }
    return next;
}

void RunLoop::runPosted() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& work : batch) work();
}

void RunLoop::fireDueTimers() {
    // Only timers already due when this pass starts: a timer that re-arms
    // itself for "now" waits for the next pass instead of spinning here.
    const double now = clock_->now();
    std::vector<TimerId> due;
    for (auto& [key, work] : timers_) {
        if (key.first > now) break;
        due.push_back(key.second);
    }
    for (TimerId id : due) {
        auto it = timerDates_.find(id);
        if (it == timerDates_.end()) continue;  // cancelled by an earlier timer
        auto node = timers_.extract(std::make_pair(it->second, id));
        timerDates_.erase(it);
        Work work = std::move(node.mapped());
        work();
    }
}

void RunLoop::pumpNetwork(double maxWait) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    // A finished transfer has run its callback: whoever waits on the loop must
    // see that now, not after another wait for the network.
    if (finishTransfers() || maxWait <= 0) return;
    {
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) return;
    }
    int ms = static_cast<int>(maxWait * 1000.0);
    if (ms <= 0) ms = 1;
    int numfds = 0;
    curl_multi_poll(multi_, nullptr, 0, ms, &numfds);
    curl_multi_perform(multi_, &running);
    finishTransfers();
}

bool RunLoop::finishTransfers() {
    bool finished = false;
    int msgs = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &msgs)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = transfers_.find(easy);
        if (it == transfers_.end()) continue;
        Transfer transfer = std::move(it->second);
        transfers_.erase(it);
        long version = CURL_HTTP_VERSION_NONE;
        curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
        if (version == CURL_HTTP_VERSION_2_0) {
            multiplexing_.insert(transfer.host);
        } else if (version != CURL_HTTP_VERSION_NONE) {
            multiplexing_.erase(transfer.host);
        }
        curl_multi_remove_handle(multi_, easy);
        release(transfer);
        sendWaiting();
        finished = true;
        if (transfer.done) transfer.done(result);
    }
    return finished;
}

void RunLoop::runOnce(double maxWait) {
    runPosted();
    fireDueTimers();
    double wait = maxWait;
    if (!clock_->isVirtual() && !timers_.empty()) {
        wait = std::min(wait, std::max(0.0, nextTimerDate() - clock_->now()));
    }
    if (sendPending_) {
        sendPending_ = false;
        sendWaiting();
    }
    if (const double limit = failOverdueWaiting(); limit >= 0) {
        wait = std::min(wait, std::max(0.0, limit - monotonicSeconds()));
    }
    pumpNetwork(wait);
    runPosted();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeout) {
    const double end = monotonicSeconds() + realTimeout;
    while (!done()) {
        double left = end - monotonicSeconds();
        if (left <= 0) return done();
        runOnce(std::min(left, 0.05));
    }
    return true;
}

bool RunLoop::settle(double realTimeout) {
    return runUntil([this] { return transfers_.empty() && !hasPostedWork(); }, realTimeout);
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) runOnce(0.5);
}

void RunLoop::stop() {
    stopped_ = true;
    curl_multi_wakeup(multi_);
}

void RunLoop::advance(double seconds) {
    auto* vc = dynamic_cast<VirtualClock*>(clock_.get());
    if (!vc) return;
    const double target = vc->now() + seconds;
    runPosted();
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        vc->set(std::max(vc->now(), timers_.begin()->first.first));
        fireDueTimers();
        runPosted();
    }
    vc->set(target);
    runPosted();
}

void RunLoop::reset() {
    for (auto& [easy, transfer] : transfers_) {
        if (transfer.sent) curl_multi_remove_handle(multi_, easy);
    }
    // Destroy callbacks outside the table: they may own objects that touch the loop.
    auto transfers = std::move(transfers_);
    transfers_.clear();
    waiting_.clear();
    sendPending_ = false;
    hosts_.clear();
    multiplexing_.clear();
    auto timers = std::move(timers_);
    timers_.clear();
    timerDates_.clear();
    std::vector<Work> posted;
    {
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
}

}  // namespace platform
