#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"

namespace platform {

// A stretch of a text drawn in its own font, by UTF-8 byte offsets [start, end).
struct FontRun {
    std::size_t start = 0;
    std::size_t end = 0;
    Font font;
};

// Sizes of texts in a font, measured with Pango and the CJK font. Every label,
// sizeToFit and text-height calculation goes through here, and tests compute
// expected sizes through it rather than hard-coding pixels. One point is one
// Pango unit; results are cached, so measuring the same label again is cheap.
class TextMeasurer {
  public:
    static constexpr double unlimited = std::numeric_limits<double>::infinity();

    static TextMeasurer& shared();

    // Bounding size of `text` laid out within `maxSize` (wrapping at the
    // width; a width or height of 0 or infinity is unlimited; `lines` 0 = any
    // number, else at most that many lines), in points, rounded up to whole
    // points as the phone's label sizing does. An empty text measures 0 x 0.
    Size boundingSize(const std::string& text, const Font& font, Size maxSize, int lines = 0,
                      double lineSpacing = 0);
    // The same for a text whose stretches use their own fonts (attributed texts);
    // bytes outside every run use `font`.
    Size boundingSize(const std::string& text, const std::vector<FontRun>& runs, const Font& font,
                      Size maxSize, int lines = 0, double lineSpacing = 0);
    // One line, no wrapping.
    Size singleLineSize(const std::string& text, const Font& font);
    // Height of one line of `font`, unrounded.
    double lineHeight(const Font& font);

    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform
