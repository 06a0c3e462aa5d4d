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
#include <chrono>
#include <csignal>
#include <list>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/SelfSignedCertificate.h"

namespace support {

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

}  // namespace

struct Http2PictureServer::State {
    // One request on a connection: answered once it is due.
    struct Stream {
        double dueAt = -1;  // negative: the request is not complete yet
        bool answered = false;
        std::size_t sent = 0;  // bytes of the body handed to the session
    };
    struct Connection {
        State* state = nullptr;  // nghttp2's callbacks get the connection and reach the state
        int fd = -1;
        SSL* ssl = nullptr;
        nghttp2_session* session = nullptr;
        bool open = false;  // TLS set up and "h2" agreed
        bool closed = false;
        std::string out;  // frames the socket has not taken yet
        std::map<std::int32_t, Stream> streams;

        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() {
            if (session) nghttp2_session_del(session);
            if (ssl) SSL_free(ssl);
            if (fd >= 0) close(fd);
        }
    };

    double delay;
    std::string body;
    SSL_CTX* context = nullptr;
    int listener = -1;
    int wake = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> requests{0};
    std::atomic<std::size_t> accepted{0};
    std::list<Connection> connections;
    nghttp2_session_callbacks* callbacks = nullptr;
    std::thread thread;

    void run();
    void accept();
    void service(Connection& connection);
    void flush(Connection& connection);
    void answerDue(Connection& connection);
    double nextDue() const;

    static int beginHeaders(nghttp2_session*, const nghttp2_frame* frame, void* user);
    static int frameReceived(nghttp2_session*, const nghttp2_frame* frame, void* user);
    static int streamClosed(nghttp2_session*, std::int32_t id, std::uint32_t, void* user);
    static ssize_t readBody(nghttp2_session*, std::int32_t id, std::uint8_t* buffer,
                            std::size_t length, std::uint32_t* flags, nghttp2_data_source*,
                            void* user);
    static int selectProtocol(SSL*, const unsigned char** out, unsigned char* outLength,
                              const unsigned char* in, unsigned int inLength, void*);
};

int Http2PictureServer::State::selectProtocol(SSL*, const unsigned char** out,
                                              unsigned char* outLength, const unsigned char* in,
                                              unsigned int inLength, void*) {
    unsigned char* chosen = nullptr;
    if (nghttp2_select_next_protocol(&chosen, outLength, in, inLength) != 1)
        return SSL_TLSEXT_ERR_NOACK;
    *out = chosen;
    return SSL_TLSEXT_ERR_OK;
}

Http2PictureServer::Http2PictureServer(const standin::SelfSignedCertificate& certificate,
                                       double delay, std::string body)
    : state_(std::make_unique<State>()) {
    // A client that gave up leaves a closed socket behind; writing to it must not end the tests.
    std::signal(SIGPIPE, SIG_IGN);
    State& s = *state_;
    s.delay = delay;
    s.body = std::move(body);
    s.context = SSL_CTX_new(TLS_server_method());
    if (!s.context || SSL_CTX_use_certificate_chain_file(s.context, certificate.file().c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(s.context, certificate.key().c_str(), SSL_FILETYPE_PEM) != 1) {
        if (s.context) SSL_CTX_free(s.context);
        throw std::runtime_error("the picture host could not load its certificate");
    }
    SSL_CTX_set_min_proto_version(s.context, TLS1_2_VERSION);
    SSL_CTX_set_mode(s.context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_alpn_select_cb(s.context, &State::selectProtocol, nullptr);

    nghttp2_session_callbacks_new(&s.callbacks);
    nghttp2_session_callbacks_set_on_begin_headers_callback(s.callbacks, &State::beginHeaders);
    nghttp2_session_callbacks_set_on_frame_recv_callback(s.callbacks, &State::frameReceived);
    nghttp2_session_callbacks_set_on_stream_close_callback(s.callbacks, &State::streamClosed);

    s.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (s.listener < 0 ||
        bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(s.listener, 64) != 0 ||
        getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (s.listener >= 0) close(s.listener);
        nghttp2_session_callbacks_del(s.callbacks);
        SSL_CTX_free(s.context);
        throw std::runtime_error("the picture host could not listen");
    }
    setNonBlocking(s.listener);
    s.port = ntohs(address.sin_port);
    s.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    s.thread = std::thread([&s] { s.run(); });
}

Http2PictureServer::~Http2PictureServer() {
    State& s = *state_;
    s.stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(s.wake, &one, sizeof one);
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

void Http2PictureServer::State::run() {
    std::vector<pollfd> polled;
    while (!stopping) {
        polled.clear();
        polled.push_back({wake, POLLIN, 0});
        polled.push_back({listener, POLLIN, 0});
        for (Connection& c : connections) {
            const bool wantsWrite = !c.out.empty() || (!c.open && SSL_want_write(c.ssl));
            polled.push_back({c.fd, static_cast<short>(POLLIN | (wantsWrite ? POLLOUT : 0)), 0});
        }
        const double due = nextDue();
        const int timeout = due < 0 ? 1000 : static_cast<int>(std::max(0.0, (due - now()) * 1000.0)) + 1;
        if (poll(polled.data(), polled.size(), timeout) < 0) continue;
        if (stopping) break;
        if (polled[1].revents & POLLIN) accept();
        std::size_t index = 2;
        for (Connection& c : connections) {
            // Connections accepted in this turn were not polled.
            if (index < polled.size() && polled[index].fd == c.fd && polled[index].revents) service(c);
            ++index;
        }
        for (Connection& c : connections) {
            if (!c.closed) answerDue(c);
        }
        connections.remove_if([](const Connection& c) { return c.closed; });
    }
}

void Http2PictureServer::State::accept() {
    for (;;) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        ++accepted;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Connection& c = connections.emplace_back();
        c.state = this;
        c.fd = fd;
        c.ssl = SSL_new(context);
        SSL_set_fd(c.ssl, fd);
        SSL_set_accept_state(c.ssl);
    }
}

void Http2PictureServer::State::service(Connection& c) {
    if (!c.open) {
        const int done = SSL_do_handshake(c.ssl);
        if (done != 1) {
            const int error = SSL_get_error(c.ssl, done);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) c.closed = true;
            ERR_clear_error();
            return;
        }
        const unsigned char* protocol = nullptr;
        unsigned int length = 0;
        SSL_get0_alpn_selected(c.ssl, &protocol, &length);
        if (length != 2 || std::string_view(reinterpret_cast<const char*>(protocol), 2) != "h2") {
            c.closed = true;
            return;
        }
        nghttp2_session_server_new(&c.session, callbacks, &c);
        const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, 100}};
        nghttp2_submit_settings(c.session, NGHTTP2_FLAG_NONE, settings, 1);
        c.open = true;
    }
    unsigned char buffer[16384];
    for (;;) {
        const int got = SSL_read(c.ssl, buffer, sizeof buffer);
        if (got <= 0) {
            const int error = SSL_get_error(c.ssl, got);
            ERR_clear_error();
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) c.closed = true;
            break;
        }
        if (nghttp2_session_mem_recv(c.session, buffer, static_cast<std::size_t>(got)) < 0) {
            c.closed = true;
            break;
        }
    }
    if (!c.closed) flush(c);
}

