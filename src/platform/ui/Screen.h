#pragma once

#include <optional>

#include "platform/core/Geometry.h"

namespace platform {

// The device screen: its size in points and its scale. Set per run (a test,
// the command driver); 375 x 667 at 2x unless told otherwise.
class Screen {
  public:
    static Screen& main();

    Rect bounds() const { return Rect(0, 0, width_, height_); }
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    // The display mode's size in pixels.
    std::optional<Size> currentModeSize() const { return Size{width_ * scale_, height_ * scale_}; }

    void set(double width, double height, double scale);
    // 320 x 480 @2x, 320 x 568 @2x, 375 x 667 @2x, 414 x 736 @3x.
    void setIPhone4() { set(320, 480, 2); }
    void setIPhone5() { set(320, 568, 2); }
    void setIPhone6() { set(375, 667, 2); }
    void setIPhone6Plus() { set(414, 736, 3); }
    void reset() { setIPhone6(); }

  private:
    double width_ = 375;
    double height_ = 667;
    double scale_ = 2;
};

}  // namespace platform
