/*
 * Draws an Image into a rectangle with cairo, trying its sources in a fixed order: a flat fill
 * colour, an in-memory bitmap, a picture fetched by URL, and otherwise the artwork registered
 * under the image's name. Named artwork is painted from vector shapes, rotated stamps, gradient
 * posters and single glyphs; GlyphSetter scales a glyph's ink box to fit. URL pictures come from a
 * source installed with setRemoteSource, copied into surfaces cached per URL until the source
 * changes. With no source set they come from the shared image loader, wrapped without copying and
 * rewrapped when the loader hands back a different picture. imageRect places content of a natural
 * size inside bounds for each content mode, and every drawing path uses it.
 */
#include "platform/render/ImageArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/net/ImageLoader.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextPainter.h"
#include "platform/text/TextLayout.h"

namespace platform {

namespace {

// The outline grey of the drop-down shape.
const Color kPale = Color::rgb(204, 204, 204);

// Characters of a named family, laid out as the text painter lays text out
// (no hinting), so a glyph scales smoothly to any picture size.
class GlyphSetter {
  public:
    // One function-local instance, so every draw and coverage check reuses one layout and resets
    // its font and text on each call.
    static GlyphSetter& shared() {
        static GlyphSetter setter;
        return setter;
    }

    // Sets `text` so that its ink is `height` high (and no wider than the
    // box), centred in the box.
    void draw(cairo_t* cr, const std::string& text, const std::string& family, const Color& color,
              const Rect& box, double height) {
        // Empty text or a non-positive height draws nothing.
        if (text.empty() || height <= 0) return;
        set(text, family);
        PangoRectangle ink;
        pango_layout_get_extents(layout_, &ink, nullptr);
        // The ink box is measured at the 100pt size set by describe. Its origin can sit away from
        // the layout origin, which is why ink.x and ink.y are used below.
        const double iw = pango_units_to_double(ink.width), ih = pango_units_to_double(ink.height);
        if (iw <= 0 || ih <= 0) return;
        // The scale fits the ink to `height` unless 96% of the box width is tighter. For example,
        // ink 60 × 70 with height 35 in a 20pt-wide box gives min(0.5, 19.2 / 60) = 0.32.
        const double f = std::min(height / ih, box.width() * 0.96 / iw);
        cairo_save(cr);
        // First the scaled ink is centred on the box. Then, after scaling, the ink's offset is
        // undone so the ink's corner lands on that point.
        cairo_translate(cr, box.midX() - iw * f / 2, box.midY() - ih * f / 2);
        cairo_scale(cr, f, f);
        cairo_translate(cr, -pango_units_to_double(ink.x), -pango_units_to_double(ink.y));
        paint::setColor(cr, color);
        // Pango is told about cairo's current transform and the layout is invalidated, so glyphs
        // are shaped for the scaled drawing rather than for a previous one.
        pango_cairo_update_context(cr, pango_layout_get_context(layout_));
        pango_layout_context_changed(layout_);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout_);
        cairo_restore(cr);
    }

    // Whether the family is installed and has every character of the text.
    bool covers(const std::string& text, const std::string& family) {
        // Loads whatever the font map picks for the description. Font matching can substitute
        // another family, so for a named family the loaded font's family is compared
        // case-insensitively. An empty name means the default bold family and skips the name
        // check.
        PangoFontDescription* desc = describe(family);
        PangoContext* context = pango_layout_get_context(layout_);
        PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(context), context, desc);
        pango_font_description_free(desc);
        if (!font) return false;
        bool ok = true;
        if (!family.empty()) {
            PangoFontDescription* got = pango_font_describe(font);
            const char* name = pango_font_description_get_family(got);
            ok = name && g_ascii_strcasecmp(name, family.c_str()) == 0;
            pango_font_description_free(got);
        }
        // Checks each UTF-8 code point and stops at the first one the font lacks.
        for (const char* p = text.c_str(); ok && *p; p = g_utf8_next_char(p))
            ok = pango_font_has_char(font, g_utf8_get_char(p));
        g_object_unref(font);
        return ok;
    }

