#pragma once

#include <string>

namespace platform {

// An RGBA colour with components 0-1, as the renderer paints it.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;

    // Components 0-255; alpha stays 0-1 (the screens' colorWithR:G:B:alpha:).
    static Color rgb(double red, double green, double blue, double alpha = 1) {
        return Color{red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static Color white(double white, double alpha) { return Color{white, white, white, alpha}; }

    static Color clear() { return Color{0, 0, 0, 0}; }
    static Color black() { return Color{0, 0, 0, 1}; }
    static Color white() { return Color{1, 1, 1, 1}; }
    static Color gray() { return Color{0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return Color{2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGray() { return Color{1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color red() { return Color{1, 0, 0, 1}; }
    static Color green() { return Color{0, 1, 0, 1}; }
    static Color blue() { return Color{0, 0, 1, 1}; }
    static Color cyan() { return Color{0, 1, 1, 1}; }
    static Color yellow() { return Color{1, 1, 0, 1}; }
    static Color magenta() { return Color{1, 0, 1, 1}; }
    static Color orange() { return Color{1, 0.5, 0, 1}; }
    static Color purple() { return Color{0.5, 0, 0.5, 1}; }
    static Color brown() { return Color{0.6, 0.4, 0.2, 1}; }
    // The platform's default tint: the blue of system buttons and links.
    static Color systemBlue() { return Color{0, 122 / 255.0, 1, 1}; }

    Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    // "#RRGGBB" or "#RRGGBBAA" when not opaque, for dumps.
    std::string hex() const;
    bool operator==(const Color&) const = default;
};

}  // namespace platform
