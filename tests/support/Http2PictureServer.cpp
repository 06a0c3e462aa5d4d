/*
 * Runs an HTTPS server on loopback that answers every request with one fixed body, over HTTP/2
 * through nghttp2 or HTTP/1.1, as ALPN agrees. The constructor loads the certificate, binds a free
 * port and starts one thread running State::run, a poll loop that accepts, handshakes, reads,
 * answers each request once `delay` seconds have passed since it was complete, and writes out.
 * Test threads reach the loop through atomics, a mutex-guarded request log and misbehaviour queue,
 * and an eventfd that wakes poll; speakOnlyHttp11 blocks until the loop has sent GOAWAY to its
 * HTTP/2 connections. Counters record requests, accepted connections, the peak of open connections
 * and the peak of connections owing a reply.
 */
#include "support/Http2PictureServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nghttp2/nghttp2.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "server/SelfSignedCertificate.h"

namespace support {

namespace {

// Seconds on the steady clock as a double; only differences between two readings mean anything,
// which is all due times need.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Keeps the listener from blocking, so accept() can loop until the backlog is empty.
void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

}  // namespace

// Everything the poll thread works on; connections and their streams are touched only on that
// thread, while log, misbehaviours and goAwayPending are shared with test threads under `mutex`.
struct Http2PictureServer::State {
    // One request on a connection: answered once it is due.
    struct Stream {
        double dueAt = -1;  // negative: the request is not complete yet
        // Set when a reply is submitted or the request is refused, reset or dropped, so a stream
        // is never answered twice.
        bool answered = false;
        bool goAwayAfter = false;  // GOAWAY naming it, once its reply is out
        std::size_t sent = 0;      // bytes of the body handed to the session
        std::string method;
        std::string path;
    };
    struct Connection {
        State* state = nullptr;  // nghttp2's callbacks get the connection and reach the state
        // One-based order of acceptance, stored with each logged request so a test can tell which
        // connection carried it.
        std::size_t number = 0;
        int fd = -1;
        SSL* ssl = nullptr;
        nghttp2_session* session = nullptr;  // HTTP/2 only
        bool open = false;                   // TLS set up and a protocol agreed
        bool http11 = false;
        // Marked connections are removed and destroyed at the end of the loop's turn.
        bool closed = false;
        // Close once everything queued is written and the session has nothing more to send, so a
        // GOAWAY reaches the client first.
        bool closeWhenFlushed = false;
        std::string in;   // HTTP/1.1: bytes read, not yet a whole request
        std::string out;  // bytes the socket has not taken yet
        std::map<std::int32_t, Stream> streams;  // HTTP/1.1: stream 1, one at a time

        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        // Frees the session, then the TLS object, then the socket; copying is deleted because each
        // Connection owns all three.
        ~Connection() {
            if (session) nghttp2_session_del(session);
            if (ssl) SSL_free(ssl);
            if (fd >= 0) close(fd);
        }
    };

    double delay;
    std::string body;
    std::string contentType;
    // Advertised to each HTTP/2 client as its limit on concurrent streams.
    unsigned maxStreams;
    SSL_CTX* context = nullptr;
    int listener = -1;
    // Eventfd a test thread writes to so a blocked poll returns at once.
    int wake = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> http11Only{false};
    std::atomic<bool> goAwayAfterReply{false};
    // Counters are atomics so test threads can read them while the loop updates them.
    std::atomic<std::size_t> requests{0};
    std::atomic<std::size_t> accepted{0};
    std::atomic<std::size_t> peak{0};
    std::atomic<std::size_t> busyPeak{0};
    // A list keeps each Connection at a fixed address while others are added or removed, which the
    // nghttp2 sessions need since they hold a pointer to their connection.
    std::list<Connection> connections;
    nghttp2_session_callbacks* callbacks = nullptr;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Request> log;
    std::deque<Misbehaviour> misbehaviours;
    // Raised by speakOnlyHttp11 and cleared by the loop once the GOAWAYs are sent, or when the
    // loop ends.
    bool goAwayPending = false;

