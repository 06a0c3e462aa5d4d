/*
 * A single process-wide screen, created on first use, whose values set() replaces.
 */
#include "platform/ui/Screen.h"

namespace platform {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::set(double width, double height, double scale) {
    width_ = width;
    height_ = height;
    scale_ = scale;
}

}  // namespace platform
