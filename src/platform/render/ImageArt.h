#pragma once

#include <cairo.h>

#include <optional>

#include "platform/core/Geometry.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// What the renderer draws for an image: decoded pixels, a loaded picture of a
// web address (a placeholder while it loads), or for a named picture the art
// it was declared with (an outline box with the name when it has none).
// `tint` colours a glyph or shape (the tab bar tints its icons); without it
// they take their own ink.
void drawImage(cairo_t* cr, const Image& image, const Rect& bounds, ContentMode mode,
               const std::optional<Color>& tint = std::nullopt);

// Whether the art can be drawn as described: it has art, and the fonts its
// glyphs name are installed and have those characters.
bool canDraw(const Artwork& art);

// The rectangle an image of `size` takes in `bounds` under the content mode.
Rect imageRect(Size size, const Rect& bounds, ContentMode mode);

// Pictures of web addresses come from here once the image loader has them.
void setRemoteSource(RemoteImageSource source);

}  // namespace platform