    void run();
    void accept();
    void service(Connection& connection);
    void readHttp11(Connection& connection);
    void flush(Connection& connection);
    void answerDue(Connection& connection);
    double nextDue() const;
    void letHttp2Go();
    // A whole request arrived on stream `id`: logged, and answered or let go.
    void received(Connection& connection, std::int32_t id);

    static int beginHeaders(nghttp2_session*, const nghttp2_frame* frame, void* user);
    static int header(nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name,
                      std::size_t nameLength, const std::uint8_t* value, std::size_t valueLength,
                      std::uint8_t, void* user);
    static int frameReceived(nghttp2_session*, const nghttp2_frame* frame, void* user);
    static int streamClosed(nghttp2_session*, std::int32_t id, std::uint32_t, void* user);
    static ssize_t readBody(nghttp2_session*, std::int32_t id, std::uint8_t* buffer,
                            std::size_t length, std::uint32_t* flags, nghttp2_data_source*,
                            void* user);
    static int selectProtocol(SSL*, const unsigned char** out, unsigned char* outLength,
                              const unsigned char* in, unsigned int inLength, void* self);
};

// ALPN callback: `self` is the State given at registration, so it sees the current http11Only flag
// at each handshake.
int Http2PictureServer::State::selectProtocol(SSL*, const unsigned char** out,
                                              unsigned char* outLength, const unsigned char* in,
                                              unsigned int inLength, void* self) {
    if (static_cast<State*>(self)->http11Only) {
        // ALPN wire format, one length byte then the name; sizeof minus one drops the string's
        // terminating NUL.
        static const unsigned char http11[] = "\x08http/1.1";
        unsigned char* chosen = nullptr;
        if (SSL_select_next_proto(&chosen, outLength, http11, sizeof http11 - 1, in, inLength) !=
            OPENSSL_NPN_NEGOTIATED)
            return SSL_TLSEXT_ERR_NOACK;
        *out = chosen;
        return SSL_TLSEXT_ERR_OK;
    }
    unsigned char* chosen = nullptr;
    // nghttp2_select_next_protocol returns 1 only when it picked h2, so in this mode a client
    // offering only http/1.1 gets no protocol and its connection is closed.
    if (nghttp2_select_next_protocol(&chosen, outLength, in, inLength) != 1)
        return SSL_TLSEXT_ERR_NOACK;
    *out = chosen;
    return SSL_TLSEXT_ERR_OK;
}

Http2PictureServer::Http2PictureServer(const standin::SelfSignedCertificate& certificate,
                                       double delay, std::string body, std::string contentType,
                                       unsigned maxStreams)
    : state_(std::make_unique<State>()) {
    // A client that gave up leaves a closed socket behind; writing to it must not end the tests.
    std::signal(SIGPIPE, SIG_IGN);
    State& s = *state_;
    s.delay = delay;
    s.body = std::move(body);
    s.contentType = std::move(contentType);
    s.maxStreams = maxStreams;
    s.context = SSL_CTX_new(TLS_server_method());
    if (!s.context || SSL_CTX_use_certificate_chain_file(s.context, certificate.file().c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(s.context, certificate.key().c_str(), SSL_FILETYPE_PEM) != 1) {
        // The context is freed before throwing, since the destructor never runs for a constructor
        // that threw.
        if (s.context) SSL_CTX_free(s.context);
        throw std::runtime_error("the picture host could not load its certificate");
    }
    SSL_CTX_set_min_proto_version(s.context, TLS1_2_VERSION);
    // Partial writes let SSL_write take part of c.out, and a moving buffer allows a retry with
    // c.out's data at a new address after it has grown.
    SSL_CTX_set_mode(s.context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_alpn_select_cb(s.context, &State::selectProtocol, &s);

    // One callback set serves every HTTP/2 session; the body callback is not set here but attached
    // to each response through its data provider.
    nghttp2_session_callbacks_new(&s.callbacks);
    nghttp2_session_callbacks_set_on_begin_headers_callback(s.callbacks, &State::beginHeaders);
    nghttp2_session_callbacks_set_on_header_callback(s.callbacks, &State::header);
    nghttp2_session_callbacks_set_on_frame_recv_callback(s.callbacks, &State::frameReceived);
    nghttp2_session_callbacks_set_on_stream_close_callback(s.callbacks, &State::streamClosed);

    s.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port zero lets the kernel choose a free port; getsockname then reads back which one, for
    // baseURL().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (s.listener < 0 ||
        bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(s.listener, 64) != 0 ||
        getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (s.listener >= 0) close(s.listener);
        // Everything built so far is released before throwing, as with the certificate.
        nghttp2_session_callbacks_del(s.callbacks);
        SSL_CTX_free(s.context);
        throw std::runtime_error("the picture host could not listen");
    }
    setNonBlocking(s.listener);
    s.port = ntohs(address.sin_port);
    s.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The thread holds a reference into state_, whose heap address stays put for the server's
    // lifetime.
    s.thread = std::thread([&s] { s.run(); });
}

Http2PictureServer::~Http2PictureServer() {
    State& s = *state_;
    // The flag is set before the wake so the loop sees it as soon as poll returns.
    s.stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(s.wake, &one, sizeof one);
    // Connections are cleared only after the join, so their sessions are freed on a quiet state
    // and before the callbacks they use are deleted.
    if (s.thread.joinable()) s.thread.join();
    s.connections.clear();
    close(s.wake);
    close(s.listener);
    nghttp2_session_callbacks_del(s.callbacks);
    SSL_CTX_free(s.context);
}

std::string Http2PictureServer::baseURL() const {
    return "https://127.0.0.1:" + std::to_string(state_->port) + "/";
}

std::size_t Http2PictureServer::requestCount() const { return state_->requests; }

std::size_t Http2PictureServer::acceptedConnections() const { return state_->accepted; }

std::size_t Http2PictureServer::peakConnections() const { return state_->peak; }

std::size_t Http2PictureServer::peakBusyConnections() const { return state_->busyPeak; }

// Returns a copy taken under the lock, since the loop appends to the log meanwhile.
std::vector<Http2PictureServer::Request> Http2PictureServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

void Http2PictureServer::misbehave(Misbehaviour misbehaviour, std::size_t times) {
    std::lock_guard lock(state_->mutex);
    // Appends `times` copies; each later request takes the front one, so misbehaviours apply in
    // the order queued, one request each, and zero times queues nothing.
    state_->misbehaviours.insert(state_->misbehaviours.end(), times, misbehaviour);
}

// Read when a request is received, so it affects requests that arrive after the call.
void Http2PictureServer::goAwayAfterEveryReply(bool on) { state_->goAwayAfterReply = on; }

void Http2PictureServer::speakOnlyHttp11() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.http11Only = true;
    s.goAwayPending = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(s.wake, &one, sizeof one);
    // Waits until the loop has sent its GOAWAYs, or until it has stopped, when run() clears the
    // flag and notifies on its way out.
    s.changed.wait(lock, [&] { return !s.goAwayPending || s.stopping; });
}

// Each turn rebuilds the poll set: the eventfd at index 0, the listener at 1, then the connections
// in list order.
void Http2PictureServer::State::run() {
    std::vector<pollfd> polled;
    while (!stopping) {
        polled.clear();
        polled.push_back({wake, POLLIN, 0});
        polled.push_back({listener, POLLIN, 0});
        for (Connection& c : connections) {
            // A connection is polled for writing while output waits, or while its handshake needs
            // to write.
            const bool wantsWrite = !c.out.empty() || (!c.open && SSL_want_write(c.ssl));
            polled.push_back({c.fd, static_cast<short>(POLLIN | (wantsWrite ? POLLOUT : 0)), 0});
        }
        const double due = nextDue();
        // With nothing due, poll wakes every second anyway so stopping is seen; otherwise it
        // sleeps until the earliest due time plus one millisecond, so it does not wake just short
        // of it. Example: due 0.25 s away gives 251 ms; an overdue reply gives 1 ms.
        const int timeout = due < 0 ? 1000 : static_cast<int>(std::max(0.0, (due - now()) * 1000.0)) + 1;
        // A failed poll, such as one interrupted by a signal, simply starts the turn again.
        if (poll(polled.data(), polled.size(), timeout) < 0) continue;
        if (stopping) break;
        if (polled[0].revents & POLLIN) {
            std::uint64_t count = 0;
            // Reading resets the eventfd counter, however many wakes were written, so the next
            // poll blocks again.
            [[maybe_unused]] const ssize_t got = read(wake, &count, sizeof count);
            letHttp2Go();
        }
        if (polled[1].revents & POLLIN) accept();
        std::size_t index = 2;
        for (Connection& c : connections) {
            // Connections accepted in this turn were not polled.
            if (index < polled.size() && polled[index].fd == c.fd && polled[index].revents) service(c);
            ++index;
        }
        for (Connection& c : connections) {
            // Due replies are sent every turn, whether or not the connection had events, since a
            // timer rather than the socket decides them.
            if (!c.closed) answerDue(c);
        }
        connections.remove_if([](const Connection& c) { return c.closed; });
        // Counted once the connections the client closed are seen gone: a
        // client that closes an idle connection to open another never holds both.
        peak = std::max<std::size_t>(peak, connections.size());
        // Busy means holding a complete request that has not been answered yet.
        const auto busy = std::count_if(connections.begin(), connections.end(), [](const Connection& c) {
            return std::any_of(c.streams.begin(), c.streams.end(),
                               [](const auto& stream) { return stream.second.dueAt >= 0 && !stream.second.answered; });
        });
        busyPeak = std::max<std::size_t>(busyPeak, static_cast<std::size_t>(busy));
    }
    // Clears a pending request on the way out so a speakOnlyHttp11 caller is not left waiting.
    std::lock_guard lock(mutex);
    goAwayPending = false;
    changed.notify_all();
}

// Does nothing unless speakOnlyHttp11 asked for it.
void Http2PictureServer::State::letHttp2Go() {
    {
        std::lock_guard lock(mutex);
        if (!goAwayPending) return;
    }
    for (Connection& c : connections) {
        if (c.http11) continue;
        if (!c.session) {
            c.closed = true;  // still in its handshake, offered h2
            continue;
        }
        // The GOAWAY names the last stream the session processed; the connection then closes once
        // that frame is written. answerDue skips connections marked this way, so requests still
        // waiting on them get no reply.
        nghttp2_submit_goaway(c.session, NGHTTP2_FLAG_NONE, nghttp2_session_get_last_proc_stream_id(c.session),
                              NGHTTP2_NO_ERROR, nullptr, 0);
        c.closeWhenFlushed = true;
        flush(c);
    }
    std::lock_guard lock(mutex);
    goAwayPending = false;
    changed.notify_all();
}

void Http2PictureServer::State::accept() {
    // Takes every pending connection until accept4 fails, which on the non-blocking listener
    // includes an empty backlog.
    for (;;) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        const int on = 1;
        // No delay, so small frames and replies leave at once rather than waiting to be coalesced.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Connection& c = connections.emplace_back();
        c.state = this;
        c.number = ++accepted;
        c.fd = fd;
        c.ssl = SSL_new(context);
        SSL_set_fd(c.ssl, fd);
        // The handshake itself runs from service() as the socket becomes ready.
        SSL_set_accept_state(c.ssl);
    }
}

