#include "platform/net/Transfer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
LocalNetwork& localNetworkRef() {
    static LocalNetwork network;
    return network;
}
}  // namespace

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

void configureTransfer(CURL* easy, double timeoutSeconds, ReplyBody& body) {
    const double ms = std::max(1.0, std::round(timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 2.0e9)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The loop's connection pool outlives every transfer: a kept connection
    // would hold the server's socket open long after the reply was read.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReplyBody::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
}

}  // namespace platform
