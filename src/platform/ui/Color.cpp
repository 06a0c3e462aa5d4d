/*
 * Converts the colour's 0-1 components to bytes and writes them as uppercase hex, leaving out the
 * alpha pair when alpha rounds to 255.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
// The value is clamped first, so 1.2 gives 255 and -0.1 gives 0, and 0.5 gives 127.5, which lround
// rounds to 128.
int byte(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}
}  // namespace

std::string Color::hex() const {
    char buf[16];
    if (byte(a) == 255)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace platform