void Http2PictureServer::State::service(Connection& c) {
    // Until the handshake finishes, each event only drives it; wanting more input or output keeps
    // the connection, any other error closes it.
    if (!c.open) {
        const int done = SSL_do_handshake(c.ssl);
        if (done != 1) {
            const int error = SSL_get_error(c.ssl, done);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) c.closed = true;
            // OpenSSL's error queue is per thread and shared by all connections, so it is emptied
            // to keep one connection's error from reaching another's SSL_get_error.
            ERR_clear_error();
            return;
        }
        const unsigned char* protocol = nullptr;
        unsigned int length = 0;
        SSL_get0_alpn_selected(c.ssl, &protocol, &length);
        const std::string_view agreed(reinterpret_cast<const char*>(protocol), length);
        if (agreed == "http/1.1") {
            c.http11 = true;
        } else if (agreed == "h2") {
            // The session's user data is this Connection, which is how the static callbacks find
            // it.
            nghttp2_session_server_new(&c.session, callbacks, &c);
            const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, maxStreams}};
            nghttp2_submit_settings(c.session, NGHTTP2_FLAG_NONE, settings, 1);
        } else {
            c.closed = true;
            return;
        }
        c.open = true;
    }
    unsigned char buffer[16384];
    // Reads until TLS has no more, since a record already buffered inside TLS would not wake poll
    // again.
    for (;;) {
        const int got = SSL_read(c.ssl, buffer, sizeof buffer);
        if (got <= 0) {
            const int error = SSL_get_error(c.ssl, got);
            ERR_clear_error();
            // A clean close by the client and any real error both end the connection; only "try
            // again later" keeps it.
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) c.closed = true;
            break;
        }
        if (c.http11) {
            c.in.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
        } else if (nghttp2_session_mem_recv(c.session, buffer, static_cast<std::size_t>(got)) < 0) {
            c.closed = true;
            break;
        }
        if (c.closed) break;
    }
    // Reading is done before flushing so a request that needs no wait can be acted on in this
    // turn.
    if (c.http11 && !c.closed) readHttp11(c);
    if (!c.closed) flush(c);
}

