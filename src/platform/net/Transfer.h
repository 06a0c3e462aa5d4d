#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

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

// What every transfer of the client shares, store request or web page: web
// addresses only, also where a redirect leads (ten at most); the server's
// certificate checked against the system's authorities; the whole transfer
// limited to `timeoutSeconds` (a millisecond at least); no signals; no
// connection kept for a later transfer; the reply gathered into `body`, which
// must outlive the transfer.
void configureTransfer(CURL* easy, double timeoutSeconds, ReplyBody& body);

}  // namespace platform