void Http2PictureServer::State::flush(Connection& c) {
    for (;;) {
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
            if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) c.closed = true;
            break;
        }
        c.out.erase(0, static_cast<std::size_t>(wrote));
    }
    if (c.out.empty() && !nghttp2_session_want_read(c.session) && !nghttp2_session_want_write(c.session))
        c.closed = true;
}

void Http2PictureServer::State::answerDue(Connection& c) {
    if (!c.open) return;
    const double at = now();
    bool answered = false;
    for (auto& [id, stream] : c.streams) {
        if (stream.answered || stream.dueAt < 0 || stream.dueAt > at) continue;
        stream.answered = true;
        answered = true;
        const std::string length = std::to_string(body.size());
        auto header = [](const char* name, const std::string& value) {
            return nghttp2_nv{reinterpret_cast<std::uint8_t*>(const_cast<char*>(name)),
                              reinterpret_cast<std::uint8_t*>(const_cast<char*>(value.c_str())),
                              std::char_traits<char>::length(name), value.size(),
                              NGHTTP2_NV_FLAG_NONE};
        };
        const std::string status = "200", type = "image/png";
        const nghttp2_nv headers[] = {header(":status", status), header("content-type", type),
                                      header("content-length", length)};
        nghttp2_data_provider provider{};
        provider.read_callback = &State::readBody;
        nghttp2_submit_response(c.session, id, headers, 3, &provider);
    }
    if (answered) flush(c);
}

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
    if (frame->hd.type == NGHTTP2_HEADERS && frame->headers.cat == NGHTTP2_HCAT_REQUEST)
        static_cast<Connection*>(user)->streams[frame->hd.stream_id] = Stream{};
    return 0;
}

int Http2PictureServer::State::frameReceived(nghttp2_session*, const nghttp2_frame* frame,
                                             void* user) {
    auto& c = *static_cast<Connection*>(user);
    const bool requestEnds = (frame->hd.type == NGHTTP2_HEADERS || frame->hd.type == NGHTTP2_DATA) &&
                             (frame->hd.flags & NGHTTP2_FLAG_END_STREAM);
    if (!requestEnds) return 0;
    auto it = c.streams.find(frame->hd.stream_id);
    if (it == c.streams.end() || it->second.dueAt >= 0) return 0;
    it->second.dueAt = now() + c.state->delay;
    ++c.state->requests;
    return 0;
}

int Http2PictureServer::State::streamClosed(nghttp2_session*, std::int32_t id, std::uint32_t,
                                            void* user) {
    static_cast<Connection*>(user)->streams.erase(id);
    return 0;
}

ssize_t Http2PictureServer::State::readBody(nghttp2_session*, std::int32_t id, std::uint8_t* buffer,
                                            std::size_t length, std::uint32_t* flags,
                                            nghttp2_data_source*, void* user) {
    auto& c = *static_cast<Connection*>(user);
    auto it = c.streams.find(id);
    if (it == c.streams.end()) return NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE;
    const std::string& body = c.state->body;
    const std::size_t n = std::min(length, body.size() - it->second.sent);
    std::copy_n(body.data() + it->second.sent, n, buffer);
    it->second.sent += n;
    if (it->second.sent == body.size()) *flags |= NGHTTP2_DATA_FLAG_EOF;
    return static_cast<ssize_t>(n);
}

}  // namespace support
