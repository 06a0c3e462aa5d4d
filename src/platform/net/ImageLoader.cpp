/*
 * Fetches PNG pictures of web addresses for image views and waiting callbacks, decodes them to
 * premultiplied ARGB and keeps them in a memory cache with a byte budget. setImage and loadImage
 * either answer from the cache or register the view or callback in a Fetch keyed by address; fetch
 * starts that Fetch once per address, and finish hands the result to every registrant still on
 * that address. Window changes arrive through windowChanged, which moves views between a fetch's
 * views and away lists. reconsider batches these losses so takeBackUnwanted, at the end of the
 * loop's turn, cancels fetches with no views or callbacks and parks their away views in setAside_.
 * Each fetch carries an id so a late completion of a taken-back fetch is ignored.
 */
#include "platform/net/ImageLoader.h"

#include <curl/curl.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Transfer.h"

namespace platform {

std::shared_ptr<const LoadedPicture> decodePNG(const std::string& bytes, int maxSide) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Checks the fixed eight-byte PNG signature before any bytes reach libpng.
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // Sides are checked from the header before any pixel memory is allocated: a zero side or one
    // over maxSide gives null (with the default 4096, a 4097 by 10 picture fails), and the image
    // must be freed on this early return.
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
    // Width times height is computed in size_t so a larger maxSide cannot overflow 32-bit
    // arithmetic; rgba holds four bytes per pixel in the BGRA order set above.
    picture->argb.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    std::vector<unsigned char> rgba(picture->argb.size() * 4);
    // A row stride of 0 lets libpng use the packed width times four; the null background and
    // colormap suit a format that keeps alpha.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    for (std::size_t i = 0; i < picture->argb.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        const std::uint32_t a = p[3];
        // Premultiplies each colour by alpha with rounding: red 200 at alpha 128 gives (25600 +
        // 127) / 255 = 100, alpha 255 keeps the colour and alpha 0 makes it 0.
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        // Alpha goes to the top byte, then red from p[2], green from p[1] and blue from p[0],
        // undoing the BGRA byte order.
        picture->argb[i] = (a << 24) | (pre(p[2]) << 16) | (pre(p[1]) << 8) | pre(p[0]);
    }
    return picture;
}

// Owns one libcurl easy handle with its reply body and sending state; copying is deleted so the
// handle is cleaned up once, and a null handle from a failed curl_easy_init is left alone.
struct ImageLoader::Transfer {
    CURL* easy = curl_easy_init();
    ReplyBody body;
    std::unique_ptr<RequestSending> sending;
    Transfer() = default;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

namespace {

// Takes `view` out of `views`, and every view gone with it; answers whether
// `view` was there.
bool takeOut(std::vector<std::weak_ptr<ImageView>>& views, const ImageView& view) {
    bool found = false;
    std::erase_if(views, [&](const std::weak_ptr<ImageView>& weak) {
        const auto held = weak.lock();
        if (held.get() == &view) found = true;
        // Expired entries go along with every entry of `view`, so duplicates of it go too.
        return !held || held.get() == &view;
    });
    return found;
}

bool holds(const std::vector<std::weak_ptr<ImageView>>& views, const ImageView& view) {
    // Compares addresses; an expired entry locks to null and never matches.
    return std::any_of(views.begin(), views.end(),
                       [&](const std::weak_ptr<ImageView>& weak) { return weak.lock().get() == &view; });
}

Image imageOf(const std::string& url, const LoadedPicture& picture) {
    return Image::fromURL(url, Size{static_cast<double>(picture.width), static_cast<double>(picture.height)});
}

}  // namespace

// Constructed on first use and lives until the program exits.
ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader() {
    // Routes each view's window change to this loader; the destructor clears the hook so it no
    // longer calls into a destroyed loader.
    ImageView::setWindowObserver([this](ImageView& view) { windowChanged(view); });
}

ImageLoader::~ImageLoader() {
    ImageView::setWindowObserver(nullptr);
}

bool ImageLoader::isFetchable(const std::string& url) {
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    return web && url.find_first_of(" \t\r\n") == std::string::npos;
}

void ImageLoader::setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                           const Image& placeholder) {
    if (!view) return;
    // A reused cell's view given another address lets the old picture go.
    if (view->requestedURL() != url) letGo(*view);
    view->setRequestedURL(url);
    if (auto cached = picture(url)) {
        // This also takes the view off any fetch or set-aside list of the new address, since it
        // now shows the picture.
        letGo(*view);
        view->setImage(imageOf(url, *cached));
        return;
    }
    view->setImage(placeholder);
    // A non-fetchable address leaves the placeholder and registers nothing.
    if (!isFetchable(url)) return;
    want(view, url);
}

