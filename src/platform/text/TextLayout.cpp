/*
 * Owns a Pango cairo font map, a context made from it and one reusable layout; the constructor
 * creates them in that order and the destructor unreferences them in reverse. Callers call
 * setText, then wrapAt, then read linesExtent or draw the layout. Each setText replaces the font,
 * attributes, spacing and text of the same layout, so an object holds one text at a time. The free
 * helpers build font attributes for stretches of text before they go to setText.
 */
#include "platform/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Only a positive finite extent is a limit; 0, negatives, NaN and infinity all mean no limit.
bool isLimited(double extent) {
    return extent > 0 && std::isfinite(extent);
}

PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family_static(desc, Font::family());
    pango_font_description_set_weight(desc,
                                      font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // A size of 0 or less falls back to 17, the default size in Font.
    double size = font.size > 0 ? font.size : 17;
    // An absolute size is in device units, so the context's resolution does not rescale the point
    // size.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

}  // namespace

TextLayout::TextLayout() {
    map_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(map_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics together with unrounded glyph positions keep fractional advances, so text
    // measures the same wherever it is laid out.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    layout_ = pango_layout_new(context_);
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
    g_object_unref(context_);
    g_object_unref(map_);
}

void TextLayout::setText(const std::string& text, const Font& font, PangoAttrList* attributes,
                         double lineSpacing) {
    PangoFontDescription* desc = describe(font);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    pango_layout_set_attributes(layout_, attributes);
    // The layout holds its own reference to the list, so the reference handed to setText is
    // released here.
    if (attributes) pango_attr_list_unref(attributes);
    // Points become Pango units, PANGO_SCALE per point: 2.5 points of spacing becomes 2.5 ×
    // PANGO_SCALE units.
    pango_layout_set_spacing(layout_, static_cast<int>(lineSpacing * PANGO_SCALE));
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
}

void TextLayout::wrapAt(double width, PangoWrapMode wrap) {
    if (isLimited(width)) {
        pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout_, wrap);
    } else {
        // A width of -1 turns wrapping off, so each paragraph stays on one line.
        pango_layout_set_width(layout_, -1);
    }
}

Size TextLayout::linesExtent(int lines, double maxHeight) const {
    double width = 0, height = 0;
    int count = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
        // With lines = 2 the loop stops before reading the third line.
        if (lines > 0 && count >= lines) break;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        double bottom = pango_units_to_double(logical.y + logical.height);
        // The first line always counts; with maxHeight 40 a line ending at 40.4 still fits, and
        // one ending at 40.6 stops the loop.
        if (count > 0 && isLimited(maxHeight) && bottom > maxHeight + 0.5) break;
        // Width is the widest accepted line, and height is where the last accepted line ends.
        width = std::max(width, pango_units_to_double(logical.width));
        height = bottom;
        ++count;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return Size{width, height};
}

PangoAttribute* fontAttribute(const Font& font) {
    PangoFontDescription* desc = describe(font);
    // The caller owns the returned attribute until it is inserted into a list.
    PangoAttribute* attribute = pango_attr_font_desc_new(desc);
    pango_font_description_free(desc);
    return attribute;
}

void insertAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start,
                     std::size_t end) {
    // Indices are byte offsets into the UTF-8 text, and the list takes ownership of the attribute.
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

}  // namespace platform
