#include "platform/core/RunLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace platform {

namespace {
double monotonicSeconds() { return RunLoop::monotonicNow(); }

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

double RunLoop::monotonicNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()) {
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // The pool of kept connections, shared by every transfer of the loop:
    // transfers sharing HTTP/2 connections where the server offers it, and a
    // few idle ones kept for the next requests. libcurl holds each host to
    // its connections, knowing which of them multiplex; the loop hands it a
    // transfer only when one is free (addTransfer), since a transfer waiting
    // inside libcurl has its time-out running and queues behind the others.
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kConnectionsPerHost));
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
                          std::function<void(CURLcode)> done, double deadline) {
    Transfer& transfer = transfers_[easy] = Transfer{std::move(done), kind, serverOf(url)};
    transfer.deadline = deadline;
    // Whatever waits has no connection (each one freed goes to the waiting
    // in order first), so a transfer that finds one overtakes none of its kind.
    if (hasPlace(loadOf(transfer.host), kind)) {
        send(easy, transfer);
    } else {
        if (kind == TransferKind::Request) transfer.waitsUntil = monotonicSeconds() + requestWaitLimit_;
        if (deadline > 0 && (transfer.waitsUntil == 0 || deadline < transfer.waitsUntil))
            transfer.waitsUntil = deadline;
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
        // What waits goes at the loop's next turn, not now: a screen that
        // leaves takes its pictures back one after another, and none of
        // those still waiting may take the connection one of them just freed.
        detach(easy);
    } else {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), easy));
    }
}

int RunLoop::socketOpened(void* transfer, curl_socket_t socket, curlsocktype purpose) {
    if (purpose == CURLSOCKTYPE_IPCXN) static_cast<Transfer*>(transfer)->opened = socket;
    return CURL_SOCKOPT_OK;
}

namespace {
// The local port of `socket`, or 0.
long localPortOf(curl_socket_t socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}
}  // namespace

RunLoop::HostLoad RunLoop::loadOf(const std::string& host) const {
    // A connection as libcurl reports it for a transfer on one: its local
    // address and port. A transfer sent in this network turn has not been
    // placed yet and may still report the connection of its last sending;
    // one for which libcurl opened a connection (a first one, or a new one
    // for its repeat) reports the last until it is on the new one. Those
    // count as a connection of their own.
    //
    // Transfers on one connection count it once only when one of them has
    // had its reply's status: libcurl puts transfers on an HTTP/2 connection
    // before the server has said how many streams it takes, and those the
    // server refuses go again, each on a connection of its own.
    struct Connection {
        int transfers = 0;
        int pictures = 0;
        bool answered = false;
    };
    std::map<std::pair<std::string, long>, Connection> connections;
    HostLoad load;
    for (const auto& [easy, transfer] : transfers_) {
        if (!transfer.sent || transfer.host != host) continue;
        const bool picture = transfer.kind == TransferKind::Picture;
        long port = 0;
        long status = 0;
        char* address = nullptr;
        if (transfer.sentAt < networkTurns_) {
            curl_easy_getinfo(easy, CURLINFO_LOCAL_PORT, &port);
            curl_easy_getinfo(easy, CURLINFO_LOCAL_IP, &address);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        }
        if (transfer.opened != CURL_SOCKET_BAD && localPortOf(transfer.opened) != port) port = 0;
        if (port <= 0) {
            ++load.all;
            if (picture) ++load.pictures;
            continue;
        }
        Connection& connection = connections[{address ? address : "", port}];
        ++connection.transfers;
        if (picture) ++connection.pictures;
        connection.answered = connection.answered || status != 0;
    }
    for (const auto& [key, connection] : connections) {
        load.all += connection.answered ? 1 : connection.transfers;
        if (connection.pictures > 0) load.pictures += connection.answered ? 1 : connection.pictures;
    }
    return load;
}

bool RunLoop::hasPlace(const HostLoad& load, TransferKind kind) {
    if (load.all >= kConnectionsPerHost) return false;
    return kind != TransferKind::Picture || load.pictures < kPictureConnectionsPerHost;
}

void RunLoop::send(CURL* easy, Transfer& transfer) {
    transfer.sent = true;
    transfer.sentAt = networkTurns_;
    if (transfer.deadline > 0) {
        const double left = std::round((transfer.deadline - monotonicSeconds()) * 1000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::clamp(left, 1.0, 2.0e9)));
    }
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &RunLoop::socketOpened);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer);
    curl_multi_add_handle(multi_, easy);
}

void RunLoop::detach(CURL* easy) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, nullptr);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, nullptr);
}

bool RunLoop::sendWaiting() {
    // Each host's load once, then what each transfer sent adds: a connection
    // of its own until libcurl places it.
    bool sent = false;
    std::unordered_map<std::string, HostLoad> loads;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Transfer& transfer = transfers_.at(*it);
        auto load = loads.find(transfer.host);
        if (load == loads.end()) load = loads.emplace(transfer.host, loadOf(transfer.host)).first;
        if (hasPlace(load->second, transfer.kind)) {
            ++load->second.all;
            if (transfer.kind == TransferKind::Picture) ++load->second.pictures;
            send(*it, transfer);
            it = waiting_.erase(it);
            sent = true;
        } else {
            ++it;
        }
    }
    return sent;
}

double RunLoop::failOverdueWaiting(bool& failed) {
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
    failed = !overdue.empty();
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

void RunLoop::perform() {
    // Transfers libcurl just put on a shared connection make room for more,
    // which go in this turn too: an HTTP/2 host takes its pictures a few at
    // a time, as each few turn out to share.
    do {
        int running = 0;
        curl_multi_perform(multi_, &running);
        ++networkTurns_;
    } while (sendWaiting());
}

void RunLoop::pumpNetwork(double maxWait) {
    perform();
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
    perform();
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
        detach(easy);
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
    // Connections freed by transfers taken back, and those libcurl placed
    // on a shared connection since, go to what waits.
    if (!waiting_.empty()) sendWaiting();
    // A request that failed has its screen to answer: the turn waits no
    // longer for the network. Else it wakes when the next limit ends.
    bool failed = false;
    if (const double limit = failOverdueWaiting(failed); failed) {
        wait = 0;
    } else if (limit >= 0) {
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
        if (transfer.sent) detach(easy);
    }
    // Destroy callbacks outside the table: they may own objects that touch the loop.
    auto transfers = std::move(transfers_);
    transfers_.clear();
    waiting_.clear();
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
