/*
 * Implements the loopback store: an httplib server, on a thread of its own, parses each GET and
 * POST into a ReceivedRequest, derives its operation key and passes it to handle. handle asks
 * decide, under the mutex, which page, script or default reply and which scheduled fault apply. It
 * logs the request, then waits, holds, breaks off, hangs up or answers. The mutex guards the
 * scripts, faults, releases and log that the test's thread shares with the handler threads.
 * changed_ is notified on each logged request, release, hang-up and on stopping, so every waiter
 * rechecks its condition.
 */
#include "support/StoreServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include "platform/core/RunLoop.h"
#include "platform/net/UrlDecoding.h"
#include "server/KeptConnections.h"
#include "server/SelfSignedCertificate.h"

namespace support {

namespace {

// Linear search in send order, so with a duplicated name the first value wins. The pointer points
// into `fields` and is nullptr when the name is absent.
const std::string* findField(const Fields& fields, const std::string& name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

// Drops everything from the first ';', lowercases the rest and trims trailing spaces:
// "Application/X-WWW-Form-Urlencoded ; charset=UTF-8" gives "application/x-www-form-urlencoded".
// Leading spaces stay.
std::string mediaTypeOf(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    while (!type.empty() && type.back() == ' ') type.pop_back();
    return type;
}

// The order of precedence is act/op, act alone, reqCode in the query, reqCode in the form, then
// the path. For example, ?act=goods_class&op=list gives "goods_class/list", and a bare POST to
// "/app/tag/getBaseTag.action" gives "app/tag/getBaseTag.action". An op without an act is ignored,
// and an empty path gives an empty key.
std::string keyOf(const ReceivedRequest& r) {
    const std::string* act = findField(r.query, "act");
    const std::string* op = findField(r.query, "op");
    if (act && op) return *act + "/" + *op;
    if (act) return *act;
    if (const std::string* code = findField(r.query, "reqCode")) return *code;
    if (const std::string* code = findField(r.form, "reqCode")) return *code;
    return r.path.empty() ? r.path : r.path.substr(1);
}

// A reply that breaks off: the status, the headers and the first byte of a
// longer body, then the store closes the connection.
void breakOff(httplib::Response& res) {
    res.status = 200;
    // Announces 64 bytes but writes only one, so the client holds a status, headers and a body cut
    // short.
    res.set_content_provider(64, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write("{", 1);
                                 return false;  // ends the exchange and the connection
                             });
}

}  // namespace

// Form fields are searched before the query, so a name sent in both yields the form's value.
std::optional<std::string> ReceivedRequest::field(const std::string& name) const {
    if (const std::string* value = findField(form, name)) return *value;
    if (const std::string* value = findField(query, name)) return *value;
    return std::nullopt;
}

std::vector<std::string> ReceivedRequest::fieldNames() const {
    std::vector<std::string> names;
    // Any method other than GET lists the form, which for a multipart POST holds only the parts
    // without a file name; duplicates are kept in order.
    for (const auto& [key, value] : method == "GET" ? query : form) names.push_back(key);
    return names;
}

// What decide settles for one request and handle then carries out; the defaults are an immediate
// 200 JSON answer that keeps the connection.
struct StoreServer::Decision {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    double delay = 0;
    std::optional<std::string> hold;  // the key whose release it waits for
    bool hangUp = false;              // breaks the reply off
    bool closeAfterReply = false;
    bool closeUnanswered = false;
    bool reset = false;  // the close above is a reset
    std::optional<std::string> location;
};

StoreServer::StoreServer() : StoreServer(std::make_unique<httplib::Server>(), "http") {}

StoreServer::StoreServer(const standin::SelfSignedCertificate& certificate)
    : StoreServer(std::make_unique<httplib::SSLServer>(certificate.file().c_str(),
                                                       certificate.key().c_str()),
                  "https") {}

StoreServer::StoreServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {
    // A client that gave up leaves a closed socket behind; writing to it must not end the tests.
    std::signal(SIGPIPE, SIG_IGN);

    // Replies go out at once instead of waiting to coalesce small segments.
    server_->set_tcp_nodelay(true);
    // The client's six kept connections, and as many requests a test holds
    // from elsewhere on top.
    standin::serveKeptConnections(*server_, 16, [this] { ++accepted_; });
    // Splits the target at its first '?'. Only the path part is percent-decoded here, and a target
    // without '?' leaves the query empty.
    auto parse = [](const httplib::Request& req) {
        ReceivedRequest r;
        r.method = req.method;
        const std::size_t question = req.target.find('?');
        r.path = platform::percentDecode(std::string_view(req.target).substr(0, question));
        if (question != std::string::npos) {
            r.query =
                platform::parseFormFields(std::string_view(req.target).substr(question + 1), false);
        }
        r.contentType = req.get_header_value("Content-Type");
        return r;
    };
    // The ".*" pattern routes every GET path to the same handler.
    server_->Get(".*", [this, parse](const httplib::Request& req, httplib::Response& res) {
        handle(req, res, parse(req));
    });
    // The content-reader form lets a multipart body be taken part by part instead of as one
    // string.
    server_->Post(".*", [this, parse](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& reader) {
        ReceivedRequest r = parse(req);
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& part) {
                    r.parts.push_back({part.name, part.filename, part.content_type, ""});
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!r.parts.empty()) r.parts.back().data.append(data, length);
                    return true;
                });
            for (const UploadedPart& part : r.parts) {
                // Only parts without a file name become form fields, in the order they arrived, so
                // field() and fieldNames() see them.
                if (part.fileName.empty()) r.form.emplace_back(part.name, part.data);
            }
        } else {
            std::string body;
            reader([&](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            // Only a urlencoded body is parsed into fields, but the raw body is kept for every
            // non-multipart POST.
            if (mediaTypeOf(r.contentType) == "application/x-www-form-urlencoded") {
                r.form = platform::parseFormFields(body);
            }
            r.body = std::move(body);
        }
        handle(req, res, std::move(r));
    });

    port_ = server_->bind_to_any_port("127.0.0.1");
    // The throw comes before the thread exists, so a failed construction leaves nothing running.
    if (port_ <= 0) throw std::runtime_error("the loopback store could not bind a port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Gives up silently after five seconds, and the server is still used afterwards.
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

StoreServer::~StoreServer() {
    {
        // Setting stopping_ under the lock and notifying wakes requests sleeping in a delay or a
        // hold. They then break their replies off instead of keeping a server thread past
        // destruction.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // stop() before the server runs would be lost and leave listen() running for ever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server_->is_running()) server_->stop();
    // The client's kept connections would hold the store's threads until their keep-alive ran out.
    standin::shutDownConnections(port_);
    if (thread_.joinable()) thread_.join();
}

std::string StoreServer::baseURL() const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/";
}

void StoreServer::reply(const std::string& key, Json reply) {
    replySequence(key, {std::move(reply)});
}

void StoreServer::replySequence(const std::string& key, std::vector<Json> replies) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier script for the key and starts again from its first reply.
    scripts_[key] = Script{std::move(replies), 0};
}

