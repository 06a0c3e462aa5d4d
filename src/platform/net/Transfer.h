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
// from when the main loop sends it, limited to `timeoutSeconds` (a
// millisecond at least); no signals; HTTP/2 where the server offers it over
// TLS; the connection handed back to the main loop's pool for later transfers
// and reused while idle for at most `kIdleConnectionSeconds`; the reply
// gathered into `body`, which must outlive the transfer.
void configureTransfer(CURL* easy, const std::string& url, double timeoutSeconds, ReplyBody& body);

// Keeps a request that the store may have received from going out again.
// The store's operations are POSTs, each a promise (an order, a payment, a
// coupon exchanged, goods added to the cart): RFC 9112 §9.3.1 forbids a
// client to retry such a request on its own unless it knows the first one
// was never applied. libcurl, finding a kept connection dead after it wrote
// a request and before any answer, sends the request again on a new one, up
// to five times, with the body rewound from memory: one tap could make
// several orders. A guarded transfer goes again only where nothing of it can
// have been applied: when nothing of it was written (the kept connection was
// found dead first), or when an HTTP/2 server refused its stream unprocessed
// (REFUSED_STREAM, or a GOAWAY below its stream id, which the HTTP/2 layer
// reports as a refused stream). Otherwise the transfer ends with
// CURLE_ABORTED_BY_CALLBACK before the second attempt writes anything, and
// the screen sees a lost connection; the member's next tap sends it again.
//
// How: libcurl calls its pre-request callback before each attempt on a
// connection, the first one, a redirect's next request and its own retry
// alike. The debug callback (verbose, its output kept to itself) tells
// whether the attempt before wrote a byte (request headers or body out,
// reported only once written) and carries libcurl's note of a refused
// stream; the redirect count tells a redirect, which the store asked for,
// from a retry. A later libcurl that words the note differently only makes
// a refused request fail once, which is safe.
class SendOnce {
  public:
    // Guards the transfer on `easy`; this object must outlive the transfer
    // and be attached to one transfer only.
    void attach(CURL* easy);
    // Whether the guard ended the transfer instead of a repeat.
    bool stoppedRepeat() const { return stopped_; }

  private:
    static int beforeAttempt(void* self, char*, char*, int, int);
    static int observe(CURL*, curl_infotype type, char* data, size_t size, void* self);

    CURL* easy_ = nullptr;
    bool started_ = false;  // an attempt was made before
    bool wrote_ = false;    // a byte of the last attempt went out
    bool refused_ = false;  // the server refused the last attempt unprocessed
    long redirects_ = 0;    // redirects followed before the last attempt
    bool stopped_ = false;
};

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
