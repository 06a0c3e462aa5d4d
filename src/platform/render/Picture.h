#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"

namespace platform {

class Window;

// One pixel as 8-bit components, not premultiplied.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A drawn window: pixels in device resolution (points × the screen's scale).
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, double scale);

    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // The pixel at device coordinates; transparent outside the picture.
    Rgba pixel(int x, int y) const;
    // The pixel under a point of the window (points, as frames are given).
    Rgba pixelAt(Point point) const;

    // Rows of premultiplied ARGB words, as cairo's 32-bit image format keeps them.
    int stride() const { return width_ * 4; }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // Writes the picture as a PNG file; false (and why in `error`) on failure.
    bool writePNG(const std::string& path, std::string* error = nullptr) const;

  private:
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<std::uint32_t> pixels_;
};

struct RenderOptions {
    // 0: the main screen's scale.
    double scale = 0;
    // The phone's status bar (time, signal, battery) over the top 20 points.
    bool statusBar = true;
    // The keyboard over the bottom while a text input has the focus.
    bool keyboard = true;
    // The alert or action sheet on top of the alert stack.
    bool alerts = true;
};

// Draws the window's view tree at the screen's pixel scale: the screens, the
// bars, the window's overlays, then the alert on top, the keyboard and the
// status bar. The window is laid out first, as before any drawing.
Picture renderWindow(Window& window, const RenderOptions& options = {});

// Draws the window's view tree, with its key-window overlays, as a PNG at the
// screen's pixel scale. Answers false (and says why in `error`) when the
// picture could not be written.
bool writeWindowPNG(Window& window, const std::string& path, std::string* error = nullptr);

// Pictures loaded from web addresses. The image loader hands the renderer the
// decoded pixels of an address it has (premultiplied ARGB rows like
// Picture's); without pixels the renderer draws a grey placeholder box.
struct RemotePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
using RemoteImageSource = std::function<const RemotePixels*(const std::string& url)>;
void setRemoteImageSource(RemoteImageSource source);

}  // namespace platform