void StoreServer::fault(const std::string& key, Fault fault, std::size_t times) {
    std::lock_guard lock(mutex_);
    // Forgetting the release makes a newly scheduled Hold wait again; releases_ keeps counting.
    // With `times` 0 the call only removes the fault.
    released_.erase(key);
    if (times == 0) {
        faults_.erase(key);
    } else {
        faults_.insert_or_assign(key, ScheduledFault{std::move(fault), times});
    }
}

void StoreServer::clearFault(const std::string& key) {
    std::lock_guard lock(mutex_);
    faults_.erase(key);
}

void StoreServer::defaultReply(std::optional<Json> reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = std::move(reply);
}

StoreServer::Json StoreServer::unscriptedReply(const std::string& key) {
    return Json{{"repCode", "99"}, {"repMsg", "未配置 " + key}};
}

void StoreServer::page(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    pages_[path] = Page{std::move(body), std::move(contentType)};
}

// The per-key release counts and the per-port request counts are kept, so a waiting hold and
// reusedConnection keep their meaning across a reset.
void StoreServer::reset() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    faults_.clear();
    released_.clear();
    pages_.clear();
    defaultReply_.reset();
    log_.clear();
    hangUps_ = 0;
    closesAfterEveryReply_ = false;
}

void StoreServer::closeAfterEveryReply(bool on) {
    std::lock_guard lock(mutex_);
    closesAfterEveryReply_ = on;
}

std::vector<ReceivedRequest> StoreServer::requests() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<ReceivedRequest> StoreServer::requestsFor(const std::string& key) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> matching;
    for (const ReceivedRequest& r : log_) {
        // A key also matches by path, so "app/tag/getBaseTag.action" finds requests to that path
        // even when their own key came from act/op or reqCode.
        if (r.key == key || r.path == "/" + key) matching.push_back(r);
    }
    return matching;
}

std::optional<ReceivedRequest> StoreServer::lastRequest(const std::string& key) const {
    // The matching requests are copied under the lock, so the last one returned is stable even
    // while requests keep arriving.
    std::vector<ReceivedRequest> matching = requestsFor(key);
    if (matching.empty()) return std::nullopt;
    return std::move(matching.back());
}

std::size_t StoreServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return log_.size();
}

std::size_t StoreServer::requestCount(const std::string& key) const {
    return requestsFor(key).size();
}

void StoreServer::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
    // Hang-ups are counted per log, so clearing the log starts their count again too.
    hangUps_ = 0;
}

std::size_t StoreServer::hangUps() const {
    std::lock_guard lock(mutex_);
    return hangUps_;
}

