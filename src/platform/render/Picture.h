#pragma once

#include <string>

namespace platform {

class Window;

// Draws the window's view tree, with its key-window overlays, as a PNG at the
// screen's pixel scale. Answers false (and says why in `error`) when the
// picture could not be written.
bool writeWindowPNG(Window& window, const std::string& path, std::string* error = nullptr);

}  // namespace platform
