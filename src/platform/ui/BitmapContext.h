#pragma once

#include <memory>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace platform {

// An off-screen picture to draw into, as the phone's image context: W x H
// pixels at scale 1, transparent at first.
class BitmapContext {
  public:
    // Sizes are rounded up to whole pixels; at least one pixel a side.
    BitmapContext(double width, double height);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    int width() const;
    int height() const;

    // Fills `rect` with the colour, replacing what was there (the clear
    // colour makes it transparent again).
    void fill(const Color& color, Rect rect);
    // Draws the image's pixels scaled into `rect`. Images without pixels of
    // their own (named, remote) draw nothing; a colour image fills the rect.
    void drawImage(const Image& image, Rect rect);
    // The picture drawn so far.
    Image image() const;

  private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace platform
