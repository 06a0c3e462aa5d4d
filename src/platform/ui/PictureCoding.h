#pragma once

#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

// Reading and writing the pictures the phone's photo library and camera hand
// over, and the JPEG data the app uploads.

// Decodes JPEG bytes; null for anything that is not a whole JPEG or is larger
// than `maxSide` pixels on a side.
std::shared_ptr<const Bitmap> decodeJPEG(const std::string& bytes, int maxSide);

// A PNG or JPEG picture as an image (a null image when the bytes are neither
// or the picture is larger than `maxSide` on a side).
Image imageWithData(const std::string& bytes, int maxSide = 4096);

// The image as JPEG at a compression quality from 0 (smallest) to 1 (best),
// as the phone's JPEG representation: 0.1 is libjpeg's quality 10. JPEG has no
// alpha, so transparent pixels come out black. Empty for an image without
// pixels (named, remote or null).
std::string jpegRepresentation(const Image& image, double quality);

}  // namespace platform