void Http2PictureServer::State::readHttp11(Connection& c) {
    // One request at a time: the next is read once this one is answered.
    if (!c.streams.empty()) return;
    const std::size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) return;
    // Header names are matched on a lower-cased copy, while method and path are taken from the
    // original bytes.
    std::string lower = c.in.substr(0, end);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    std::size_t length = 0;
    if (const std::size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::stoul(lower.substr(at + 17));
    if (c.in.size() < end + 4 + length) return;
    const std::size_t space = c.in.find(' ');
    Stream& stream = c.streams[1];
    stream.method = c.in.substr(0, space);
    // The method runs up to the first space and the path up to the next, as in "GET /p.png
    // HTTP/1.1".
    stream.path = c.in.substr(space + 1, c.in.find(' ', space + 1) - space - 1);
    // Only this request's bytes are dropped, so a pipelined one that follows stays in `in`.
    c.in.erase(0, end + 4 + length);
    received(c, 1);
}

void Http2PictureServer::State::received(Connection& c, std::int32_t id) {
    Stream& stream = c.streams[id];
    std::optional<Misbehaviour> misbehaviour;
    {
        // The log entry and taking a misbehaviour share one lock, so each queued misbehaviour
        // meets exactly one logged request.
        std::lock_guard lock(mutex);
        log.push_back({stream.method, stream.path, c.number});
        if (!misbehaviours.empty()) {
            misbehaviour = misbehaviours.front();
            misbehaviours.pop_front();
        }
    }
    ++requests;
    if (!misbehaviour) {
        // Only HTTP/2 can send a GOAWAY after a reply; otherwise the reply is scheduled `delay`
        // seconds from now.
        stream.goAwayAfter = goAwayAfterReply && !c.http11;
        stream.dueAt = now() + delay;
        return;
    }
    // A refused request is marked answered, so it is never replied to nor counted as busy.
    stream.answered = true;
    // HTTP/1.1 has no frames to let a request go by: the connection goes.
    if (c.http11 || misbehaviour == Misbehaviour::CloseUnanswered) {
        c.closed = true;
    } else if (misbehaviour == Misbehaviour::GoAwayUnanswered) {
        // Names this stream as the last one taken, then closes once the frame is written, with no
        // reply sent.
        nghttp2_submit_goaway(c.session, NGHTTP2_FLAG_NONE, id, NGHTTP2_NO_ERROR, nullptr, 0);
        c.closeWhenFlushed = true;
    } else {
        const std::uint32_t code =
            misbehaviour == Misbehaviour::RefuseStream ? NGHTTP2_REFUSED_STREAM : NGHTTP2_INTERNAL_ERROR;
        nghttp2_submit_rst_stream(c.session, NGHTTP2_FLAG_NONE, id, code);
    }
}

