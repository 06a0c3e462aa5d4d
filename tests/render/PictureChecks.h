#pragma once

// Reading drawn pictures in tests: colours within a tolerance, pixels counted
// inside a rectangle of points, and a copy kept for a person to look at.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace picture_checks {

// Whether an opaque pixel is the colour, give or take `tolerance` per channel.
inline bool near(const platform::Rgba& p, const platform::Color& c, int tolerance = 6) {
    auto d = [](int a, double b) { return std::abs(a - static_cast<int>(std::lround(b * 255))); };
    return p.a == 255 && d(p.r, c.r) <= tolerance && d(p.g, c.g) <= tolerance && d(p.b, c.b) <= tolerance;
}

// Whether a pixel is the one it replaced at half the brightness: a sheet's
// half-dark overlay lies over it.
inline bool halfAsBright(const platform::Rgba& was, const platform::Rgba& is, int tolerance = 2) {
    return near(is, platform::Color::rgb(was.r / 2.0, was.g / 2.0, was.b / 2.0), tolerance);
}

// The key window as drawn, without the status bar's time and battery (which
// lie over every window and no overlay dims).
inline platform::Picture keyWindowPicture() {
    platform::RenderOptions options;
    options.statusBar = false;
    auto window = platform::Application::shared().keyWindow();
    return window ? platform::renderWindow(*window, options) : platform::Picture();
}

// Pixels of the picture inside a rectangle of points that pass a test.
inline int count(const platform::Picture& pic, const platform::Rect& r,
                 const std::function<bool(const platform::Rgba&)>& test) {
    int n = 0;
    const int x0 = static_cast<int>(std::floor(r.x() * pic.scale()));
    const int x1 = static_cast<int>(std::ceil(r.maxX() * pic.scale()));
    const int y0 = static_cast<int>(std::floor(r.y() * pic.scale()));
    const int y1 = static_cast<int>(std::ceil(r.maxY() * pic.scale()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(pic.pixel(x, y))) ++n;
    return n;
}

// Keeps a copy of a picture for a person to look at when HLBB_SHOTS names a folder.
inline void keep(const platform::Picture& pic, const std::string& name) {
    if (const char* dir = std::getenv("HLBB_SHOTS")) {
        std::filesystem::create_directories(dir);
        pic.writePNG((std::filesystem::path(dir) / (name + ".png")).string());
    }
}

}  // namespace picture_checks
