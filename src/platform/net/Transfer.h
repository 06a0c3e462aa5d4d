#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RunLoop.h"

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

// The file of the authorities a server's certificate must come from, in place
// of the system's, for the transfers configured from now on; "" puts the
// system's back. Tests trust their own servers' certificate this way.
void setCertificateAuthorities(std::string file);

// What a request does at its server, which decides what the transport may do
// when a connection fails under it. A promise changes something there (an
// order, a payment, goods put into the cart): RFC 9112 §9.3.1 forbids a client
// to send it again on its own unless it knows the first one was never applied,
// whatever its method. A read changes nothing (a list, a page, a picture):
// sending it again costs the server a second answer at most.
enum class RequestKind { Read, Promise };

// Whether a transfer that ended with `code` lost its connection before the
// whole reply came: the server closed or reset it, cut the reply off, or let
// an HTTP/2 connection or stream go (GOAWAY, RST_STREAM). A time-out, a
// connection never made and a reply too large are not.
bool lostConnection(CURLcode code);

// One request's way to its server, store request, web page or picture alike,
// over as many sendings as the rules below allow: the first, the client's own
// repeat of a read, a redirect followed. Each sending is one libcurl transfer
// of the same easy handle.
//
// One time limit. The request's time-out counts from when its first sending
// goes, and every later one has only what is left of it: a tap's redirects
// and its read's second sending never add time of their own.
//
// Lost connections. A promise goes on a connection of its own, opened for it
// and closed after its reply, whatever the server speaks: on a kept
// connection that the store has just let go, a promise written and lost
// cannot be told from one the store read and dropped. It is never sent
// again: on a connection of its own libcurl repeats it only where its HTTP/2
// stream was refused, after it went out, and the guard ends the transfer
// instead (CURLOPT_PREREQFUNCTION, before anything of the repeat is
// written), so the screen sees a lost connection and the member's next tap
// sends it again. A read that got no whole reply because
// its connection went goes once more, on a new connection, and only once,
// over HTTP/1.1 and HTTP/2 alike: libcurl's own repeat where it opened a new
// connection for it, else the client's, with CURLOPT_FRESH_CONNECT.
//
// Redirects are the client's, not libcurl's (CURLOPT_FOLLOWLOCATION off), so
// that each one is judged before anything goes out and the promise's next
// request gets a connection of its own (libcurl lets a redirect take a kept
// one). A 303, and a POST's 301 or 302, lead to the answer's page: a GET
// without the fields, as browsers do. A request whose body goes along (a 307
// or 308 of a POST) stays with its scheme, host and port: a sign-in's
// password or a member's id never reaches another server. Nothing goes from
// https to http. A promise is carried by a redirect that keeps its method (a
// GET promise's address is the promise), is followed so once at most and only
// within its server, and reaches no address twice, whatever the status: a
// store's redirect loop would otherwise send an order again. Ten redirects at
// most. A redirect refused ends the request as a lost connection does.
class RequestSending {
  public:
    // Takes `easy`, set up for `method` ("GET" or "POST") to `url` with
    // configureTransfer and `timeoutSeconds`, as `kind`: follows no redirect,
    // and a promise goes on a connection of its own. This object must
    // outlive the transfers.
    RequestSending(CURL* easy, RequestKind kind, std::string method, const std::string& url,
                   double timeoutSeconds);
    RequestSending(const RequestSending&) = delete;
    RequestSending& operator=(const RequestSending&) = delete;

    // Starts the request's one time limit now, before its first sending,
    // so that its wait for a connection counts within it too.
    void limitFromNow() { deadline_ = RunLoop::monotonicNow() + timeout_; }
    // Readies the next sending, the first included: `body` empty, the
    // guard's count of libcurl's attempts started again.
    void begin(ReplyBody& body);
    // What follows a sending that ended with `code`: Again when the request
    // goes once more (the easy handle is set for it: begin(), then send it),
    // Refused when the store sent it where it may not go, Done otherwise.
    enum class Next { Done, Again, Refused };
    Next after(CURLcode code);
    // The address the request last went to.
    const std::string& url() const { return url_; }
    CURL* easy() const { return easy_; }
    // When the request's one time limit ends (RunLoop::monotonicNow()
    // seconds), known once its first sending has ended (or from
    // limitFromNow()); 0 before.
    double deadline() const { return deadline_; }
    // Whether the guard ended the transfer instead of libcurl's repeat.
    bool stoppedRepeat() const { return stopped_; }

  private:
    static int beforeAttempt(void* self, char*, char*, int, int);
    Next redirect(long status, const char* target);
    // The next sending gets what is left of the request's time limit.
    Next again();

    CURL* easy_;
    RequestKind kind_;
    std::string method_;               // of the last sending
    std::string url_;                  // of the last sending
    int attempts_ = 0;                 // libcurl's attempts in this sending
    long connections_ = 0;             // connections it opened up to the last attempt
    bool repeated_ = false;            // a read went once more
    bool stopped_ = false;             // the guard ended the last sending
    bool carrying_ = true;             // the last sending carried the promise
    bool carriedOnce_ = false;         // a redirect carried the promise
    int redirects_ = 0;
    std::vector<std::string> reached_;  // a promise: every address it went to
    double timeout_;
    double deadline_ = 0;
};

// Sends the request of `sending` on `loop` as transfers of `kind`, sending
// after sending as RequestSending allows, each admitted at the host it goes
// to and the later ones within the first one's time limit. `done` runs once,
// on the loop, with the last sending's code and whether a redirect was
// refused; `sending` and `body` must live until then (`done` may hold them),
// and RunLoop::removeTransfer(sending.easy()) ends it without a call.
void sendRequest(RunLoop& loop, RunLoop::TransferKind kind, RequestSending& sending, ReplyBody& body,
                 std::function<void(CURLcode code, bool refused)> done);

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
// (with the query of a GET); `body` the form body of a POST ("" otherwise);
// `kind` what the client sends it as.
using LocalNetwork = std::function<LocalReply(const std::string& method, const std::string& url,
                                              const std::string& body, RequestKind kind)>;
// An empty function puts the real network back.
void setLocalNetwork(LocalNetwork network);
const LocalNetwork& localNetwork();

}  // namespace platform
