#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"

namespace platform {

// Sizes of texts in a font, measured with Pango and the CJK font. Every label,
// sizeToFit and text-height calculation goes through here, and tests compute
// expected sizes through it rather than hard-coding pixels.
class TextMeasurer {
public:
    static TextMeasurer& shared();

    // Bounding size of `text` laid out within `maxSize` (wrapping at the
    // width; `lines` 0 = any number, else at most that many lines), in points,
    // rounded up to whole points as the phone's label sizing does.
    Size boundingSize(const std::string& text, const Font& font, Size maxSize, int lines = 0,
                      double lineSpacing = 0);
    // One line, no wrapping.
    Size singleLineSize(const std::string& text, const Font& font);

    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform
