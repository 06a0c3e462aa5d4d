#include "platform/render/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/TextMeasurer.h"

namespace platform {

namespace {

// The same face, weight and size the text measurer sets, so drawn text takes
// exactly the room the screens measured for it.
PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family_static(desc, Font::family());
    pango_font_description_set_weight(desc,
                                      font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    double size = font.size > 0 ? font.size : 17;
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

guint16 channel(double v) {
    return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

void insert(PangoAttrList* list, PangoAttribute* attr, std::size_t start, std::size_t end) {
    attr->start_index = static_cast<guint>(start);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

PangoEllipsizeMode ellipsisFor(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncateHead:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncateMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncateTail:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment alignmentFor(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

}  // namespace

struct TextPainter::Impl {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;

    Impl() {
        map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        layout = pango_layout_new(context);
    }
    ~Impl() {
        g_object_unref(layout);
        g_object_unref(context);
        g_object_unref(map);
    }

    // Puts the text, its fonts and its attributes into the layout; answers
    // the largest line spacing asked for.
    double prepare(const std::string& text, const AttributedString* attributed,
                   const TextStyle& style) {
        PangoFontDescription* desc = describe(style.font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        PangoAttrList* attrs = pango_attr_list_new();
        double spacing = 0;
        if (attributed) {
            for (const auto& seg : attributed->segments()) {
                std::size_t start = std::min(seg.byteStart, text.size());
                std::size_t end = std::min(seg.byteEnd, text.size());
                if (end <= start) continue;
                const TextAttributes& a = seg.attributes;
                if (a.font) {
                    PangoFontDescription* runDesc = describe(*a.font);
                    insert(attrs, pango_attr_font_desc_new(runDesc), start, end);
                    pango_font_description_free(runDesc);
                }
                Color fg = a.color.value_or(style.color);
                if (a.color) {
                    insert(attrs,
                           pango_attr_foreground_new(channel(fg.r), channel(fg.g), channel(fg.b)),
                           start, end);
                    insert(attrs, pango_attr_foreground_alpha_new(channel(fg.a)), start, end);
                }
                if (a.backgroundColor && !a.backgroundColor->isClear()) {
                    const Color& bg = *a.backgroundColor;
                    insert(attrs,
                           pango_attr_background_new(channel(bg.r), channel(bg.g), channel(bg.b)),
                           start, end);
                    insert(attrs, pango_attr_background_alpha_new(channel(bg.a)), start, end);
                }
                if (a.strikethrough) {
                    insert(attrs, pango_attr_strikethrough_new(TRUE), start, end);
                    insert(attrs,
                           pango_attr_strikethrough_color_new(channel(fg.r), channel(fg.g),
                                                              channel(fg.b)),
                           start, end);
                }
                if (a.underline)
                    insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
                spacing = std::max(spacing, a.lineSpacing);
            }
        }
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        pango_layout_set_spacing(layout, static_cast<int>(spacing * PANGO_SCALE));
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return spacing;
    }

    void drawText(cairo_t* cr, const std::string& fullText, const AttributedString* attributed,
                  const TextStyle& style, const Rect& box) {
        std::string text = fullText;
        // One line shows the first line of a text only, as the phone's label does.
        if (style.lines == 1) {
            std::size_t nl = text.find_first_of("\r\n");
            if (nl != std::string::npos) text.resize(nl);
        }
        if (text.empty()) return;
        double spacing = prepare(text, attributed, style);

        if (style.shrinkToFit && style.lines == 1 && box.width() > 0) {
            pango_layout_set_width(layout, -1);
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            double natural = pango_units_to_double(logical.width);
            if (natural > box.width()) {
                double f = box.width() / natural;
                if (style.minimumScale > 0) f = std::max(f, style.minimumScale);
                TextStyle smaller = style;
                smaller.shrinkToFit = false;
                cairo_save(cr);
                cairo_translate(cr, box.x(), box.midY());
                cairo_scale(cr, f, f);
                drawText(cr, fullText, attributed, smaller,
                         Rect(0, -box.height() / (2 * f), box.width() / f, box.height() / f));
                cairo_restore(cr);
                return;
            }
        }

        PangoEllipsizeMode ellipsis = ellipsisFor(style.lineBreak);
        bool oneUnwrappedLine = style.lines == 1 && ellipsis == PANGO_ELLIPSIZE_NONE;
        bool wrapped = !oneUnwrappedLine && box.width() > 0;
        pango_layout_set_alignment(layout, alignmentFor(style.alignment));
        pango_layout_set_justify(layout, style.alignment == TextAlignment::Justified);
        if (wrapped) {
            pango_layout_set_width(layout, static_cast<int>(box.width() * PANGO_SCALE));
            pango_layout_set_wrap(layout, style.lineBreak == LineBreakMode::CharWrap
                                              ? PANGO_WRAP_CHAR
                                              : PANGO_WRAP_WORD_CHAR);
        } else {
            pango_layout_set_width(layout, -1);
        }

        // Lines shown: the label's count, and no more than fit the box. The
        // CJK face sets lines a little taller than the phone's own font, so a
        // line that nearly fits still counts: frames sized for the phone keep
        // their lines.
        double lh = TextMeasurer::shared().lineHeight(style.font) + spacing;
        int fit =
            lh > 0 ? static_cast<int>(std::floor((box.height() + spacing + 0.3 * lh) / lh)) : 1;
        fit = std::max(1, fit);
        if (style.placement == TextPlacement::Top && box.height() <= 0) fit = 1 << 20;
        int limit = style.lines > 0 ? std::min(style.lines, fit) : fit;

        pango_layout_set_ellipsize(layout, wrapped ? ellipsis : PANGO_ELLIPSIZE_NONE);
        if (wrapped && ellipsis != PANGO_ELLIPSIZE_NONE) {
            bool paragraphs = text.find_first_of("\r\n") != std::string::npos;
            if (!paragraphs)
                pango_layout_set_height(layout, -limit);
            else
                pango_layout_set_height(
                    layout, static_cast<int>((limit * lh - spacing + 0.5) * PANGO_SCALE));
        } else {
            pango_layout_set_height(layout, -1);
        }

        // The extent of the lines that will be drawn.
        int count = 0;
        double textHeight = 0, textWidth = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            if (count >= limit) break;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            textHeight = pango_units_to_double(logical.y + logical.height);
            textWidth = std::max(textWidth, pango_units_to_double(logical.width));
            ++count;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);

        double y = style.placement == TextPlacement::Centre
                       ? box.y() + (box.height() - textHeight) / 2
                       : box.y();
        double x = box.x();
        if (!wrapped) {
            if (style.alignment == TextAlignment::Center)
                x = box.x() + (box.width() - textWidth) / 2;
            else if (style.alignment == TextAlignment::Right)
                x = box.maxX() - textWidth;
        }

        cairo_save(cr);
        if (oneUnwrappedLine && box.width() > 0) {
            // Clipped text stops at the label's edges.
            cairo_rectangle(cr, box.x(), y - lh, box.width(), textHeight + 2 * lh);
            cairo_clip(cr);
        }
        cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
        if (pango_layout_get_line_count(layout) <= limit) {
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout);
        } else {
            PangoLayoutIter* lines = pango_layout_get_iter(layout);
            int n = 0;
            do {
                if (n++ >= limit) break;
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(lines, nullptr, &logical);
                double baseline = pango_units_to_double(pango_layout_iter_get_baseline(lines));
                cairo_move_to(cr, x + pango_units_to_double(logical.x), y + baseline);
                pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(lines));
            } while (pango_layout_iter_next_line(lines));
            pango_layout_iter_free(lines);
        }
        cairo_restore(cr);
    }
};

TextPainter& TextPainter::shared() {
    static TextPainter painter;
    return painter;
}

TextPainter::TextPainter() : impl_(new Impl) {}

TextPainter::~TextPainter() {
    delete impl_;
}

void TextPainter::begin(cairo_t* cr) {
    pango_cairo_update_context(cr, impl_->context);
    pango_layout_context_changed(impl_->layout);
}

void TextPainter::draw(cairo_t* cr, const std::string& text, const AttributedString* attributed,
                       const TextStyle& style, const Rect& box) {
    if (text.empty()) return;
    impl_->drawText(cr, text, attributed, style, box);
}

Size TextPainter::lineSize(const std::string& text, const Font& font) {
    TextStyle style;
    style.font = font;
    impl_->prepare(text, nullptr, style);
    pango_layout_set_width(impl_->layout, -1);
    pango_layout_set_height(impl_->layout, -1);
    pango_layout_set_ellipsize(impl_->layout, PANGO_ELLIPSIZE_NONE);
    PangoRectangle logical;
    pango_layout_get_extents(impl_->layout, nullptr, &logical);
    return Size{pango_units_to_double(logical.width), pango_units_to_double(logical.height)};
}

}  // namespace platform
