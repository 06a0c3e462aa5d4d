/*
 * Draws plain or attributed text into a cairo context with Pango, reusing one layout that matches
 * the text measurer's, so drawn text fits the space measured for it. A single shared painter owns
 * that layout, and `begin` must be called for each cairo context before drawing. `drawText` trims
 * a one-line text to its first line, may shrink it to fit, then works out how many lines fit the
 * box, sets wrapping and ellipsis, and places and draws those lines.
 */
#include "platform/render/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/TextLayout.h"
#include "platform/text/TextMeasurer.h"

namespace platform {

namespace {

guint16 channel(double v) {
    // Maps 0…1 to Pango's 16-bit channels with rounding: 0.5 becomes 32768.
    return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

PangoEllipsizeMode ellipsisFor(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncateHead:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncateMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncateTail:
            return PANGO_ELLIPSIZE_END;
        // Wrapping and clipping modes need no ellipsis.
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
        // Justified text is left-aligned here, with Pango's justify flag set separately.
        default:
            return PANGO_ALIGN_LEFT;
    }
}

}  // namespace

// Laid out as the text measurer lays texts out, so drawn text takes exactly
// the room the screens measured for it.
struct TextPainter::Impl {
    TextLayout textLayout;
    // Declared after `textLayout` so it is initialised from an already-built layout.
    PangoLayout* layout = textLayout.layout();

    // Puts the text, its fonts and its attributes into the layout; answers
    // the largest line spacing asked for.
    double prepare(const std::string& content, const AttributedString* attributed,
                   const TextStyle& style) {
        PangoAttrList* attrs = pango_attr_list_new();
        double spacing = 0;
        if (attributed) {
            for (const auto& seg : attributed->segments()) {
                // Segment offsets are clamped because `content` may be a one-line cut shorter than
                // the attributed text.
                std::size_t start = std::min(seg.byteStart, content.size());
                std::size_t end = std::min(seg.byteEnd, content.size());
                if (end <= start) continue;
                const TextAttributes& a = seg.attributes;
                if (a.font) insertAttribute(attrs, fontAttribute(*a.font), start, end);
                // A segment without its own colour still strikes through in the style's colour,
                // but gets no foreground attribute, so it keeps the source colour set at drawing
                // time.
                Color fg = a.color.value_or(style.color);
                if (a.color) {
                    insertAttribute(
                        attrs,
                        pango_attr_foreground_new(channel(fg.r), channel(fg.g), channel(fg.b)),
                        start, end);
                    insertAttribute(attrs, pango_attr_foreground_alpha_new(channel(fg.a)), start,
                                    end);
                }
                if (a.backgroundColor && !a.backgroundColor->isClear()) {
                    const Color& bg = *a.backgroundColor;
                    insertAttribute(
                        attrs,
                        pango_attr_background_new(channel(bg.r), channel(bg.g), channel(bg.b)),
                        start, end);
                    insertAttribute(attrs, pango_attr_background_alpha_new(channel(bg.a)), start,
                                    end);
                }
                if (a.strikethrough) {
                    insertAttribute(attrs, pango_attr_strikethrough_new(TRUE), start, end);
                    insertAttribute(attrs,
                                    pango_attr_strikethrough_color_new(channel(fg.r), channel(fg.g),
                                                                       channel(fg.b)),
                                    start, end);
                }
                if (a.underline)
                    insertAttribute(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start,
                                    end);
                spacing = std::max(spacing, a.lineSpacing);
            }
        }
        textLayout.setText(content, style.font, attrs, spacing);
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

        // Measures the text as one unwrapped, unellipsized line: natural width 200 in a 150-wide
        // box gives f = 0.75, raised to 0.8 if that is the minimum scale, in which case the text
        // still overflows and is clipped.
        if (style.shrinkToFit && style.lines == 1 && box.width() > 0) {
            textLayout.wrapAt(TextMeasurer::unlimited);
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
                // Recurses with shrinking off so it runs once; the box is expressed in the scaled
                // space, centred on `box.midY()`, and the full text is passed so the first-line
                // cut repeats.
                drawText(cr, fullText, attributed, smaller,
                         Rect(0, -box.height() / (2 * f), box.width() / f, box.height() / f));
                cairo_restore(cr);
                return;
            }
        }

