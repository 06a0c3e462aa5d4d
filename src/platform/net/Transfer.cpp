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

}  // namespace

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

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

void SendOnce::attach(CURL* easy, bool sharesConnection) {
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &SendOnce::observe);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &SendOnce::beforeAttempt);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    // Closed after its reply, the promise's connection leaves the pool as it
    // was: the reads' kept connections, as many as the store expects of a client.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, sharesConnection ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, sharesConnection ? 0L : 1L);
}

int SendOnce::observe(CURL*, curl_infotype type, char*, size_t size, void* self) {
    auto& guard = *static_cast<SendOnce*>(self);
    if ((type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) && size > 0) guard.wrote_ = true;
    return 0;
}

int SendOnce::beforeAttempt(void* self, char*, char*, int, int) {
    auto& guard = *static_cast<SendOnce*>(self);
    long redirects = 0;
    long status = 0;
    const char* url = nullptr;
    const char* method = nullptr;
    curl_easy_getinfo(guard.easy_, CURLINFO_REDIRECT_COUNT, &redirects);
    curl_easy_getinfo(guard.easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(guard.easy_, CURLINFO_EFFECTIVE_URL, &url);
    curl_easy_getinfo(guard.easy_, CURLINFO_EFFECTIVE_METHOD, &method);
    const std::string address = addressKey(url ? url : "");
    const std::string verb = method ? method : "";
    // The server sent the request on to `address`; otherwise this is the
    // first attempt or libcurl's own repeat.
    const bool redirect = guard.started_ && redirects != guard.redirects_;
    // A 303, or a method libcurl changed (a POST's 301 or 302), leaves the
    // promise's fields behind.
    const bool carries = guard.carrying_ && !(redirect && (status == 303 || verb != guard.method_));
    if (carries && guard.started_) {
        if (!redirect && guard.wrote_) {
            guard.stop_ = Stop::Repeat;
        } else if (redirect && (guard.redirected_ || !sameServer(address, guard.address_) ||
                                std::find(guard.sentTo_.begin(), guard.sentTo_.end(), address) !=
                                    guard.sentTo_.end())) {
            guard.stop_ = Stop::Redirect;
        }
        if (guard.stop_ != Stop::None) return CURL_PREREQFUNC_ABORT;
        if (redirect) guard.redirected_ = true;
    }
    if (carries) guard.sentTo_.push_back(address);
    guard.carrying_ = carries;
    guard.started_ = true;
    guard.wrote_ = false;
    guard.redirects_ = redirects;
    guard.method_ = verb;
    guard.address_ = address;
    return CURL_PREREQFUNC_OK;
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
