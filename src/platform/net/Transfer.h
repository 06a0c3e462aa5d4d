#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A reply body gathered as it arrives, up to `limit` bytes: a longer body
// aborts the transfer and is marked too large.
struct ReplyBody {
    std::string bytes;
    std::size_t limit = 0;
    bool tooLarge = false;

    // libcurl's write callback; `self` is the ReplyBody.
    static size_t receive(char* data, size_t size, size_t count, void* self);
};

// What every transfer of the client shares, store request or web page: the
// address `url`, web addresses only, also where a redirect leads (ten at
// most); the server's
// certificate checked against the system's authorities; the whole transfer,
// waiting for a free connection included, limited to `timeoutSeconds` (a
// millisecond at least); no signals; HTTP/2 where the server offers it over
// TLS; the connection handed back to the main loop's pool for later transfers
// and reused while idle for at most `kIdleConnectionSeconds`; the reply
// gathered into `body`, which must outlive the transfer.
void configureTransfer(CURL* easy, const std::string& url, double timeoutSeconds, ReplyBody& body);

// Whether `text` starts with `lowerPrefix`, whatever the case of its letters
// ("HTTPS://a" starts with "https:").
bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix);

// How long a kept connection may wait idle for the next transfer to its host.
inline constexpr long kIdleConnectionSeconds = 30;

// What a server answered, when the answer comes from inside this process.
struct LocalReply {
    long status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// A network inside this process, for the fuzzers: while one is set, every
// store request, web page and picture is answered by it on the main loop,
// with no socket and no thread, and goes through the same checks of status,
// content type, size and body as a reply from a server. `url` is the full address
// (with the query of a GET); `body` the form body of a POST ("" otherwise).
using LocalNetwork =
    std::function<LocalReply(const std::string& method, const std::string& url, const std::string& body)>;
// An empty function puts the real network back.
void setLocalNetwork(LocalNetwork network);
const LocalNetwork& localNetwork();

}  // namespace platform