bool StoreServer::awaitHangUps(std::size_t count, double seconds) const {
    std::unique_lock lock(mutex_);
    // Woken by the notify_all in hangUp; returns false when `seconds` pass first.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return hangUps_ >= count; });
}

void StoreServer::closeConnections() {
    std::vector<int> clientPorts;
    standin::forEachConnection(port_, [&](int fd, int clientPort) {
        ::shutdown(fd, SHUT_RDWR);
        clientPorts.push_back(clientPort);
    });
    // Waiting only after every shutdown lets all connections close at once instead of one after
    // another.
    for (int clientPort : clientPorts) awaitClosedAtClient(clientPort);
}

void StoreServer::hangUp(int clientPort, bool reset, bool awaitClient) {
    int storeEnd = -1;
    // The store's end is found by the client's port, and if several match, the last one wins.
    standin::forEachConnection(port_, [&](int fd, int peerPort) {
        if (peerPort == clientPort) storeEnd = fd;
    });
    if (storeEnd >= 0) {
        if (reset) {
            // A zero linger makes the final close send a reset instead of a normal close.
            const linger abortive{1, 0};
            ::setsockopt(storeEnd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        }
        // The connection's thread goes on with its descriptor, so the
        // descriptor is turned into a socket that never connected: the
        // connection's last reference goes at once (a close, or with no
        // linger a reset), and that thread's writes and its own close later
        // meet the stand-in, never another file that took the number.
        const int standIn = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (standIn < 0 || ::dup2(standIn, storeEnd) < 0) ::shutdown(storeEnd, SHUT_RDWR);
        if (standIn >= 0) ::close(standIn);
        if (awaitClient) awaitClosedAtClient(clientPort);
    }
    {
        // The count rises even when no connection matched, and, with awaitClient, only after the
        // client's end has seen the close.
        std::lock_guard lock(mutex_);
        ++hangUps_;
    }
    changed_.notify_all();
}

void StoreServer::awaitClosedAtClient(int clientPort) const {
    int clientEnd = -1;
    // Looks for a socket bound to the client's port whose peer is the store, which exists only
    // when the client runs in this process.
    standin::forEachConnection(clientPort, [&](int fd, int peerPort) {
        if (peerPort == port_) clientEnd = fd;
    });
    if (clientEnd < 0) return;  // the client is not in this process, or already let it go
    // Only the close itself, not the reply still unread before it.
    pollfd end{clientEnd, POLLRDHUP, 0};
    ::poll(&end, 1, 5000);
}

bool StoreServer::awaitRequests(std::size_t count, double seconds) {
    // Rechecks requestCount, which takes the lock each time, between turns of the main loop.
    return platform::RunLoop::main().runUntil([&] { return requestCount() >= count; }, seconds);
}

bool StoreServer::awaitRequests(const std::string& key, std::size_t count, double seconds) {
    return platform::RunLoop::main().runUntil([&] { return requestCount(key) >= count; }, seconds);
}

bool StoreServer::waitForRequests(std::size_t count, double seconds) const {
    // Uses the notify_all that handle sends after logging each request.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return log_.size() >= count; });
}

StoreServer::Decision StoreServer::decide(const ReceivedRequest& received,
                                          const std::string& target) {
    std::lock_guard lock(mutex_);
    Decision decision;
    const std::string pathKey = received.path.empty() ? "" : received.path.substr(1);

    // The target is tried first with its query, so a page registered with a query wins for that
    // exact address over one registered for the bare path.
    auto pageIt = pages_.find(target.empty() ? target : target.substr(1));
    if (pageIt == pages_.end()) pageIt = pages_.find(pathKey);
    const Page* page = pageIt != pages_.end() ? &pageIt->second : nullptr;

    std::optional<Fault> fault;
    std::string faultKey;
    auto faultIt = faults_.find(received.key);
    if (faultIt == faults_.end()) faultIt = faults_.find(pathKey);
    if (faultIt != faults_.end()) {
        fault = faultIt->second.fault;
        faultKey = faultIt->first;
        // A fault set twice runs 2→1 on the first request and 1→0 on the second, when it is
        // erased; kAlways never counts down.
        if (faultIt->second.remaining != kAlways && --faultIt->second.remaining == 0) {
            faults_.erase(faultIt);
        }
    }

    Json reply;
    if (page) {
        // A page meets the operation's fault as a scripted reply would.
        if (!fault || fault->answersWithScript()) {
            decision.body = page->body;
            decision.contentType = page->contentType;
        }
    } else if (!fault || fault->answersWithScript()) {
        auto scriptIt = scripts_.find(received.key);
        if (scriptIt == scripts_.end()) scriptIt = scripts_.find(pathKey);
        if (scriptIt != scripts_.end() && !scriptIt->second.replies.empty()) {
            Script& script = scriptIt->second;
            // Clamped to the last reply: [a, b] answers a, b, b, b…
            reply = script.replies[std::min(script.next, script.replies.size() - 1)];
            ++script.next;
        } else {
            // A configured default reply takes precedence; otherwise the unscripted reply names
            // the key so a missing script is visible.
            reply = defaultReply_ ? *defaultReply_ : unscriptedReply(received.key);
        }
    }
    if (!page) decision.body = reply.dump();

    if (!fault) return decision;
    // Each kind changes only its own Decision fields, and the script-derived body and status stay
    // as they are unless the case overwrites them.
    switch (fault->kind) {
        case Fault::Kind::Delay:
            decision.delay = fault->seconds;
            break;
        case Fault::Kind::Hold:
            decision.hold = faultKey;
            break;
        case Fault::Kind::CloseConnection:
            decision.hangUp = true;
            break;
        case Fault::Kind::CloseAfterReply:
        case Fault::Kind::ResetAfterReply:
            decision.closeAfterReply = true;
            decision.reset = fault->kind == Fault::Kind::ResetAfterReply;
            break;
        case Fault::Kind::CloseUnanswered:
        case Fault::Kind::ResetUnanswered:
            decision.closeUnanswered = true;
            decision.reset = fault->kind == Fault::Kind::ResetUnanswered;
            break;
        case Fault::Kind::HttpStatus:
            decision.status = fault->status;
            break;
        case Fault::Kind::NotJsonBody:
            decision.body = "<html><body>Internal error</body></html>";
            break;
        case Fault::Kind::JsonAsTextHtml:
            decision.contentType = "text/html";
            break;
        case Fault::Kind::ContentType:
            decision.contentType = fault->replyContentType;
            break;
        case Fault::Kind::EmptyBody:
            decision.body.clear();
            break;
        case Fault::Kind::Redirect:
            decision.delay = fault->seconds;
            decision.status = fault->status;
            decision.location = fault->location;
            decision.body.clear();
            break;
    }
    return decision;
}

bool StoreServer::sleepUnlessStopping(double seconds) {
    std::unique_lock lock(mutex_);
    // True when the full time passed; false once the destructor has set stopping_.
    return !changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return stopping_; });
}

