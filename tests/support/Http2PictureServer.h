#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace standin {
class SelfSignedCertificate;
}

namespace support {

// A picture host that speaks HTTP/2 over TLS (ALPN "h2") on 127.0.0.1, an
// ephemeral port, as the shop's picture servers behind a CDN do: every GET
// is answered with `body` (image/png) `delay` seconds after it arrived, each
// stream on its own time, however many share a connection. It serves from a
// thread of its own from construction to destruction; every member may be
// called from the test's thread at any time.
class Http2PictureServer {
  public:
    // `certificate` must outlive the server. Throws std::runtime_error when it
    // cannot listen or load the certificate.
    Http2PictureServer(const standin::SelfSignedCertificate& certificate, double delay,
                       std::string body);
    ~Http2PictureServer();
    Http2PictureServer(const Http2PictureServer&) = delete;
    Http2PictureServer& operator=(const Http2PictureServer&) = delete;

    // "https://127.0.0.1:PORT/".
    std::string baseURL() const;
    // Requests received and connections accepted since the server started.
    std::size_t requestCount() const;
    std::size_t acceptedConnections() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace support
