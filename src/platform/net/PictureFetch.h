#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

// One picture read from a web address, for handing on (a share's picture)
// rather than showing in a view: a GET of the bytes, http and https only,
// within the time-out and the size cap, accepted when the bytes start like
// a PNG, JPEG or GIF picture. `done` runs once, later, on the main loop: with
// the picture, or with none for any other address, failure or content.
struct PictureFetch {
    double timeout = 10;
    std::size_t maxBytes = 5u * 1024u * 1024u;

    void fetch(const std::string& url, std::function<void(std::optional<Image>)> done) const;

    // Whether `bytes` start with the signature of a PNG, JPEG or GIF picture.
    static bool looksLikePicture(const std::string& bytes);
};

}  // namespace platform