void ImageLoader::loadImage(const std::string& url, std::function<void(const Image& image)> done) {
    if (!done) return;
    if (auto cached = picture(url)) {
        const Image image = imageOf(url, *cached);
        // The callback runs on a later turn even for a cached picture, just as it would for a
        // fetched one.
        RunLoop::main().post([done = std::move(done), image] { done(image); });
        return;
    }
    if (!isFetchable(url)) {
        RunLoop::main().post([done = std::move(done)] { done(Image()); });
        return;
    }
    // Only the first caller for an address starts a fetch; later callers and views join the fetch
    // already running.
    auto [it, fresh] = fetches_.try_emplace(url);
    it->second.callbacks.push_back(std::move(done));
    if (fresh) fetch(url);
}

std::shared_ptr<const LoadedPicture> ImageLoader::picture(const std::string& url) const {
    auto it = cache_.find(url);
    return it == cache_.end() ? nullptr : it->second;
}

void ImageLoader::want(const std::shared_ptr<ImageView>& view, const std::string& url) {
    // The view leaves any set-aside list and the away list of this address, and joins views at
    // most once.
    if (auto aside = setAside_.find(url); aside != setAside_.end()) {
        takeOut(aside->second, *view);
        if (aside->second.empty()) setAside_.erase(aside);
    }
    auto [it, fresh] = fetches_.try_emplace(url);
    takeOut(it->second.away, *view);
    if (!holds(it->second.views, *view)) it->second.views.push_back(view);
    if (fresh) fetch(url);
}

void ImageLoader::letGo(const ImageView& view) {
    const std::string url = view.requestedURL();
    if (auto aside = setAside_.find(url); aside != setAside_.end()) {
        takeOut(aside->second, view);
        if (aside->second.empty()) setAside_.erase(aside);
    }
    auto it = fetches_.find(url);
    if (it == fetches_.end()) return;
    // Both takeOuts must run, so the first result is kept in waited rather than short-circuited
    // inside the condition.
    const bool waited = takeOut(it->second.views, view);
    if (takeOut(it->second.away, view) || waited) reconsider(url);
}

// Only the first report of an address in a turn posts a check; later reports ride on it.
void ImageLoader::reconsider(const std::string& url) {
    // One look at the end of the turn: a list that lays its cells out anew
    // hands an address from one cell to another, and a view may leave and
    // come back, all before the turn ends.
    if (unsure_.insert(url).second) RunLoop::main().post([this] { takeBackUnwanted(); });
}

void ImageLoader::takeBackUnwanted() {
    // Moving the set out lets reconsider calls made during this pass start a new batch; clear puts
    // the moved-from set into a known empty state.
    const std::set<std::string> urls = std::move(unsure_);
    unsure_.clear();
    for (const std::string& url : urls) {
        auto it = fetches_.find(url);
        if (it == fetches_.end()) continue;
        Fetch& fetch = it->second;
        auto gone = [](const std::weak_ptr<ImageView>& view) { return view.expired(); };
        std::erase_if(fetch.views, gone);
        std::erase_if(fetch.away, gone);
        // Away views alone do not keep a fetch; views or callbacks do.
        if (!fetch.views.empty() || !fetch.callbacks.empty()) continue;
        // Waiting, it is dropped; running, it is cancelled and its place goes
        // to what waits at the loop's next turn. libcurl closes a connection
        // left with half a reply, so no later transfer reads the rest of this one.
        auto node = fetches_.extract(it);
        // Away views of a taken-back fetch are parked in setAside_ so they can ask again when they
        // return.
        if (!node.mapped().away.empty()) {
            auto& aside = setAside_[url];
            aside.insert(aside.end(), node.mapped().away.begin(), node.mapped().away.end());
        }
        // Removing the transfer from the loop cancels it; a local-network fetch has no transfer,
        // and its posted task finds no entry.
        if (node.mapped().transfer) RunLoop::main().removeTransfer(node.mapped().transfer->easy);
    }
    // Views of screens since closed leave no trace here.
    for (auto aside = setAside_.begin(); aside != setAside_.end();) {
        std::erase_if(aside->second, [](const std::weak_ptr<ImageView>& v) { return v.expired(); });
        aside = aside->second.empty() ? setAside_.erase(aside) : std::next(aside);
    }
}

void ImageLoader::windowChanged(ImageView& view) {
    const std::string url = view.requestedURL();
    if (url.empty()) return;
    // A view not owned by a shared_ptr cannot be tracked and is ignored.
    auto self = std::static_pointer_cast<ImageView>(view.weak_from_this().lock());
    if (!self) return;
    auto it = fetches_.find(url);
    if (!view.window()) {
        // A view that was in no fetch's views list has nothing to give up.
        if (it == fetches_.end() || !takeOut(it->second.views, view)) return;
        it->second.away.push_back(self);
        reconsider(url);
        return;
    }
    // Back while its picture loads: it waits for that fetch again.
    if (it != fetches_.end() && takeOut(it->second.away, view)) {
        // No reconsider is needed: the fetch has a view again before the end-of-turn check.
        it->second.views.push_back(self);
        return;
    }
    auto aside = setAside_.find(url);
    if (aside == setAside_.end() || !takeOut(aside->second, view)) return;
    if (aside->second.empty()) setAside_.erase(aside);
    // If another view or a callback brought the picture meanwhile, it shows at once; otherwise
    // want starts a new fetch or joins one.
    if (auto cached = picture(url)) {
        view.setImage(imageOf(url, *cached));
    } else {
        want(self, url);
    }
}