  private:
    // An empty family means Font::family() in bold; a named family is used at normal weight. The
    // size is always 100pt absolute, and draw scales from there.
    static PangoFontDescription* describe(const std::string& family) {
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, family.empty() ? Font::family() : family.c_str());
        pango_font_description_set_weight(desc, family.empty() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(desc, 100 * PANGO_SCALE);
        return desc;
    }

    void set(const std::string& text, const std::string& family) {
        PangoFontDescription* desc = describe(family);
        pango_layout_set_font_description(layout_, desc);
        pango_font_description_free(desc);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    }

    // text_ owns the layout. layout_ is read from it during construction, which works only while
    // layout_ is declared after text_, since members are built in declaration order.
    TextLayout text_;
    PangoLayout* layout_ = text_.layout();
};

// One centred line that may shrink to half of `size` (shrinkToFit with minimumScale 0.5) and
// truncates in the middle.
void caption(cairo_t* cr, const std::string& text, const Rect& r, double size, const Color& color,
             bool bold = false) {
    TextStyle style;
    style.font = bold ? Font::boldSystemFont(size) : Font::systemFont(size);
    style.color = color;
    style.alignment = TextAlignment::Center;
    style.lines = 1;
    style.lineBreak = LineBreakMode::TruncateMiddle;
    style.shrinkToFit = true;
    style.minimumScale = 0.5;
    TextPainter::shared().draw(cr, text, nullptr, style, r);
}

double lineWidthFor(double side) {
    return std::clamp(side * 0.08, 1.0, 2.2);
}

// Starting a new sub-path keeps the arc from being joined to the current point by a straight line.
void circlePath(cairo_t* cr, Point c, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
}

