#include "platform/net/Transfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace platform {

namespace {
LocalNetwork& localNetworkRef() {
    static LocalNetwork network;
    return network;
}

// An address as the server sees it, for telling addresses and servers apart:
// "scheme://host:port" with the scheme and host in lower case and the port
// always written, then the path and query as they are. An address libcurl's
// parser refuses stays as it is.
std::string addressKey(const char* url) {
    std::string key = url;
    CURLU* parts = curl_url();
    if (parts && curl_url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        char* path = nullptr;
        char* query = nullptr;
        if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
            curl_url_get(parts, CURLUPART_PATH, &path, 0) == CURLUE_OK) {
            std::string server = std::string(scheme) + "://" + host + ":" + port;
            std::transform(server.begin(), server.end(), server.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            key = server + path;
            if (curl_url_get(parts, CURLUPART_QUERY, &query, 0) == CURLUE_OK) key += std::string("?") + query;
        }
        for (char* part : {scheme, host, port, path, query}) curl_free(part);
    }
    curl_url_cleanup(parts);
    return key;
}

// Whether two keys of addressKey() name the same scheme, host and port.
bool sameServer(const std::string& a, const std::string& b) {
    const auto serverOf = [](const std::string& key) {
        const std::size_t scheme = key.find("://");
        if (scheme == std::string::npos) return key;
        return key.substr(0, key.find('/', scheme + 3));
    };
    return serverOf(a) == serverOf(b);
}

std::string& authoritiesRef() {
    static std::string file;
    return file;
}

// As many redirects as libcurl follows at most when it follows them itself.
constexpr int kMaxRedirects = 10;

}  // namespace

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

void setCertificateAuthorities(std::string file) { authoritiesRef() = std::move(file); }

void setLocalNetwork(LocalNetwork network) { localNetworkRef() = std::move(network); }

const LocalNetwork& localNetwork() { return localNetworkRef(); }

size_t ReplyBody::receive(char* data, size_t size, size_t count, void* self) {
    auto* body = static_cast<ReplyBody*>(self);
    const size_t bytes = size * count;
    if (body->bytes.size() + bytes > body->limit) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->bytes.append(data, bytes);
    return bytes;
}

bool lostConnection(CURLcode code) {
    switch (code) {
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return true;
        default:
            return false;
    }
}

RequestSending::RequestSending(CURL* easy, RequestKind kind, std::string method, const std::string& url,
                               double timeoutSeconds)
    : easy_(easy), kind_(kind), method_(std::move(method)), url_(url), timeout_(timeoutSeconds) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &RequestSending::beforeAttempt);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    if (kind == RequestKind::Promise) {
        // Closed after its reply, the promise's connection leaves the pool as
        // it was: the reads' kept connections, as many as the store expects.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        reached_.push_back(addressKey(url.c_str()));
    }
}

void RequestSending::begin(ReplyBody& body) {
    body.bytes.clear();
    body.tooLarge = false;
    attempts_ = 0;
    connections_ = 0;
    stopped_ = false;
}

int RequestSending::beforeAttempt(void* self, char*, char*, int, int) {
    auto& sending = *static_cast<RequestSending*>(self);
    long connections = 0;
    curl_easy_getinfo(sending.easy_, CURLINFO_NUM_CONNECTS, &connections);
    const bool repeat = ++sending.attempts_ > 1;
    const bool onNewConnection = connections > sending.connections_;
    sending.connections_ = connections;
    if (!repeat) return CURL_PREREQFUNC_OK;
    // libcurl sends the request again: a read once, on a connection it just
    // opened; not on another kept one, which may have gone as the first did.
    if (sending.kind_ == RequestKind::Read && !sending.repeated_ && onNewConnection) {
        sending.repeated_ = true;
        return CURL_PREREQFUNC_OK;
    }
    sending.stopped_ = true;
    return CURL_PREREQFUNC_ABORT;
}

RequestSending::Next RequestSending::after(CURLcode code) {
    if (code == CURLE_OK) {
        long status = 0;
        const char* target = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target);
        const bool redirected = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        return redirected && target ? redirect(status, target) : Next::Done;
    }
    if (kind_ == RequestKind::Read && !repeated_ && (stopped_ || lostConnection(code))) {
        repeated_ = true;
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        return again();
    }
    return Next::Done;
}

RequestSending::Next RequestSending::again() {
    const double now = RunLoop::monotonicNow();
    if (deadline_ == 0) {
        // The first sending ran from when it went until it ended just now.
        curl_off_t ran = 0;
        curl_easy_getinfo(easy_, CURLINFO_TOTAL_TIME_T, &ran);
        deadline_ = now - static_cast<double>(ran) / 1e6 + timeout_;
    }
    const double left = std::round((deadline_ - now) * 1000.0);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(std::clamp(left, 1.0, 2.0e9)));
    return Next::Again;
}

RequestSending::Next RequestSending::redirect(long status, const char* target) {
    const std::string from = addressKey(url_.c_str());
    const std::string to = addressKey(target);
    const bool downgrade = startsWithNoCase(from, "https:") && !startsWithNoCase(to, "https:");
    const bool web = startsWithNoCase(to, "http:") || startsWithNoCase(to, "https:");
    if (++redirects_ > kMaxRedirects || !web || downgrade) return Next::Refused;
    // The answer's page: a GET without the fields.
    const bool toGet = method_ != "GET" && (status == 303 || status == 301 || status == 302);
    const bool withBody = method_ != "GET" && !toGet;
    const bool carries = kind_ == RequestKind::Promise && carrying_ && status != 303 && !toGet;
    if ((withBody || carries) && !sameServer(from, to)) return Next::Refused;
    if (carries && carriedOnce_) return Next::Refused;
    if (std::find(reached_.begin(), reached_.end(), to) != reached_.end()) return Next::Refused;
    if (kind_ == RequestKind::Promise) reached_.push_back(to);
    carriedOnce_ = carriedOnce_ || carries;
    carrying_ = carries;
    if (toGet) {
        method_ = "GET";
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    url_ = target;
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    return again();
}

void sendRequest(RunLoop& loop, RunLoop::TransferKind kind, RequestSending& sending, ReplyBody& body,
                 std::function<void(CURLcode code, bool refused)> done) {
    sending.begin(body);
    auto next = [&loop, kind, &sending, &body, done = std::move(done)](CURLcode code) mutable {
        switch (sending.after(code)) {
            case RequestSending::Next::Again:
                sendRequest(loop, kind, sending, body, std::move(done));
                return;
            case RequestSending::Next::Refused:
                done(code, true);
                return;
            case RequestSending::Next::Done:
                done(code, false);
                return;
        }
    };
    loop.addTransfer(sending.easy(), kind, sending.url(), std::move(next), sending.deadline());
}

void configureTransfer(CURL* easy, const std::string& url, double timeoutSeconds, ReplyBody& body) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    const double ms = std::max(1.0, std::round(timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 2.0e9)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authoritiesRef().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, authoritiesRef().c_str());
    // A new connection to the store costs a TCP and a TLS handshake, two to
    // three round trips on a mobile network: like the phone's URL loading,
    // the next request takes a kept one, or shares one where HTTP/2 allows.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kIdleConnectionSeconds);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    // Requests that start together to a new https store wait for the first
    // handshake to tell whether they can share its connection. Plain http
    // never shares one, and waiting there would hold every request behind
    // the first one's reply.
    if (startsWithNoCase(url, "https:")) curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReplyBody::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
}

}  // namespace platform