bool StoreServer::holdUnlessStopping(const std::string& key) {
    std::unique_lock lock(mutex_);
    // A release counts even when the key is held again before this request woke.
    const std::size_t before = releases_[key];
    // releases_[key] starts at zero for a key never released, and the wait is woken by release and
    // the destructor.
    changed_.wait(lock, [&] { return stopping_ || released_.count(key) > 0 || releases_[key] != before; });
    return !stopping_;
}

void StoreServer::release(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        // The key stays released, so later holds answer at once until fault() schedules something
        // for it again.
        released_.insert(key);
        ++releases_[key];
    }
    changed_.notify_all();
}

int StoreServer::closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

void StoreServer::handle(const httplib::Request& req, httplib::Response& res,
                         ReceivedRequest received) {
    // The key must be known before decide, which looks faults and scripts up by it.
    received.key = keyOf(received);
    const std::string target = req.target;
    Decision decision = decide(received, target);
    {
        std::lock_guard lock(mutex_);
        // The first request from client port 50000 reads 0 and counts as a new connection; every
        // later one from that port reads ≥1 and counts as reused.
        received.reusedConnection = requestsFromPort_[req.remote_port]++ > 0;
        // Closing after every reply never overrides a fault that already ends the connection
        // without a whole reply.
        if (closesAfterEveryReply_ && !decision.hangUp && !decision.closeUnanswered) {
            decision.closeAfterReply = true;
        }
        // The request is logged before any delay or hold, so awaitRequests sees held requests.
        log_.push_back(std::move(received));
    }
    changed_.notify_all();

    // A wait cut short by stopping turns into a broken-off reply.
    if (decision.delay > 0 && !sleepUnlessStopping(decision.delay)) decision.hangUp = true;
    if (decision.hold && !holdUnlessStopping(*decision.hold)) decision.hangUp = true;
    if (decision.hangUp) {
        breakOff(res);
        return;
    }
    const int clientPort = req.remote_port;
    if (decision.closeUnanswered) {
        hangUp(clientPort, decision.reset, false);
        return;
    }
    res.status = decision.status;
    if (decision.location) res.set_header("Location", *decision.location);
    if (!decision.closeAfterReply) {
        res.set_content(decision.body, decision.contentType);
        return;
    }
    // The releaser runs once the reply was written.
    auto body = std::make_shared<const std::string>(std::move(decision.body));
    res.set_content_provider(
        body->size(), decision.contentType,
        [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(body->data() + offset, length);
        },
        [this, clientPort, reset = decision.reset](bool) { hangUp(clientPort, reset, true); });
}

}  // namespace support