        PangoEllipsizeMode ellipsis = ellipsisFor(style.lineBreak);
        // A single line without ellipsis is laid out at its natural width and clipped, not
        // wrapped.
        bool oneUnwrappedLine = style.lines == 1 && ellipsis == PANGO_ELLIPSIZE_NONE;
        bool wrapped = !oneUnwrappedLine && box.width() > 0;
        pango_layout_set_alignment(layout, alignmentFor(style.alignment));
        pango_layout_set_justify(layout, style.alignment == TextAlignment::Justified);
        textLayout.wrapAt(
            wrapped ? box.width() : TextMeasurer::unlimited,
            style.lineBreak == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);

        // Lines shown: the label's count, and no more than fit the box. The
        // CJK face sets lines a little taller than the phone's own font, so a
        // line that nearly fits still counts: frames sized for the phone keep
        // their lines.
        // A part set in a larger font makes its lines taller than the label's own font.
        double lh = TextMeasurer::shared().lineHeight(style.font);
        if (attributed)
            for (const auto& seg : attributed->segments())
                if (seg.attributes.font) lh = std::max(lh, TextMeasurer::shared().lineHeight(*seg.attributes.font));
        lh += spacing;
        // Spacing is added back because the last line needs none, and 0.3 of a line is slack: with
        // lh = 20, a 55-point box fits (55 + 6) / 20 = 3.05, so 3 lines, and a 52-point box fits
        // 2.
        int fit =
            lh > 0 ? static_cast<int>(std::floor((box.height() + spacing + 0.3 * lh) / lh)) : 1;
        fit = std::max(1, fit);
        // A top-placed box with no height lets the text run to as many lines as it has.
        if (style.placement == TextPlacement::Top && box.height() <= 0) fit = 1 << 20;
        int limit = style.lines > 0 ? std::min(style.lines, fit) : fit;

        pango_layout_set_ellipsize(layout, wrapped ? ellipsis : PANGO_ELLIPSIZE_NONE);
        if (wrapped && ellipsis != PANGO_ELLIPSIZE_NONE) {
            // Pango reads a negative height as a line count per paragraph, so text with breaks is
            // instead capped by height in Pango units: 3 lines of 20 points with no spacing gives
            // 60.5 × PANGO_SCALE.
            bool paragraphs = text.find_first_of("\r\n") != std::string::npos;
            if (!paragraphs)
                pango_layout_set_height(layout, -limit);
            else
                pango_layout_set_height(
                    layout, static_cast<int>((limit * lh - spacing + 0.5) * PANGO_SCALE));
        } else {
            // −1 is Pango's default height and sets no line cap.
            pango_layout_set_height(layout, -1);
        }

        // The extent of the lines that will be drawn.
        const Size drawn = textLayout.linesExtent(limit, TextMeasurer::unlimited);
        const double textHeight = drawn.height, textWidth = drawn.width;

        double y = style.placement == TextPlacement::Centre
                       ? box.y() + (box.height() - textHeight) / 2
                       : box.y();
        double x = box.x();
        // A wrapped layout aligns inside its width through Pango; an unwrapped one has no width,
        // so its alignment is applied by offsetting x.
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
        // When more lines are laid out than the limit, lines are drawn one by one at their logical
        // x and baseline up to the limit, leaving the rest undrawn.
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
    // One painter and one layout serve every caller; each draw re-prepares the layout, so nothing
    // carries over between texts except the settings `lineSize` resets.
    static TextPainter painter;
    return painter;
}

TextPainter::TextPainter() : impl_(new Impl) {}

TextPainter::~TextPainter() {
    delete impl_;
}

void TextPainter::begin(cairo_t* cr) {
    // Copies the target's transform and font options into the Pango context and tells the layout
    // to recompute with them.
    pango_cairo_update_context(cr, impl_->textLayout.context());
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
    // Clears the wrap, height and ellipsis a previous draw may have left on the shared layout, so
    // the size is that of one natural line.
    impl_->textLayout.wrapAt(TextMeasurer::unlimited);
    pango_layout_set_height(impl_->layout, -1);
    pango_layout_set_ellipsize(impl_->layout, PANGO_ELLIPSIZE_NONE);
    PangoRectangle logical;
    pango_layout_get_extents(impl_->layout, nullptr, &logical);
    return Size{pango_units_to_double(logical.width), pango_units_to_double(logical.height)};
}

}  // namespace platform
