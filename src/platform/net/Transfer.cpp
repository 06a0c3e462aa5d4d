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

void SendOnce::attach(CURL* easy) {
    easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &SendOnce::observe);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &SendOnce::beforeAttempt);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
}

int SendOnce::observe(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto& guard = *static_cast<SendOnce*>(self);
    if ((type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) && size > 0) {
        guard.wrote_ = true;
    } else if (type == CURLINFO_TEXT &&
               std::string_view(data, size).find("REFUSED_STREAM") != std::string_view::npos) {
        guard.refused_ = true;
    }
    return 0;
}

int SendOnce::beforeAttempt(void* self, char*, char*, int, int) {
    auto& guard = *static_cast<SendOnce*>(self);
    long redirects = 0;
    curl_easy_getinfo(guard.easy_, CURLINFO_REDIRECT_COUNT, &redirects);
    const bool repeat =
        guard.started_ && redirects == guard.redirects_ && guard.wrote_ && !guard.refused_;
    guard.started_ = true;
    guard.wrote_ = false;
    guard.refused_ = false;
    guard.redirects_ = redirects;
    if (repeat) guard.stopped_ = true;
    return repeat ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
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
