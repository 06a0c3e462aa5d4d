/*
 * Fetches one picture address on the main loop and hands back an Image or nothing. fetch builds a
 * PictureTransfer that owns the easy handle, the reply body and the RequestSending, sets it up as
 * a read GET capped at maxBytes, and passes it to sendRequest. The shared pointer held by the
 * completion lambda keeps all three alive until the last sending ends. A reply is accepted only
 * when the transfer succeeded, no redirect was refused, the body stayed under the cap, the status
 * is 2xx and the bytes start with a picture signature.
 */
#include "platform/net/PictureFetch.h"

#include <memory>

#include <curl/curl.h>

#include "platform/core/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Transfer.h"

namespace platform {

namespace {
struct PictureTransfer {
    CURL* easy = curl_easy_init();
    ReplyBody body;
    std::unique_ptr<RequestSending> sending;
    PictureTransfer() = default;
    ~PictureTransfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    PictureTransfer(const PictureTransfer&) = delete;
    PictureTransfer& operator=(const PictureTransfer&) = delete;
};
}  // namespace

bool PictureFetch::looksLikePicture(const std::string& bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff") ||
           bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
}

void PictureFetch::fetch(const std::string& url, std::function<void(std::optional<Image>)> done) const {
    auto transfer = std::make_shared<PictureTransfer>();
    if (!ImageLoader::isFetchable(url) || !transfer->easy) {
        // Posted rather than called here, so that done runs later on the main loop on every path,
        // as it does after a transfer.
        RunLoop::main().post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    transfer->body.limit = maxBytes;
    configureTransfer(transfer->easy, url, timeout, transfer->body);
    curl_easy_setopt(transfer->easy, CURLOPT_HTTPGET, 1L);
    transfer->sending = std::make_unique<RequestSending>(transfer->easy, RequestKind::Read, "GET", url, timeout);
    sendRequest(
        RunLoop::main(), RunLoop::TransferKind::Picture, *transfer->sending, transfer->body,
        [url, transfer, done = std::move(done)](CURLcode code, bool refused) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            const std::string& bytes = transfer->body.bytes;
            if (code != CURLE_OK || refused || transfer->body.tooLarge || status < 200 || status > 299 ||
                !looksLikePicture(bytes)) {
                done(std::nullopt);
                return;
            }
            Size size;
            // Only a PNG that decodes gives a size; a JPEG or GIF keeps a default Size.
            if (auto png = decodePNG(bytes, 4096))
                size = {static_cast<double>(png->width), static_cast<double>(png->height)};
            done(Image::fromURL(url, size));
        });
}

}  // namespace platform
