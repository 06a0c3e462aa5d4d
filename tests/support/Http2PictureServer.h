#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace standin {
class SelfSignedCertificate;
}

namespace support {

// A picture host that speaks HTTP/2 over TLS (ALPN "h2") on 127.0.0.1, an
// ephemeral port, as the shop's picture servers behind a CDN do: every
// request is answered with `body` (of `contentType`) `delay` seconds after it
// arrived, each stream on its own time, however many share a connection, at
// most `maxStreams` at once on a connection (SETTINGS_MAX_CONCURRENT_STREAMS).
// It can let connections go in HTTP/2's own ways, and come back speaking
// HTTP/1.1 only. It serves from a thread of its own from construction to
// destruction; every member may be called from the test's thread at any time.
class Http2PictureServer {
  public:
    // How the host lets a connection or a stream go instead of answering.
    enum class Misbehaviour {
        GoAwayUnanswered,  // reads the request, GOAWAY naming its stream as the last, closes
        CloseUnanswered,   // reads the request, closes the connection without a word
        ResetStream,       // reads the request, resets its stream (INTERNAL_ERROR)
        RefuseStream,      // reads the request, resets its stream (REFUSED_STREAM)
    };
    // One request as it arrived.
    struct Request {
        std::string method;
        std::string path;
        std::size_t connection = 0;  // the connection's number, from 1 in the order accepted
    };

    // `certificate` must outlive the server. Throws std::runtime_error when it
    // cannot listen or load the certificate.
    Http2PictureServer(const standin::SelfSignedCertificate& certificate, double delay, std::string body,
                       std::string contentType = "image/png", unsigned maxStreams = 100);
    ~Http2PictureServer();
    Http2PictureServer(const Http2PictureServer&) = delete;
    Http2PictureServer& operator=(const Http2PictureServer&) = delete;

    // "https://127.0.0.1:PORT/".
    std::string baseURL() const;
    // Requests received and connections accepted since the server started.
    std::size_t requestCount() const;
    std::size_t acceptedConnections() const;
    // The most connections it held open at once, and of those the most that
    // had a request waiting for its reply.
    std::size_t peakConnections() const;
    std::size_t peakBusyConnections() const;
    std::vector<Request> requests() const;

    // The next `times` requests meet `misbehaviour`.
    void misbehave(Misbehaviour misbehaviour, std::size_t times = 1);
    // From now on (`on`), every reply is followed by a GOAWAY naming its
    // stream as the last, and the connection closed: the streams after it
    // are refused, those before it left unanswered.
    void goAwayAfterEveryReply(bool on);
    // Lets every HTTP/2 connection go (GOAWAY, then closed) and from then on
    // agrees to HTTP/1.1 only, one request at a time on a kept connection, as
    // a host restarted without HTTP/2 does. Returns once the GOAWAYs are out.
    void speakOnlyHttp11();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace support
