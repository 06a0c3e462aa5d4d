#pragma once

#include "platform/ui/Color.h"

// Colours as the shop's designs give them: 0-255 components.
class UIColor_KNColor {
  public:
    UIColor_KNColor() = delete;

    // Opaque.
    static platform::Color colorWithR(double r, double g, double b);
    // Alpha stays 0-1: the designs give it as a fraction, not a component.
    static platform::Color colorWithR(double r, double g, double b, double alpha);
    // The shop's theme colour: red 251, green 124, blue 175.
    static platform::Color themeColor() { return colorWithR(251, 124, 175); }
};