void Http2PictureServer::State::flush(Connection& c) {
    // First takes every frame the session has queued into `out`, then writes as much as TLS will
    // accept.
    for (;;) {
        if (!c.session) break;
        const std::uint8_t* data = nullptr;
        const ssize_t length = nghttp2_session_mem_send(c.session, &data);
        if (length <= 0) break;
        c.out.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    }
    while (!c.out.empty()) {
        const int wrote = SSL_write(c.ssl, c.out.data(), static_cast<int>(c.out.size()));
        if (wrote <= 0) {
            const int error = SSL_get_error(c.ssl, wrote);
            ERR_clear_error();
            // A full socket leaves the rest in `out` for the next POLLOUT; any other error closes.
            if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) c.closed = true;
            break;
        }
        c.out.erase(0, static_cast<std::size_t>(wrote));
    }
    // Closing waits until all output has left.
    if (!c.out.empty()) return;
    const bool sessionDone =
        c.session && !nghttp2_session_want_read(c.session) && !nghttp2_session_want_write(c.session);
    // A session that wants neither to read nor to write is finished; a connection marked to close
    // goes once its session has nothing more to send, and HTTP/1.1 has no session to wait for.
    if (sessionDone || (c.closeWhenFlushed && !(c.session && nghttp2_session_want_write(c.session))))
        c.closed = true;
}

