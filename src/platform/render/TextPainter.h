#pragma once

#include <cairo.h>

#include <string>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace platform {

enum class TextPlacement { Centre, Top };

// How a stretch of text is set: the label's properties, shared by every view
// that draws text (labels, fields, alerts, the bars drawn here).
struct TextStyle {
    Font font = Font::systemFont(17);
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    int lines = 1;  // 0: as many as fit
    LineBreakMode lineBreak = LineBreakMode::TruncateTail;
    bool shrinkToFit = false;
    double minimumScale = 0;
    TextPlacement placement = TextPlacement::Centre;
};

// Sets text with Pango in the same font and with the same metrics the text
// measurer uses, so what is drawn fills the frames the screens sized for it.
// Lines that do not fit the box or the line count are left out, and the last
// shown line is cut as the label's line-break mode says.
class TextPainter {
  public:
    static TextPainter& shared();
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Call once per picture with the picture's base transform in place.
    void begin(cairo_t* cr);
    void draw(cairo_t* cr, const std::string& text, const AttributedString* attributed,
              const TextStyle& style, const Rect& box);
    // The size `text` takes in one line of `font`, unrounded.
    Size lineSize(const std::string& text, const Font& font);

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform
