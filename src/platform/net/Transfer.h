#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// What a request does at its server, which decides what the transport may do
// when a connection fails under it. A promise changes something there (an
// order, a payment, goods put into the cart): RFC 9112 §9.3.1 forbids a client
// to send it again on its own unless it knows the first one was never applied,
// whatever its method, so a promise is guarded (SendOnce). A read changes
// nothing (a list, a page, a picture): sending it again costs the server a
// second answer at most. A read is left to libcurl, which sends it again on a
// new connection when it died without a byte of reply on a kept one, as
// when the server let that connection go just as the read went out on it.
enum class RequestKind { Read, Promise };

// Keeps a promise from going out twice. libcurl, finding a kept connection
// dead after it wrote a request and before any answer, sends the request
// again on a new one, up to five times, with the body rewound from memory:
// one tap could make several orders. A guarded transfer goes again only when
// nothing of it was written (the kept connection was found dead first);
// otherwise it ends with CURLE_ABORTED_BY_CALLBACK before the second attempt
// writes anything, and the screen sees a lost connection; the member's next
// tap sends it again. An HTTP/2 server's refused stream is no exception: the
// promise fails the same way, although the server never acted on it.
//
// Redirects: a 303, and a 301 or 302 that libcurl turns into a GET, send the
// client to the answer's page without the promise's fields; that GET is a
// read and goes as any other. A redirect that carries the promise again (a
// 307 or 308, a 301 or 302 of a GET) is followed once at most, only to the
// same scheme, host and port, and never back to an address the promise went
// to: a store's redirect loop would otherwise send an order eleven times, and
// one to another host would carry the order and the member's id there.
//
// The promise goes on a connection of its own, opened for it and closed
// after its reply: on a kept connection that the store has just let go, a
// promise written and lost cannot be told from one the store read and
// dropped, so it would have to fail. Where the server answers over HTTP/2 it
// shares that connection instead: a server that lets an HTTP/2 connection go says so first (GOAWAY),
// so no new request goes out on it.
//
// How: libcurl calls its pre-request callback before each attempt on a
// connection, the first one, a redirect's next request and its own retry
// alike. The debug callback (verbose, its output kept to itself) tells
// whether the attempt before wrote a byte (request headers or body out,
// reported only once written); the redirect count tells a redirect, which
// the server asked for, from a retry, and the status and method libcurl
// reports at that point tell what the redirect does with the promise.
class SendOnce {
  public:
    // Guards the promise on `easy`, going to the server on a connection of
    // its own unless `sharesConnection` (the server answers over HTTP/2).
    // This object must outlive the transfer and be attached to one only.
    void attach(CURL* easy, bool sharesConnection);
    // Whether the guard ended the transfer instead of a repeat.
    bool stoppedRepeat() const { return stop_ == Stop::Repeat; }
    // Whether the guard ended the transfer instead of following a redirect.
    bool refusedRedirect() const { return stop_ == Stop::Redirect; }

  private:
    enum class Stop { None, Repeat, Redirect };
    static int beforeAttempt(void* self, char*, char*, int, int);
    static int observe(CURL*, curl_infotype type, char* data, size_t size, void* self);

    CURL* easy_ = nullptr;
    bool started_ = false;             // an attempt was made before
    bool wrote_ = false;               // a byte of the last attempt went out
    bool carrying_ = true;             // the last attempt carried the promise
    bool redirected_ = false;          // the promise followed a redirect that carried it
    long redirects_ = 0;               // redirects followed before the last attempt
    std::string method_;               // of the last attempt
    std::string address_;              // of the last attempt
    std::vector<std::string> sentTo_;  // every address the promise went to
    Stop stop_ = Stop::None;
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