void Http2PictureServer::State::answerDue(Connection& c) {
    // Nothing is answered during the handshake or once the connection is closing.
    if (!c.open || c.closeWhenFlushed) return;
    const double at = now();
    bool answered = false;
    for (auto& [id, stream] : c.streams) {
        // Skips streams already answered, still incomplete, or not yet due.
        if (stream.answered || stream.dueAt < 0 || stream.dueAt > at) continue;
        stream.answered = true;
        answered = true;
        const std::string length = std::to_string(body.size());
        if (c.http11) {
            // HTTP/1.1 replies are written whole straight into `out`.
            c.out += "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + length +
                     "\r\n\r\n" + body;
            continue;
        }
        auto header = [](const char* name, const std::string& value) {
            // The name/value pairs point at local strings; nghttp2_submit_response copies them, so
            // the strings need only outlive the call.
            return nghttp2_nv{reinterpret_cast<std::uint8_t*>(const_cast<char*>(name)),
                              reinterpret_cast<std::uint8_t*>(const_cast<char*>(value.c_str())),
                              std::char_traits<char>::length(name), value.size(),
                              NGHTTP2_NV_FLAG_NONE};
        };
        const std::string status = "200";
        const nghttp2_nv headers[] = {header(":status", status), header("content-type", contentType),
                                      header("content-length", length)};
        nghttp2_data_provider provider{};
        provider.read_callback = &State::readBody;
        // Body bytes are pulled later through readBody while flush runs the session.
        nghttp2_submit_response(c.session, id, headers, 3, &provider);
        // Nothing more once a reply that the GOAWAY follows is on its way.
        if (stream.goAwayAfter) break;
    }
    if (!answered) return;
    // Clearing the single HTTP/1.1 stream lets readHttp11 take a pipelined request still held in
    // `in`.
    if (c.http11) c.streams.clear();
    flush(c);
    if (c.http11 && !c.closed) readHttp11(c);
}

// The earliest due time of any complete, unanswered request across all connections, or -1 when
// none waits; run() bases its poll timeout on it.
double Http2PictureServer::State::nextDue() const {
    double next = -1;
    for (const Connection& c : connections) {
        for (const auto& [id, stream] : c.streams) {
            if (stream.answered || stream.dueAt < 0) continue;
            if (next < 0 || stream.dueAt < next) next = stream.dueAt;
        }
    }
    return next;
}

