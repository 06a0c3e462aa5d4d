#pragma once

#include <cairo.h>

#include <optional>

#include "platform/core/Geometry.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// What the renderer draws for an image. The app's own pictures are not part
// of the program, so a named image is drawn as a legible stand-in made in
// code: a glyph for the icons whose meaning matters on screen (the back
// arrow, the tab icons, stars, check marks), a soft fill with the name for
// the full-screen pictures, and an outline box with the name for the rest.
// `tint` colours the glyph (the tab bar tints its icons); without it icons
// take their own colour.
void drawImage(cairo_t* cr, const Image& image, const Rect& bounds, ContentMode mode,
               const std::optional<Color>& tint = std::nullopt);

// The rectangle an image of `size` takes in `bounds` under the content mode.
Rect imageRect(Size size, const Rect& bounds, ContentMode mode);

// Pictures of web addresses come from here once the image loader has them.
void setRemoteSource(RemoteImageSource source);

}  // namespace platform
