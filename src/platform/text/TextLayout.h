#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"

namespace platform {

// One Pango layout set up the way every text of the window is set, whether it
// is measured for a frame or drawn into one: the CJK face, unhinted metrics
// and unrounded glyph positions. The text measurer and the picture's text
// painter both lay their texts out here, so a label never needs more room
// when drawn than the screen measured for it.
class TextLayout {
  public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    PangoContext* context() const { return context_; }
    PangoLayout* layout() const { return layout_; }

    // `text` in `font`, its stretches styled by `attributes` (taken over; null
    // for none), its lines `lineSpacing` points apart.
    void setText(const std::string& text, const Font& font, PangoAttrList* attributes,
                 double lineSpacing);
    // Lines wrap at `width` points with `wrap`; a width of 0 or infinity
    // keeps each paragraph on one line.
    void wrapAt(double width, PangoWrapMode wrap = PANGO_WRAP_WORD_CHAR);
    // The unrounded extent of the first `lines` lines (0: all of them) that
    // end within `maxHeight` points (0 or infinity: any height). The first
    // line always counts, and a line overhanging by half a point still fits.
    Size linesExtent(int lines, double maxHeight) const;

  private:
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
};

// A stretch of text in its own font, for the attributes given to setText.
PangoAttribute* fontAttribute(const Font& font);
// Puts `attribute` over the bytes [start, end) and adds it to `list`.
void insertAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start,
                     std::size_t end);

}  // namespace platform