int Http2PictureServer::State::beginHeaders(nghttp2_session*, const nghttp2_frame* frame,
                                            void* user) {
    // Only a request's opening HEADERS starts a stream entry, so later header blocks on that
    // stream do not reset it.
    if (frame->hd.type == NGHTTP2_HEADERS && frame->headers.cat == NGHTTP2_HCAT_REQUEST)
        static_cast<Connection*>(user)->streams[frame->hd.stream_id] = Stream{};
    return 0;
}

int Http2PictureServer::State::header(nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name,
                                      std::size_t nameLength, const std::uint8_t* value,
                                      std::size_t valueLength, std::uint8_t, void* user) {
    auto& c = *static_cast<Connection*>(user);
    auto it = c.streams.find(frame->hd.stream_id);
    // Headers on streams without an entry are ignored.
    if (it == c.streams.end()) return 0;
    const std::string_view key(reinterpret_cast<const char*>(name), nameLength);
    const std::string text(reinterpret_cast<const char*>(value), valueLength);
    // Only method and path are kept, for the request log.
    if (key == ":method") it->second.method = text;
    if (key == ":path") it->second.path = text;
    return 0;
}

int Http2PictureServer::State::frameReceived(nghttp2_session*, const nghttp2_frame* frame,
                                             void* user) {
    auto& c = *static_cast<Connection*>(user);
    // A request is complete when a HEADERS or DATA frame carries END_STREAM.
    const bool requestEnds = (frame->hd.type == NGHTTP2_HEADERS || frame->hd.type == NGHTTP2_DATA) &&
                             (frame->hd.flags & NGHTTP2_FLAG_END_STREAM);
    if (!requestEnds) return 0;
    auto it = c.streams.find(frame->hd.stream_id);
    // A stream already scheduled or answered is not received twice.
    if (it == c.streams.end() || it->second.dueAt >= 0 || it->second.answered) return 0;
    c.state->received(c, frame->hd.stream_id);
    return 0;
}

// Runs when a stream closes for any reason: its reply finished, it was reset, or the session
// ended.
int Http2PictureServer::State::streamClosed(nghttp2_session* session, std::int32_t id, std::uint32_t,
                                            void* user) {
    auto& c = *static_cast<Connection*>(user);
    auto it = c.streams.find(id);
    if (it == c.streams.end()) return 0;
    // The reply is out: the connection goes, naming this stream as the last it took.
    if (it->second.goAwayAfter) {
        nghttp2_submit_goaway(session, NGHTTP2_FLAG_NONE, id, NGHTTP2_NO_ERROR, nullptr, 0);
        c.closeWhenFlushed = true;
    }
    // The entry goes with the stream, so readBody can no longer find it and nextDue no longer sees
    // it.
    c.streams.erase(it);
    return 0;
}

ssize_t Http2PictureServer::State::readBody(nghttp2_session*, std::int32_t id, std::uint8_t* buffer,
                                            std::size_t length, std::uint32_t* flags,
                                            nghttp2_data_source*, void* user) {
    auto& c = *static_cast<Connection*>(user);
    auto it = c.streams.find(id);
    // A missing stream makes nghttp2 reset that stream instead of failing the whole session.
    if (it == c.streams.end()) return NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE;
    const std::string& body = c.state->body;
    // Copies the next slice, at most what nghttp2 offered; EOF is flagged with the last one.
    // Example: a 40000-byte body with 16384 offered each time goes as 16384, 16384, then 7232; an
    // empty body ends on the first call.
    const std::size_t n = std::min(length, body.size() - it->second.sent);
    std::copy_n(body.data() + it->second.sent, n, buffer);
    it->second.sent += n;
    if (it->second.sent == body.size()) *flags |= NGHTTP2_DATA_FLAG_EOF;
    return static_cast<ssize_t>(n);
}

}  // namespace support
