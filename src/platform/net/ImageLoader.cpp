#include "platform/net/ImageLoader.h"

#include <curl/curl.h>
#include <png.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Transfer.h"

namespace platform {

std::shared_ptr<const LoadedPicture> decodePNG(const std::string& bytes, int maxSide) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        png_image_free(&image);
        return nullptr;
    }
    // Blue, green, red, alpha in memory: one little-endian ARGB word per pixel.
    image.format = PNG_FORMAT_BGRA;
    auto picture = std::make_shared<LoadedPicture>();
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->argb.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    std::vector<unsigned char> rgba(picture->argb.size() * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    for (std::size_t i = 0; i < picture->argb.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        const std::uint32_t a = p[3];
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        picture->argb[i] = (a << 24) | (pre(p[2]) << 16) | (pre(p[1]) << 8) | pre(p[0]);
    }
    return picture;
}

namespace {

struct ImageTransfer {
    CURL* easy = curl_easy_init();
    ReplyBody body;
    ImageTransfer() = default;
    ~ImageTransfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    ImageTransfer(const ImageTransfer&) = delete;
    ImageTransfer& operator=(const ImageTransfer&) = delete;
};

}  // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

bool ImageLoader::isFetchable(const std::string& url) {
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    return web && url.find_first_of(" \t\r\n") == std::string::npos;
}

void ImageLoader::setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                           const Image& placeholder) {
    if (!view) return;
    view->setRequestedURL(url);
    if (auto cached = picture(url)) {
        view->setImage(Image::fromURL(url, Size{static_cast<double>(cached->width),
                                                static_cast<double>(cached->height)}));
        return;
    }
    view->setImage(placeholder);
    if (!isFetchable(url)) return;
    const bool inFlight = waiting_.count(url) || callbacks_.count(url);
    waiting_[url].push_back(view);
    if (!inFlight) fetch(url);
}

void ImageLoader::loadImage(const std::string& url, std::function<void(const Image& image)> done) {
    if (!done) return;
    if (auto cached = picture(url)) {
        const Image image =
            Image::fromURL(url, Size{static_cast<double>(cached->width), static_cast<double>(cached->height)});
        RunLoop::main().post([done = std::move(done), image] { done(image); });
        return;
    }
    if (!isFetchable(url)) {
        RunLoop::main().post([done = std::move(done)] { done(Image()); });
        return;
    }
    const bool inFlight = waiting_.count(url) || callbacks_.count(url);
    callbacks_[url].push_back(std::move(done));
    if (!inFlight) fetch(url);
}

std::shared_ptr<const LoadedPicture> ImageLoader::picture(const std::string& url) const {
    auto it = cache_.find(url);
    return it == cache_.end() ? nullptr : it->second;
}

void ImageLoader::fetch(const std::string& url) {
    const std::uint64_t generation = generation_;
    if (const LocalNetwork& network = localNetwork()) {
        ++fetchesStarted_;
        RunLoop::main().post([this, url, generation, network] {
            if (generation != generation_) return;  // reset since
            const LocalReply answer = network("GET", url, "");
            std::shared_ptr<const LoadedPicture> picture;
            if (answer.body.size() <= maxBytes && answer.status >= 200 && answer.status <= 299)
                picture = decodePNG(answer.body, maxSide);
            finish(url, std::move(picture));
        });
        return;
    }
    auto transfer = std::make_shared<ImageTransfer>();
    if (!transfer->easy) {
        finish(url, nullptr);
        return;
    }
    ++fetchesStarted_;
    transfer->body.limit = maxBytes;
    configureTransfer(transfer->easy, url, timeout, transfer->body);
    curl_easy_setopt(transfer->easy, CURLOPT_HTTPGET, 1L);
    RunLoop::main().addTransfer(
        transfer->easy, RunLoop::TransferKind::Picture, url,
        [this, url, transfer, generation](CURLcode code) {
            if (generation != generation_) return;  // reset since
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            std::shared_ptr<const LoadedPicture> picture;
            if (code == CURLE_OK && !transfer->body.tooLarge && status >= 200 && status <= 299)
                picture = decodePNG(transfer->body.bytes, maxSide);
            if (!picture) Log::info("image loader: no picture from " + url);
            finish(url, std::move(picture));
        });
}

void ImageLoader::finish(const std::string& url, std::shared_ptr<const LoadedPicture> picture) {
    auto node = waiting_.extract(url);
    auto calls = callbacks_.extract(url);
    if (picture && (!node.empty() || !calls.empty())) remember(url, picture);
    const Image image = picture ? Image::fromURL(url, Size{static_cast<double>(picture->width),
                                                           static_cast<double>(picture->height)})
                                : Image();
    if (picture && !node.empty()) {
        for (const auto& weak : node.mapped()) {
            auto view = weak.lock();
            // A view given another address since keeps that one's picture.
            if (view && view->requestedURL() == url) view->setImage(image);
        }
    }
    if (!calls.empty()) {
        for (const auto& done : calls.mapped()) done(image);
    }
}

void ImageLoader::remember(const std::string& url, std::shared_ptr<const LoadedPicture> picture) {
    const std::size_t bytes = picture->argb.size() * 4;
    if (bytes > memoryBudget) return;
    if (auto it = cache_.find(url); it != cache_.end()) {
        cacheBytes_ -= it->second->argb.size() * 4;
        cacheOrder_.remove(url);
        cache_.erase(it);
    }
    while (cacheBytes_ + bytes > memoryBudget && !cacheOrder_.empty()) {
        auto oldest = cache_.find(cacheOrder_.front());
        cacheBytes_ -= oldest->second->argb.size() * 4;
        cache_.erase(oldest);
        cacheOrder_.pop_front();
    }
    cache_.emplace(url, std::move(picture));
    cacheOrder_.push_back(url);
    cacheBytes_ += bytes;
}

void ImageLoader::reset() {
    ++generation_;
    cache_.clear();
    cacheOrder_.clear();
    cacheBytes_ = 0;
    waiting_.clear();
    callbacks_.clear();
    fetchesStarted_ = 0;
}

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url,
                     const Image& placeholder) {
    ImageLoader::shared().setImage(view, url, placeholder);
}

}  // namespace platform