// `up` puts the apex at the top middle with the base along the bottom edge; otherwise the apex
// points down.
void triangle(cairo_t* cr, const Rect& r, bool up, const Color& color) {
    paint::setColor(cr, color);
    if (up) {
        cairo_move_to(cr, r.x(), r.maxY());
        cairo_line_to(cr, r.midX(), r.y());
        cairo_line_to(cr, r.maxX(), r.maxY());
    } else {
        cairo_move_to(cr, r.x(), r.y());
        cairo_line_to(cr, r.midX(), r.maxY());
        cairo_line_to(cr, r.maxX(), r.y());
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Fills the paper, then draws a framed picture mark in a unit square scaled to 45% of the shorter
// side: a rounded frame, a peaked polygon and a small circle. The line width is divided by `side`
// so the stroke keeps lineWidthFor(side) after the scale.
void drawPlaceholder(cairo_t* cr, const Rect& r, const Color& paper, const Color& ink) {
    paint::fillRect(cr, r, paper);
    const double side = std::min(r.width(), r.height()) * 0.45;
    // A zero side would scale the matrix by zero, so only the paper is drawn.
    if (side <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, r.midX() - side / 2, r.midY() - side / 2);
    cairo_scale(cr, side, side);
    cairo_set_line_width(cr, lineWidthFor(side) / side);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColor(cr, ink);
    paint::roundedRectPath(cr, Rect(0.05, 0.15, 0.9, 0.7), 0.08);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.14, 0.76);
    for (Point p : {Point{0.4, 0.46}, Point{0.58, 0.64}, Point{0.7, 0.52}, Point{0.86, 0.76}})
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_fill(cr);
    circlePath(cr, {0.7, 0.32}, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
}

// All state changes are wrapped in save/restore, so line width, caps and dashes set by one shape
// do not leak into later drawing.
void drawShape(cairo_t* cr, const Artwork& art, const Rect& r, const Color& ink) {
    const double side = std::min(r.width(), r.height());
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColor(cr, ink);
    switch (art.shape) {
        case ArtShape::BackArrow: {
            // A tall, narrow arrow in the picture's own proportions.
            const double h = r.height() * 0.8, w = std::min(r.width() * 0.7, h * 0.55);
            cairo_set_line_width(cr, std::clamp(side * 0.14, 1.2, 2.5));
            cairo_move_to(cr, r.midX() + w / 2, r.midY() - h / 2);
            cairo_line_to(cr, r.midX() - w / 2, r.midY());
            cairo_line_to(cr, r.midX() + w / 2, r.midY() + h / 2);
            cairo_stroke(cr);
            break;
        }
        case ArtShape::DropDown: {
            // The button's text sits on its left; the arrow says it opens a list.
            paint::strokeInside(cr, r, kPale, 1, 4);
            // The arrow is a triangle up to 8pt wide and half as tall, with its right edge 10pt in
            // from the box's right side.
            const double a = std::min(r.height() * 0.28, 8.0);
            triangle(cr, Rect(r.maxX() - a - 10, r.midY() - a / 4, a, a / 2), false, ink);
            break;
        }
        case ArtShape::SortArrows:
        case ArtShape::SortUp:
        case ArtShape::SortDown: {
            // Two triangles sit either side of the centre line, separated by `gap`. The one named
            // by the shape gets full ink and the other 30% alpha, so SortArrows shows both pale.
            const double w = std::min(r.width() * 0.9, r.height() * 0.5), h = w * 0.55;
            const double gap = std::max(1.0, r.height() * 0.08);
            const Color pale = ink.withAlpha(0.3);
            triangle(cr, Rect(r.midX() - w / 2, r.midY() - gap / 2 - h, w, h), true,
                     art.shape == ArtShape::SortUp ? ink : pale);
            triangle(cr, Rect(r.midX() - w / 2, r.midY() + gap / 2, w, h), false,
                     art.shape == ArtShape::SortDown ? ink : pale);
            break;
        }
        // A dashed rounded tile inset 1pt. The dash is cleared before the plus so the plus is
        // solid.
        case ArtShape::AddTile: {
            const Rect tile(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2);
            cairo_set_line_width(cr, 1);
            const double dash[] = {4, 3};
            cairo_set_dash(cr, dash, 2, 0);
            paint::roundedRectPath(cr, tile, side * 0.08);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_width(cr, lineWidthFor(side) * 0.9);
            const double arm = side * 0.18;
            cairo_move_to(cr, r.midX() - arm, r.midY());
            cairo_line_to(cr, r.midX() + arm, r.midY());
            cairo_move_to(cr, r.midX(), r.midY() - arm);
            cairo_line_to(cr, r.midX(), r.midY() + arm);
            cairo_stroke(cr);
            break;
        }
        case ArtShape::Placeholder:
            drawPlaceholder(cr, r, art.paper.value_or(Color::rgb(238, 238, 238)), ink);
            break;
        // Four L-shaped corners, each with arms 12% of the side. Each tuple is a corner plus the
        // inward direction of its arms. A faint full outline is drawn after them.
        case ArtShape::ScanFrame: {
            const double arm = side * 0.12, inset = 1.5;
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            const double x0 = r.x() + inset, x1 = r.maxX() - inset;
            const double y0 = r.y() + inset, y1 = r.maxY() - inset;
            for (auto [x, y, dx, dy] : {std::array<double, 4>{x0, y0, 1, 1}, {x1, y0, -1, 1},
                                        {x0, y1, 1, -1}, {x1, y1, -1, -1}}) {
                cairo_move_to(cr, x, y + dy * arm);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + dx * arm, y);
            }
            cairo_stroke(cr);
            paint::strokeInside(cr, r, ink.withAlpha(0.35), 1);
            break;
        }
        // The longer side sets the direction, and the shorter side is the line's thickness, at
        // least 1pt.
        case ArtShape::DashedLine: {
            const bool across = r.width() >= r.height();
            const double thick = across ? r.height() : r.width();
            cairo_set_line_width(cr, std::max(thick, 1.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            const double dash[] = {4, 3};
            cairo_set_dash(cr, dash, 2, 0);
            if (across) {
                cairo_move_to(cr, r.x(), r.midY());
                cairo_line_to(cr, r.maxX(), r.midY());
            } else {
                cairo_move_to(cr, r.midX(), r.y());
                cairo_line_to(cr, r.midX(), r.maxY());
            }
            cairo_stroke(cr);
            break;
        }
        // A paper fill with a vertical hairline on the right edge, covering the middle 60% of the
        // height.
        case ArtShape::RuledPanel:
            paint::fillRect(cr, r, art.paper.value_or(Color::white()));
            paint::hairlineV(cr, r.maxX() - paint::pixelWidth(cr) / 2, r.y() + r.height() * 0.2,
                             r.maxY() - r.height() * 0.2, ink);
            break;
    }
    cairo_restore(cr);
}

// A corner of 0.5 or more makes a round face: a circle 92% of the shorter side, centred. Otherwise
// the face is the whole rect with radius side × corner. The face is rotated `angle` degrees about
// its centre, filled with the paper colour (clear by default), and ringed in the rim colour at 4%
// of the side, at least 1pt. Only a rotated stamp gets the inner ring.
void drawStamp(cairo_t* cr, const Artwork& art, const Rect& r) {
    const double side = std::min(r.width(), r.height());
    const bool round = art.corner >= 0.5;
    const Rect face = round ? Rect(r.midX() - side * 0.46, r.midY() - side * 0.46, side * 0.92, side * 0.92) : r;
    cairo_save(cr);
    cairo_translate(cr, face.midX(), face.midY());
    cairo_rotate(cr, art.angle * M_PI / 180);
    cairo_translate(cr, -face.midX(), -face.midY());
    const double radius = round ? face.width() / 2 : side * art.corner;
    paint::roundedRectPath(cr, face, radius);
    paint::setColor(cr, art.paper.value_or(Color::clear()));
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    if (!art.rim.isClear()) {
        const double w = std::max(1.0, side * 0.04);
        paint::strokeInside(cr, face, art.rim, w, radius);
        // A seal's inner ring, as an ink stamp has.
        if (art.angle != 0) {
            const double in = side * 0.09;
            paint::strokeInside(cr, Rect(face.x() + in, face.y() + in, face.width() - 2 * in, face.height() - 2 * in),
                                art.rim, w / 2, std::max(0.0, radius - in));
        }
    }
    // Text with a named font goes through GlyphSetter. Otherwise it is a bold caption inside 8%
    // side margins.
    if (!art.font.empty())
        GlyphSetter::shared().draw(cr, art.text, art.font, art.ink, face, side * art.scale);
    else
        caption(cr, art.text, Rect(face.x() + face.width() * 0.08, face.y(), face.width() * 0.84, face.height()),
                side * art.scale, art.ink, true);
    cairo_restore(cr);
}

// Fills a vertical gradient from the paper colour (white by default) to paper2, or a flat fill
// when paper2 is clear. Translucent white circles are laid over it, clipped to the poster and
// placed by fractions of its width and height.
void drawPoster(cairo_t* cr, const Artwork& art, const Rect& r) {
    const Color top = art.paper.value_or(Color::white());
    cairo_pattern_t* fade = cairo_pattern_create_linear(r.x(), r.y(), r.x(), r.maxY());
    cairo_pattern_add_color_stop_rgba(fade, 0, top.r, top.g, top.b, top.a);
    const Color bottom = art.paper2.isClear() ? top : art.paper2;
    cairo_pattern_add_color_stop_rgba(fade, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    // Soft bubbles, the shop's playful pattern.
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    const double w = r.width(), h = r.height(), side = std::min(w, h);
    for (auto [fx, fy, fr] : {std::array<double, 3>{0.08, 0.12, 0.22}, {0.92, 0.3, 0.3}, {0.15, 0.8, 0.18},
                              {0.85, 0.92, 0.24}, {0.55, 0.05, 0.1}}) {
        circlePath(cr, {r.x() + fx * w, r.y() + fy * h}, fr * side);
        paint::setColor(cr, Color::white(1, 0.14));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A tall poster puts a large, nearly opaque motif in its upper part; a wide one spreads a
    // large faint motif over most of its height.
    const bool tall = h > w;
    if (!art.motif.empty()) {
        const Rect area(r.x(), r.y() + h * (tall ? 0.18 : 0.1), w, h * (tall ? 0.3 : 0.8));
        GlyphSetter::shared().draw(cr, art.motif, art.font, art.ink.withAlpha(tall ? 0.95 : 0.22), area,
                                   side * (tall ? 0.34 : 0.6));
    }
    // The subtitle is drawn only along with a non-empty title, at 61% of the height below the
    // title at 52%.
    if (!art.text.empty()) {
        caption(cr, art.text, Rect(r.x() + w * 0.08, r.y() + h * 0.52, w * 0.84, h * 0.08), side * 0.085,
                art.ink, true);
        caption(cr, art.subtitle, Rect(r.x() + w * 0.08, r.y() + h * 0.61, w * 0.84, h * 0.05), side * 0.048,
                art.ink.withAlpha(0.92));
    }
    if (!art.button.empty()) {
        // The drawn button sits inside the area that takes the tap.
        const Rect area(r.x() + art.buttonArea.x() * w, r.y() + art.buttonArea.y() * h,
                        art.buttonArea.width() * w, art.buttonArea.height() * h);
        // buttonArea is given in fractions of the poster. For example, at 300 × 600 with area
        // (0.1, 0.8, 0.8, 0.1) → (30, 480, 240, 60): the pill is 30 high, x 42, width 216 and y =
        // 510 − 15 − 4.8 = 490.2. Its label uses the poster's top colour.
        const double bh = std::min(area.height() * 0.5, 46.0);
        const Rect button(area.x() + area.width() * 0.05, area.midY() - bh / 2 - area.height() * 0.08,
                          area.width() * 0.9, bh);
        paint::fillRect(cr, button, Color::white(), bh / 2);
        caption(cr, art.button, button, bh * 0.42, top, true);
    }
}

// The look for a name with no artwork: a faint fill, a grey outline two device pixels wide, and
// the name as a caption when the box is at least 16 × 9, at no more than 9pt or 70% of the height.
void drawBox(cairo_t* cr, const Image& image, const Rect& r) {
    paint::fillRect(cr, r, Color::white(0.5, 0.06));
    paint::strokeInside(cr, r, Color::rgb(170, 170, 170), paint::pixelWidth(cr) * 2);
    if (r.width() >= 16 && r.height() >= 9) {
        Rect inner(r.x() + 1, r.y(), r.width() - 2, r.height());
        caption(cr, image.name(), inner, std::min(9.0, r.height() * 0.7), Color::rgb(110, 110, 110));
    }
}

// None draws the named box, and Empty draws nothing and skips the dot. Every other kind may end
// with a red dot at the top right. A tint replaces the ink only for Glyph and Shape.
void drawNamed(cairo_t* cr, const Image& image, const Rect& r, const std::optional<Color>& tint) {
    const Artwork& art = Image::artwork(image.name());
    const double side = std::min(r.width(), r.height());
    switch (art.kind) {
        case Artwork::Kind::None:
            drawBox(cr, image, r);
            return;
        case Artwork::Kind::Empty:
            return;
        case Artwork::Kind::Fill:
            paint::fillRect(cr, r, art.paper.value_or(Color::clear()), side * art.corner);
            break;
        case Artwork::Kind::Glyph: {
            Rect box = r;
            // With a paper colour the glyph sits on a filled circle, inside a centred box 72% of
            // the side.
            if (art.paper) {
                paint::fillCircle(cr, {r.midX(), r.midY()}, side / 2, *art.paper);
                box = Rect(r.midX() - side * 0.36, r.midY() - side * 0.36, side * 0.72, side * 0.72);
            }
            GlyphSetter::shared().draw(cr, art.text, art.font, tint.value_or(art.ink), box,
                                       std::min(box.width(), box.height()) * art.scale);
            break;
        }
        case Artwork::Kind::Shape:
            drawShape(cr, art, r, tint.value_or(art.ink));
            break;
        case Artwork::Kind::Stamp:
            drawStamp(cr, art, r);
            break;
        case Artwork::Kind::Poster:
            drawPoster(cr, art, r);
            break;
    }
    if (art.dot) paint::fillCircle(cr, {r.maxX() - side * 0.12, r.y() + side * 0.12}, side * 0.13, Color::rgb(240, 40, 40));
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The surface shows the picture's pixels in place. It is declared after `picture` so it is
// destroyed first, while those pixels still exist.
struct LoadedSurface {
    std::shared_ptr<const LoadedPicture> picture;  // owns the pixels the surface shows
    SurfacePtr surface;
};

// `surfaces` caches copies from an installed source. `loaded` tracks wrapped loader pictures. Both
// are keyed by URL.
struct RemoteStore {
    RemoteImageSource source;
    std::map<std::string, SurfacePtr> surfaces;
    std::map<std::string, LoadedSurface> loaded;
};

RemoteStore& remote() {
    static RemoteStore store;
    return store;
}

// Without a source of its own, the renderer shows what the image loader has.
cairo_surface_t* loaderSurface(const std::string& url) {
    // With no picture the URL's entry is dropped. The same shared picture reuses its surface; a
    // different one is wrapped afresh with stride width × 4.
    auto& store = remote();
    auto picture = ImageLoader::shared().picture(url);
    if (!picture) {
        store.loaded.erase(url);
        return nullptr;
    }
    auto& entry = store.loaded[url];
    if (entry.picture == picture) return entry.surface.get();
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture->argb.data())),
        CAIRO_FORMAT_ARGB32, picture->width, picture->height, picture->width * 4);
    // operator[] above has already created the entry, so it is erased again when wrapping fails.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        store.loaded.erase(url);
        return nullptr;
    }
    entry.picture = std::move(picture);
    entry.surface.reset(s);
    return s;
}


// Surfaces from an installed source are made once per URL and kept until setRemoteSource clears
// them. Missing or short pixel data is not cached, so the source is asked again on the next draw.
cairo_surface_t* remoteSurface(const std::string& url) {
    auto& store = remote();
    if (!store.source) return loaderSurface(url);
    if (auto it = store.surfaces.find(url); it != store.surfaces.end()) return it->second.get();
    const RemotePixels* px = store.source(url);
    // The pixels must hold at least width × height ARGB words.
    if (!px || px->width <= 0 || px->height <= 0 ||
        px->argb.size() <
            static_cast<std::size_t>(px->width) * static_cast<std::size_t>(px->height))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px->width, px->height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Cairo needs a flush before its memory is written directly and mark_dirty afterwards. Rows
    // are copied one at a time because cairo's stride may be wider than width × 4.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < px->height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    px->argb.data() + static_cast<std::ptrdiff_t>(y) * px->width,
                    static_cast<std::size_t>(px->width) * 4);
    cairo_surface_mark_dirty(s);
    auto [it, inserted] = store.surfaces.emplace(url, SurfacePtr(s));
    (void)inserted;
    return it->second.get();
}

// An Image size with positive width sets the natural size; otherwise the pixel size does. For
// example, 100 × 50 pixels with size 50 × 25 in 200 × 200 bounds, aspect fit: r is 200 × 100 at y
// 50 and the scale is 2. The result is clipped to r.
void paintSurface(cairo_t* cr, cairo_surface_t* s, Size size, const Rect& bounds, ContentMode mode) {
    double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    Size natural = size.width > 0 ? size : Size{pw, ph};
    Rect r = imageRect(natural, bounds, mode);
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    cairo_translate(cr, r.x(), r.y());
    cairo_scale(cr, r.width() / pw, r.height() / ph);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Edge pixels reach the picture's edges instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// A non-positive size returns the bounds unchanged, and Redraw behaves like ScaleToFill. Aspect
// fill of 100 × 50 in 200 × 200 at the origin scales by max(2, 4) = 4 to 400 × 200 at x −100. The
// other modes keep the natural size and may extend past the bounds.
Rect imageRect(Size size, const Rect& b, ContentMode mode) {
    if (size.width <= 0 || size.height <= 0) return b;
    double w = size.width, h = size.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            double sx = b.width() / w, sy = b.height() / h;
            double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return Rect(b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s);
        }
        case ContentMode::Center:
            return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
        case ContentMode::Top:
            return Rect(b.midX() - w / 2, b.y(), w, h);
        case ContentMode::Bottom:
            return Rect(b.midX() - w / 2, b.maxY() - h, w, h);
        case ContentMode::Left:
            return Rect(b.x(), b.midY() - h / 2, w, h);
        case ContentMode::Right:
            return Rect(b.maxX() - w, b.midY() - h / 2, w, h);
        case ContentMode::TopLeft:
            return Rect(b.x(), b.y(), w, h);
        case ContentMode::TopRight:
            return Rect(b.maxX() - w, b.y(), w, h);
        case ContentMode::BottomLeft:
            return Rect(b.x(), b.maxY() - h, w, h);
        case ContentMode::BottomRight:
            return Rect(b.maxX() - w, b.maxY() - h, w, h);
    }
    return b;
}