void ImageLoader::fetch(const std::string& url) {
    // The id tells this fetch apart from a later one of the same address: a fetch taken back and
    // asked for again gets a new id, so the old completion's finish is ignored.
    const std::uint64_t id = nextFetchId_++;
    // The entry already exists from the caller's try_emplace.
    fetches_[url].id = id;
    if (const LocalNetwork& network = localNetwork()) {
        ++fetchesStarted_;
        // The local network answers synchronously, so its answer is posted to arrive on a later
        // turn, and it is dropped if the fetch was taken back meanwhile.
        RunLoop::main().post([this, url, id, network] {
            auto it = fetches_.find(url);
            if (it == fetches_.end() || it->second.id != id) return;  // taken back since
            const LocalReply answer = network("GET", url, "", RequestKind::Read);
            std::shared_ptr<const LoadedPicture> picture;
            // A body over maxBytes or a status outside 200 to 299 gives no picture.
            if (answer.body.size() <= maxBytes && answer.status >= 200 && answer.status <= 299)
                picture = decodePNG(answer.body, maxSide);
            finish(url, id, std::move(picture));
        });
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    if (!transfer->easy) {
        finish(url, id, nullptr);
        return;
    }
    ++fetchesStarted_;
    // The reply body's limit is maxBytes; a reply flagged tooLarge gives no picture.
    transfer->body.limit = maxBytes;
    configureTransfer(transfer->easy, url, timeout, transfer->body);
    curl_easy_setopt(transfer->easy, CURLOPT_HTTPGET, 1L);
    transfer->sending = std::make_unique<RequestSending>(transfer->easy, RequestKind::Read, "GET", url, timeout);
    fetches_[url].transfer = transfer;
    sendRequest(RunLoop::main(), RunLoop::TransferKind::Picture, *transfer->sending, transfer->body,
                [this, url, id, transfer](CURLcode code, bool refused) {
                    long status = 0;
                    // The status stays 0 when no response came, which falls outside 200 to 299.
                    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
                    std::shared_ptr<const LoadedPicture> picture;
                    if (code == CURLE_OK && !refused && !transfer->body.tooLarge && status >= 200 && status <= 299)
                        picture = decodePNG(transfer->body.bytes, maxSide);
                    if (!picture) Log::info("image loader: no picture from " + url);
                    finish(url, id, std::move(picture));
                });
}

void ImageLoader::finish(const std::string& url, std::uint64_t id,
                         std::shared_ptr<const LoadedPicture> picture) {
    auto it = fetches_.find(url);
    // A completion for a fetch that was taken back, reset, or replaced under a newer id does
    // nothing.
    if (it == fetches_.end() || it->second.id != id) return;
    // The entry is moved out and erased before any view or callback runs, so a callback that asks
    // for the same address finds the cache or starts a fresh fetch.
    const Fetch fetch = std::move(it->second);
    fetches_.erase(it);
    if (!picture) {
        // On failure the views keep their placeholder; only the callbacks hear of it, with a null
        // image.
        for (const auto& done : fetch.callbacks) done(Image());
        return;
    }
    remember(url, picture);
    const Image image = imageOf(url, *picture);
    // Views that left the window still get the picture.
    for (const auto* views : {&fetch.views, &fetch.away}) {
        for (const auto& weak : *views) {
            auto view = weak.lock();
            // A view given another address since keeps that one's picture.
            if (view && view->requestedURL() == url) view->setImage(image);
        }
    }
    for (const auto& done : fetch.callbacks) done(image);
}

void ImageLoader::remember(const std::string& url, std::shared_ptr<const LoadedPicture> picture) {
    const std::size_t bytes = picture->argb.size() * 4;
    // A picture larger than the whole budget is not cached; at the default budget a 4096 by 4096
    // picture is 67,108,864 bytes, exactly the budget, so it is kept and evicts every other
    // picture.
    if (bytes > memoryBudget) return;
    // A re-fetched address replaces its old entry, whose bytes and order slot are released first.
    if (auto it = cache_.find(url); it != cache_.end()) {
        cacheBytes_ -= it->second->argb.size() * 4;
        cacheOrder_.remove(url);
        cache_.erase(it);
    }
    // Eviction follows insertion order: picture() does not move an entry, so the first picture
    // cached goes first however often it is read.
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
    // With fetches_ emptied, any later completion or posted local-network task finds no entry, so
    // no callback of the reset loader runs.
    auto fetches = std::move(fetches_);
    fetches_.clear();
    for (auto& [url, fetch] : fetches) {
        if (fetch.transfer) RunLoop::main().removeTransfer(fetch.transfer->easy);
    }
    cache_.clear();
    cacheOrder_.clear();
    cacheBytes_ = 0;
    setAside_.clear();
    unsure_.clear();
    fetchesStarted_ = 0;
}

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url,
                     const Image& placeholder) {
    ImageLoader::shared().setImage(view, url, placeholder);
}

}  // namespace platform
