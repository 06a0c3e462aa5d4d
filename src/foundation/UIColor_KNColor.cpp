/*
 * Scales 0-255 components to 0-1, so 251 becomes 251 / 255 ≈ 0.984; alpha passes through unscaled.
 */
#include "foundation/UIColor_KNColor.h"

platform::Color UIColor_KNColor::colorWithR(double r, double g, double b) {
    return colorWithR(r, g, b, 1);
}

platform::Color UIColor_KNColor::colorWithR(double r, double g, double b, double alpha) {
    return platform::Color{r / 255.0, g / 255.0, b / 255.0, alpha};
}
