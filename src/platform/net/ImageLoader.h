#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace platform {

// A decoded picture of a web address.
using LoadedPicture = Bitmap;

// Decodes PNG bytes; null for anything that is not a whole PNG or is larger
// than `maxSide` pixels on a side.
std::shared_ptr<const LoadedPicture> decodePNG(const std::string& bytes, int maxSide);

// Pictures of web addresses for image views, in the manner of the phone's
// web-image loaders: the placeholder shows at once, the picture replaces it
// when it has arrived. Only http and https addresses are fetched; anything
// else (empty, "(null)", "<null>", other schemes) keeps the placeholder.
// Pictures are kept in memory, so a second view of the same address shows it
// at once; a picture that fails, times out, is too large or is not a PNG
// leaves the placeholder. A view filled again (a reused cell) shows only the
// picture of the last address it was given. A picture is a read and goes as
// one (RequestSending): its redirects judged, each sending admitted at the
// host it goes to, once more where its connection went.
//
// A picture gives way once nobody wants it at the end of the loop's turn: its
// views have left the window (their screen was left, their cell scrolled
// away) or were given another address, no view took their place in that
// turn, and no code waits for it. A waiting picture is then dropped, a
// running one cancelled, so the screen on top gets the host's picture places
// at the next turn. A view that comes back while its picture still loads
// joins that fetch; one whose picture has come meanwhile shows it at once;
// only one whose fetch was taken back asks again.
class ImageLoader {
  public:
    static ImageLoader& shared();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Per fetch: 10 s, 5 MB, 4096 pixels on a side.
    double timeout = 10;
    std::size_t maxBytes = 5u * 1024u * 1024u;
    int maxSide = 4096;
    // The memory cache's budget in decoded bytes; the oldest pictures go first.
    std::size_t memoryBudget = 64u * 1024u * 1024u;

    void setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                  const Image& placeholder);

    // For code that must wait for a picture (a share sheet): `done` runs on
    // the main loop with the picture's image, or a null image when no
    // picture comes (same rules and limits as for views). Such a picture is
    // wanted until it has come.
    void loadImage(const std::string& url, std::function<void(const Image& image)> done);

    // The decoded picture of an address, when it has arrived.
    std::shared_ptr<const LoadedPicture> picture(const std::string& url) const;
    // Whether an address is fetched at all.
    static bool isFetchable(const std::string& url);

    std::size_t fetchesStarted() const { return fetchesStarted_; }
    // Fetches started and neither ended nor taken back (those nobody wants
    // any more go at the end of the loop's turn).
    std::size_t fetchesInFlight() const { return fetches_.size(); }
    // Forgets every picture and every waiting view, and takes every fetch
    // back: no callback of the reset loader runs (between tests).
    void reset();

  private:
    ImageLoader();
    struct Transfer;
    // One address being fetched and who wants it.
    struct Fetch {
        std::uint64_t id = 0;
        // Views given the address, in the window or not in one yet (a cell is
        // filled before the list places it).
        std::vector<std::weak_ptr<ImageView>> views;
        // Views that left the window while it loads: they still get the
        // picture, and want it again if they come back before it is taken back.
        std::vector<std::weak_ptr<ImageView>> away;
        std::vector<std::function<void(const Image&)>> callbacks;
        std::shared_ptr<Transfer> transfer;  // none while a local network answers
    };

    // `view` waits for the picture of `url`, fetched unless it is already.
    void want(const std::shared_ptr<ImageView>& view, const std::string& url);
    // `view` no longer waits for the picture of its requested address.
    void letGo(const ImageView& view);
    // The fetch of `url` may have lost the last view that wanted it: it is
    // taken back at the end of the loop's turn unless wanted again by then.
    void reconsider(const std::string& url);
    void takeBackUnwanted();
    void windowChanged(ImageView& view);
    void fetch(const std::string& url);
    void finish(const std::string& url, std::uint64_t id, std::shared_ptr<const LoadedPicture> picture);
    void remember(const std::string& url, std::shared_ptr<const LoadedPicture> picture);

    std::map<std::string, std::shared_ptr<const LoadedPicture>> cache_;
    std::list<std::string> cacheOrder_;
    std::size_t cacheBytes_ = 0;
    std::map<std::string, Fetch> fetches_;
    // Views whose picture was taken back while they were out of the window,
    // by address: when they come back they show it if it has come since
    // (another view or code asked for it), else they ask again.
    std::map<std::string, std::vector<std::weak_ptr<ImageView>>> setAside_;
    // Addresses whose fetch may have lost its last view in this turn.
    std::set<std::string> unsure_;
    std::size_t fetchesStarted_ = 0;
    std::uint64_t nextFetchId_ = 1;
};

// The image view's web-image call: `view` shows `placeholder` (none: no
// image) until the picture at `url` has arrived.
void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url,
                     const Image& placeholder = {});

}  // namespace platform