void drawImage(cairo_t* cr, const Image& image, const Rect& bounds, ContentMode mode,
               const std::optional<Color>& tint) {
    // A null image or empty bounds draws nothing.
    if (image.isNull() || bounds.width() <= 0 || bounds.height() <= 0) return;
    if (image.fillColor()) {
        paint::fillRect(cr, imageRect(image.size(), bounds, mode), *image.fillColor());
        return;
    }
    if (const auto& bitmap = image.bitmap()) {
        // A bitmap is wrapped without copying, painted and released on every draw, with no cache.
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap->argb.data())), CAIRO_FORMAT_ARGB32,
            bitmap->width, bitmap->height, bitmap->width * 4);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) paintSurface(cr, s, image.size(), bounds, mode);
        cairo_surface_destroy(s);
        return;
    }
    if (!image.url().empty()) {
        if (cairo_surface_t* s = remoteSurface(image.url())) {
            paintSurface(cr, s, image.size(), bounds, mode);
            return;
        }
        // A URL with no pixels yet shows the grey placeholder in the rect the picture would take.
        drawPlaceholder(cr, imageRect(image.size(), bounds, mode), Color::rgb(225, 225, 225),
                        Color::rgb(190, 190, 190));
        return;
    }
    drawNamed(cr, image, imageRect(image.size(), bounds, mode), tint);
}

// Glyphs need every character in the font, a stamp only when it names a font, and a poster only
// for its motif. Other kinds, None excepted, are always drawable.
bool canDraw(const Artwork& art) {
    switch (art.kind) {
        case Artwork::Kind::None:
            return false;
        case Artwork::Kind::Glyph:
            return GlyphSetter::shared().covers(art.text, art.font);
        case Artwork::Kind::Stamp:
            return art.font.empty() || GlyphSetter::shared().covers(art.text, art.font);
        case Artwork::Kind::Poster:
            return art.motif.empty() || GlyphSetter::shared().covers(art.motif, art.font);
        default:
            return true;
    }
}

// Clearing only `surfaces` drops copies made from the previous source. Loader-backed entries stay.
void setRemoteSource(RemoteImageSource source) {
    remote().source = std::move(source);
    remote().surfaces.clear();
}

}  // namespace platform
