#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/MetadataObject.h"

namespace platform {

// The codes in a PNG picture, in the order found, as the camera reports them
// (a UPC-A reads as EAN-13 with a leading 0, a 14-digit ITF as ITF-14). An
// unreadable, empty or missing file holds none.
std::vector<MetadataObject> readCodesFromImageFile(const std::string& path);

// The same for 32-bit pixels in memory order blue, green, red, unused.
std::vector<MetadataObject> readCodesFromPixels(const std::uint8_t* bgrx, int width, int height,
                                                int rowStride);

}  // namespace platform
