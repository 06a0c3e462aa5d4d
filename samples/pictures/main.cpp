// Draws the sample shop's pictures: the goods, the carousel and promotion
// banners, the tab icons, the member's avatar, the share picture and the pay
// logos. Usage: hlbb-sample-pictures FOLDER (make pictures writes them into
// samples/store/pages/img). Each picture is a few cairo paths, so a new goods
// kind is one more small function below.

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <tuple>

#include "platform/render/Shapes.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// Renders each entry of pictures() to an ARGB PNG in the folder given on the command line, and
// counts failed writes into the exit status. Each goods function draws on a 120-unit square: stage
// paints the white background, tinted disc and shadow first, then box, ellipse, disc, line and
// text layer the goods, each later shape covering the earlier ones. Larger pictures reuse the same
// functions through inset and banner, and the 48-pixel icons through small, by scaling the cairo
// context instead of redrawing. Colours are Rgb values with an alpha, made by hex.
struct Rgb {
    double r, g, b, a = 1;
};

// Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, each divided into 0..1;
// for example 0xff8000 gives 1, 128/255 ≈ 0.502 and 0. Bits above the lowest 24 are dropped.
constexpr Rgb hex(unsigned v, double a = 1) {
    return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

const Rgb kWhite = hex(0xffffff);
const Rgb kTheme = hex(0xfb7caf);
const Rgb kDeepPink = hex(0xec5892);
const Rgb kDeeperPink = hex(0xd63c78);
const Rgb kInk = hex(0x555555);
// text() compares the family it is given against these two strings to pick weight and centring, so
// a caller wanting that behaviour must pass exactly one of them.
const char* kCjk = "Noto Sans CJK SC";
const char* kIcons = "FontAwesome";

// The alpha carries through, so a colour from hex(v, a) paints translucently.
void colour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The radius is clamped to half the smaller side, so a radius larger than needed gives round ends;
// for example w 40, h 10, r 8 draws with radius 5.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    platform::paint::roundedRectPath(cr, platform::Rect(x, y, w, h), std::min({r, w / 2, h / 2}));
}

// Filling uses up the current path, which is why framedBox builds the same path again before it
// strokes.
void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    roundRect(cr, x, y, w, h, r);
    colour(cr, c);
    cairo_fill(cr);
}

// Strokes and clears whatever path is current, so several subpaths built before one call are all
// stroked at this width. The width and colour stay set on the context for later drawing.
void outline(cairo_t* cr, double width, Rgb c) {
    cairo_set_line_width(cr, width);
    colour(cr, c);
    cairo_stroke(cr);
}

// A filled box with a line around it: a lid, a label, a glass.
void framedBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, double width, Rgb edge) {
    box(cr, x, y, w, h, r, fill);
    // The fill used up the path, so it is rebuilt here for the edge, which is drawn over the rim
    // of the fill.
    roundRect(cr, x, y, w, h, r);
    outline(cr, width, edge);
}

// Stretches a unit circle inside save and restore, so only the path is scaled; the fill comes
// after restore and so works under the unscaled matrix.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new subpath, the arc would be joined to any current point by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    colour(cr, c);
    cairo_fill(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    ellipse(cr, cx, cy, r, r, c);
}

// Round caps stay set on the context after this, so later strokes in the same picture get them
// too.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, width, c);
}

// Text centred on (cx, cy) at a pixel size, in a family (bold for the CJK font).
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb c,
          const char* family = kCjk) {
    // A layout is made and released on every call; the font description is freed once the layout
    // has taken it.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    // Only the CJK family is set bold; the icon glyphs keep their normal weight.
    if (std::strcmp(family, kCjk) == 0) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    // An absolute size is in cairo user units, so any scale already on the context, as in inset or
    // small, scales the text with the drawing.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    PangoRectangle ink, logical;
    // Ink extents bound the drawn glyphs; logical extents bound the whole line box, including
    // space above and below the glyphs.
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const bool icon = std::strcmp(family, kIcons) == 0;
    // Icons centre on their ink, text on its line so mixed lines sit level.
    const double w = icon ? ink.width : logical.width, x = icon ? ink.x : logical.x;
    const double h = icon ? ink.height : logical.height, y = icon ? ink.y : logical.y;
    // Subtracting the extents' own x and y offset puts the box's top-left corner, not the layout's
    // origin, half the size before the centre; a 20-wide box at x 1 centred on 60 starts the
    // layout at 60 - 10 - 1 = 49.
    cairo_move_to(cr, cx - w / 2.0 - x, cy - h / 2.0 - y);
    colour(cr, c);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// A goods picture's stage: white, a soft tinted disc and a shadow to stand on.
void stage(cairo_t* cr, Rgb tint) {
    // This paint covers the whole surface, so stage must come first in a goods function. The disc
    // is the goods colour at 0.16 alpha.
    colour(cr, kWhite);
    cairo_paint(cr);
    disc(cr, 60, 58, 52, Rgb{tint.r, tint.g, tint.b, 0.16});
    ellipse(cr, 60, 106, 36, 5, hex(0x000000, 0.08));
}

// ---- Baby goods ------------------------------------------------------------

void milkTin(cairo_t* cr, Rgb band, const std::string& stageText) {
    stage(cr, band);
    // The layers build the tin: body, two lid ellipses, then the coloured band with its texts, a
    // small face on the upper body, and a rim at the base.
    box(cr, 32, 26, 56, 78, 6, hex(0xf4f1ea));
    ellipse(cr, 60, 26, 28, 7, hex(0xd9c9a0));
    ellipse(cr, 60, 24, 24, 5, hex(0xeadbb4));
    box(cr, 32, 50, 56, 34, 0, band);
    text(cr, "奶粉", 60, 62, 14, kWhite);
    text(cr, stageText, 60, 77, 10, kWhite);
    disc(cr, 60, 40, 6, hex(0xf7c9a9));
    disc(cr, 58, 39, 1, kInk);
    disc(cr, 62, 39, 1, kInk);
    ellipse(cr, 60, 104, 28, 4, hex(0xd9c9a0));
}

void nappyPack(cairo_t* cr, Rgb pack, const std::string& name, const std::string& count) {
    stage(cr, pack);
    box(cr, 24, 22, 72, 84, 14, pack);
    box(cr, 40, 16, 40, 12, 5, pack);
    // The window shows a nappy.
    box(cr, 34, 38, 52, 34, 10, kWhite);
    // Two curves leave (42, 44) and return to it, making a closed bowl shape that fills inside the
    // white window.
    cairo_move_to(cr, 42, 44);
    cairo_line_to(cr, 78, 44);
    cairo_curve_to(cr, 76, 58, 70, 66, 60, 66);
    cairo_curve_to(cr, 50, 66, 44, 58, 42, 44);
    colour(cr, hex(0xbfe3f7));
    cairo_fill(cr);
    text(cr, name, 60, 84, 13, kWhite);
    text(cr, count, 60, 98, 9, kWhite);
}

void wipes(cairo_t* cr) {
    stage(cr, hex(0x46c2a8));
    box(cr, 16, 40, 88, 56, 18, hex(0x46c2a8));
    box(cr, 20, 44, 80, 48, 14, hex(0x5fd3ba));
    ellipse(cr, 60, 52, 20, 8, hex(0xffffff));
    // A wipe pulled half out.
    cairo_move_to(cr, 48, 52);
    cairo_curve_to(cr, 50, 34, 70, 34, 72, 52);
    colour(cr, hex(0xf7f7f7));
    cairo_fill(cr);
    text(cr, "湿巾", 60, 72, 14, kWhite);
    text(cr, "80抽", 60, 86, 9, kWhite);
}

// Drawn around (0, 0) at its own scale s, so callers place it by its centre. The save and restore
// keep the transform local, and the spoon's line width scales with it.
void bowlAndSpoon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -12, 12, 12, 12, 14, 0);
    cairo_close_path(cr);
    colour(cr, kWhite);
    cairo_fill(cr);
    ellipse(cr, 0, 0, 14, 3, hex(0xf6e3b4));
    line(cr, 6, -2, 16, -12, 2, hex(0xcccccc));
    cairo_restore(cr);
}

void cerealBox(cairo_t* cr, Rgb colourOfBox, const std::string& name, bool organic) {
    stage(cr, colourOfBox);
    box(cr, 30, 22, 60, 84, 4, colourOfBox);
    cairo_move_to(cr, 30, 22);
    cairo_line_to(cr, 40, 14);
    cairo_line_to(cr, 80, 14);
    cairo_line_to(cr, 90, 22);
    // The top is the box colour at 85% of each channel, a darker shade; its alpha is the default
    // 1.
    colour(cr, Rgb{colourOfBox.r * 0.85, colourOfBox.g * 0.85, colourOfBox.b * 0.85});
    cairo_fill(cr);
    text(cr, name, 60, 36, 13, kWhite);
    bowlAndSpoon(cr, 60, 64, 1.3);
    // With organic set, a leaf icon sits on the right and the text moves left from x 60 to 52 to
    // make room.
    if (organic) text(cr, "\uf06c", 78, 92, 12, kWhite, kIcons);
    text(cr, "辅食", organic ? 52 : 60, 92, 9, kWhite);
}

void bodysuit(cairo_t* cr, Rgb cloth, const std::string& sizeTag) {
    stage(cr, cloth);
    Rgb trim{cloth.r * 0.85, cloth.g * 0.85, cloth.b * 0.85};
    cairo_move_to(cr, 46, 20);
    cairo_curve_to(cr, 52, 30, 68, 30, 74, 20);  // the neck
    cairo_line_to(cr, 100, 32);                 // the right shoulder and sleeve
    cairo_line_to(cr, 94, 50);
    cairo_line_to(cr, 82, 46);
    cairo_line_to(cr, 82, 84);
    cairo_curve_to(cr, 82, 92, 72, 96, 68, 104);  // down to the leg opening
    cairo_line_to(cr, 52, 104);
    cairo_curve_to(cr, 48, 96, 38, 92, 38, 84);
    cairo_line_to(cr, 38, 46);
    cairo_line_to(cr, 26, 50);
    cairo_line_to(cr, 20, 32);
    cairo_close_path(cr);
    colour(cr, cloth);
    // fill_preserve keeps the outline's path so the trim can be stroked along it.
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(cr, 1.5, trim);
    for (double y : {38.0, 50.0, 62.0}) disc(cr, 60, y, 2, trim);
    for (double x : {54.0, 60.0, 66.0}) disc(cr, x, 101, 1.5, trim);
    disc(cr, 68, 74, 6, kWhite);
    text(cr, "\uf004", 68, 74, 7, trim, kIcons);
    // An empty size tag draws no tag at all.
    if (!sizeTag.empty()) {
        box(cr, 80, 88, 26, 16, 4, kInk);
        text(cr, sizeTag, 93, 96, 10, kWhite);
    }
}

void feedingBottle(cairo_t* cr) {
    stage(cr, hex(0x7cc6f2));
    // The teat and the collar.
    cairo_move_to(cr, 52, 30);
    cairo_curve_to(cr, 52, 12, 68, 12, 68, 30);
    colour(cr, hex(0xf2c88f));
    cairo_fill(cr);
    box(cr, 40, 28, 40, 14, 4, hex(0x7cc6f2));
    // Glass with milk in it.
    box(cr, 38, 42, 44, 64, 10, hex(0xe8f5fd));
    // The white lower box over the pale glass shows milk filling the bottom 44 of the 64 units.
    // The outline is then drawn over both.
    box(cr, 38, 62, 44, 44, 10, kWhite);
    roundRect(cr, 38, 42, 44, 64, 10);
    outline(cr, 1.5, hex(0x9fc9e3));
    // Four marks 12 apart, at y 52, 64, 76 and 88.
    for (int i = 0; i < 4; ++i) line(cr, 44, 52.0 + i * 12, 50, 52.0 + i * 12, 1.2, hex(0x7cc6f2));
    text(cr, "240ml", 64, 92, 8, hex(0x5aa8d8));
}

void pumpBottle(cairo_t* cr, Rgb body, const std::string& name) {
    stage(cr, body);
    box(cr, 54, 10, 12, 6, 2, hex(0xeeeeee));
    box(cr, 64, 10, 16, 4, 2, hex(0xeeeeee));
    box(cr, 56, 16, 8, 14, 2, hex(0xdddddd));
    box(cr, 38, 30, 44, 76, 12, body);
    box(cr, 42, 50, 36, 38, 6, kWhite);
    // The test counts UTF-8 bytes, 3 for each CJK character here: three characters make 9 bytes
    // and stay at size 11, four make 12 and drop to size 9.
    text(cr, name, 60, 63, name.size() > 9 ? 9 : 11, body);
    text(cr, "\uf004", 60, 78, 9, body, kIcons);
}

void blocks(cairo_t* cr) {
    stage(cr, hex(0xffc233));
    // Each block's place, colour and mark; hex turns the stored 24-bit colour into an Rgb at draw
    // time.
    struct B {
        double x, y;
        unsigned c;
        const char* mark;
    };
    for (const B& b : {B{22, 66, 0xf25c54, "A"}, B{58, 66, 0x4aa3f0, "B"}, B{40, 30, 0xffc233, "C"},
                       B{76, 34, 0x5ccf7a, "1"}}) {
        box(cr, b.x, b.y, 34, 34, 5, hex(b.c));
        box(cr, b.x + 5, b.y + 5, 24, 24, 4, hex(0xffffff, 0.35));
        text(cr, b.mark, b.x + 17, b.y + 17, 16, kWhite);
    }
}

void showerBottle(cairo_t* cr) {
    stage(cr, hex(0x8fd3f5));
    framedBox(cr, 48, 14, 24, 14, 4, hex(0xffffff), 1, hex(0xbbbbbb));
    box(cr, 36, 26, 48, 80, 16, hex(0x8fd3f5));
    box(cr, 42, 50, 36, 34, 6, kWhite);
    text(cr, "洗发", 60, 60, 10, hex(0x3a9ad0));
    text(cr, "沐浴", 60, 74, 10, hex(0x3a9ad0));
    // Each bubble is its own subpath, and outline clears the path after each one, so no line joins
    // them.
    for (auto [x, y, r] : {std::tuple{26.0, 40.0, 6.0}, {94.0, 30.0, 5.0}, {98.0, 70.0, 7.0}, {22.0, 80.0, 4.0}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        outline(cr, 1.5, hex(0x8fd3f5));
    }
}

void mosquitoPatches(cairo_t* cr) {
    stage(cr, hex(0x7ed957));
    framedBox(cr, 20, 24, 80, 80, 10, hex(0xf1fbe9), 1.5, hex(0x7ed957));
    const unsigned colours[] = {0xff8fab, 0xffd166, 0x7ed957, 0x6ecbf5, 0xc39bd3, 0xff9f68};
    for (int i = 0; i < 6; ++i) {
        // Six patches in a 3 by 2 grid: i % 3 picks the column (x 40, 60, 80) and i / 3 the row (y
        // 46, 72).
        const double x = 40 + (i % 3) * 20, y = 46 + (i / 3) * 26;
        disc(cr, x, y, 9, hex(colours[i]));
        disc(cr, x - 3, y - 1, 1.2, kInk);
        disc(cr, x + 3, y - 1, 1.2, kInk);
        // The arc runs from 0.2 to π - 0.2 radians, the lower half, because y grows downward in
        // cairo, so it reads as a smile.
        cairo_arc(cr, x, y + 2, 3, 0.2, M_PI - 0.2);
        outline(cr, 1, kInk);
    }
    text(cr, "防蚊贴", 60, 96, 9, hex(0x4e9a2f));
}

void nursingBra(cairo_t* cr) {
    stage(cr, kTheme);
    const Rgb cloth = hex(0xf7a8c4);
    line(cr, 40, 20, 44, 52, 3, cloth);
    line(cr, 80, 20, 76, 52, 3, cloth);
    // Two cups mirrored at x 42 and 78; each is closed back to its start, filled, and given a
    // white clip disc.
    for (double cx : {42.0, 78.0}) {
        cairo_move_to(cr, cx - 20, 78);
        cairo_curve_to(cr, cx - 20, 52, cx + 18, 44, cx + 18, 78);
        cairo_close_path(cr);
        colour(cr, cloth);
        cairo_fill(cr);
        disc(cr, cx + 8, 56, 3, kWhite);  // the nursing clip
    }
    box(cr, 16, 76, 88, 10, 4, hex(0xf07fa7));
    text(cr, "哺乳文胸", 60, 100, 10, hex(0xd94f86));
}

void rattle(cairo_t* cr) {
    stage(cr, hex(0xffc233));
    box(cr, 56, 60, 9, 40, 4, hex(0x4aa3f0));
    disc(cr, 60, 104, 8, hex(0xf25c54));
    disc(cr, 60, 40, 24, hex(0xffc233));
    disc(cr, 60, 40, 17, hex(0xffde80));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 60, 40, 24, 0, 2 * M_PI);
    outline(cr, 2, hex(0xf2a900));
    // Beads at steps of π/3 on a circle of radius 12 around the rattle's centre.
    for (double a = 0; a < 2 * M_PI; a += M_PI / 3) disc(cr, 60 + 12 * std::cos(a), 40 + 12 * std::sin(a), 3, hex(0xf25c54));
    disc(cr, 60, 40, 4, hex(0x5ccf7a));
}

void sippyCup(cairo_t* cr) {
    stage(cr, hex(0x6ecbf5));
    line(cr, 66, 30, 76, 8, 4, hex(0xff8fab));
    box(cr, 36, 28, 48, 12, 5, hex(0xff8fab));
    box(cr, 38, 38, 44, 62, 10, hex(0xd7f1fc));
    box(cr, 38, 60, 44, 40, 10, hex(0x6ecbf5));
    for (double x : {26.0, 86.0}) {
        box(cr, x, 50, 8, 28, 4, hex(0xff8fab));
    }
    text(cr, "学饮杯", 60, 80, 10, kWhite);
}

void bibs(cairo_t* cr) {
    stage(cr, hex(0xffc233));
    const unsigned colours[] = {0x6ecbf5, 0xffc233, 0xff8fab};
    for (int i = 0; i < 3; ++i) {
        // Three triangles 14 apart, each filled and then edged in white; later ones overlap the
        // ones above.
        const double dy = i * 14;
        cairo_move_to(cr, 24, 28 + dy);
        cairo_line_to(cr, 96, 28 + dy);
        cairo_line_to(cr, 60, 72 + dy);
        cairo_close_path(cr);
        colour(cr, hex(colours[i]));
        cairo_fill_preserve(cr);
        outline(cr, 1.5, kWhite);
    }
    text(cr, "口水巾", 60, 104, 10, hex(0xd94f86));
}

void sprayBottle(cairo_t* cr) {
    stage(cr, hex(0x5ccf7a));
    framedBox(cr, 50, 14, 26, 12, 3, hex(0xffffff), 1, hex(0xbbbbbb));
    box(cr, 76, 16, 10, 4, 2, hex(0xdddddd));
    box(cr, 54, 26, 14, 8, 2, hex(0xdddddd));
    box(cr, 38, 34, 46, 72, 12, hex(0x5ccf7a));
    box(cr, 42, 52, 38, 36, 6, kWhite);
    text(cr, "奶瓶", 61, 62, 10, hex(0x2f9e55));
    text(cr, "清洗剂", 61, 77, 9, hex(0x2f9e55));
}

void formulaMaker(cairo_t* cr) {
    stage(cr, hex(0x6ecbf5));
    framedBox(cr, 24, 88, 72, 16, 6, hex(0xf0f0f0), 1, hex(0xcccccc));
    box(cr, 70, 92, 16, 8, 3, hex(0x6ecbf5));
    text(cr, "45℃", 48, 96, 8, hex(0x3a9ad0));
    framedBox(cr, 36, 30, 44, 58, 8, hex(0xe8f5fd), 1.5, hex(0x9fc9e3));
    box(cr, 36, 24, 44, 8, 3, hex(0xffffff));
    cairo_move_to(cr, 80, 40);
    cairo_curve_to(cr, 98, 40, 98, 76, 80, 76);
    outline(cr, 4, hex(0xdddddd));
    box(cr, 36, 52, 44, 36, 8, hex(0xbfe3f7));
    text(cr, "调奶器", 58, 66, 9, hex(0x3a9ad0));
}

void pouch(cairo_t* cr, Rgb fruit, const std::string& name) {
    stage(cr, fruit);
    framedBox(cr, 54, 10, 12, 12, 3, hex(0xffffff), 1, hex(0xcccccc));
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 70, 22);
    cairo_curve_to(cr, 92, 40, 92, 70, 88, 106);
    cairo_line_to(cr, 32, 106);
    cairo_curve_to(cr, 28, 70, 28, 40, 50, 22);
    colour(cr, fruit);
    cairo_fill(cr);
    disc(cr, 60, 66, 14, kWhite);
    disc(cr, 60, 66, 9, Rgb{fruit.r * 0.9, fruit.g * 0.9, fruit.b * 0.9});
    text(cr, name, 60, 94, 11, kWhite);
}

void creamJar(cairo_t* cr) {
    stage(cr, kTheme);
    box(cr, 28, 38, 64, 18, 6, hex(0xf07fa7));
    framedBox(cr, 30, 54, 60, 46, 10, hex(0xfde4ee), 1.5, hex(0xf7a8c4));
    text(cr, "润肤霜", 60, 72, 11, hex(0xd94f86));
    text(cr, "50g", 60, 88, 9, hex(0xd94f86));
}

void trialSet(cairo_t* cr) {
    stage(cr, hex(0x8fd3f5));
    const unsigned colours[] = {0x8fd3f5, 0xff8fab, 0x5ccf7a};
    for (int i = 0; i < 3; ++i) {
        // Three bottles 26 apart, standing on y 102; the middle one is 12 taller (62 against 50),
        // and each cap starts 8 above its bottle's top.
        const double x = 22 + i * 26, h = 50 + (i == 1 ? 12 : 0);
        box(cr, x + 7, 102 - h - 8, 10, 10, 2, hex(0xffffff));
        box(cr, x, 102 - h, 24, h, 7, hex(colours[i]));
        box(cr, x + 4, 102 - h + 14, 16, 18, 3, kWhite);
    }
    text(cr, "试用装", 60, 24, 11, hex(0x3a9ad0));
}

void coupon(cairo_t* cr) {
    stage(cr, kTheme);
    box(cr, 14, 34, 92, 56, 8, kTheme);
    disc(cr, 14, 62, 7, kWhite);
    disc(cr, 106, 62, 7, kWhite);
    // Dashes 3 long every 7 units from y 40 while y is below 86, seven in all, marking a tear line
    // at x 78.
    for (double y = 40; y < 86; y += 7) line(cr, 78, y, 78, y + 3, 1, kWhite);
    text(cr, "¥10", 46, 56, 20, kWhite);
    text(cr, "无门槛", 46, 77, 9, kWhite);
    text(cr, "券", 92, 62, 12, kWhite);
}

// ---- Fruit, vegetables and fresh food -------------------------------------

void leaf(cairo_t* cr, double x, double y, double angle, double s, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 4, -6, 14, -6, 18, 0);
    cairo_curve_to(cr, 14, 6, 4, 6, 0, 0);
    cairo_restore(cr);
    colour(cr, c);
    cairo_fill(cr);
}

// A translucent white highlight, half r wide and 0.3 r tall.
void shine(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r * 0.5, r * 0.3, hex(0xffffff, 0.55));
}

void cherries(cairo_t* cr) {
    stage(cr, hex(0xc81d3a));
    // Each stem runs from just above its cherry to the shared point (62, 24), where the leaf goes;
    // tx only bends the curve. Stems come before the cherries, which cover their lower ends.
    for (auto [x, y, tx] : {std::tuple{42.0, 80.0, 58.0}, {72.0, 84.0, 60.0}, {58.0, 70.0, 59.0}}) {
        cairo_move_to(cr, x, y - 12);
        cairo_curve_to(cr, x, y - 40, tx, y - 46, 62, 24);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        outline(cr, 2, hex(0x6b8e23));
        disc(cr, x, y, 15, hex(0xa3122b));
        shine(cr, x - 5, y - 6, 10);
    }
    leaf(cr, 62, 24, -0.3, 1.3, hex(0x5ccf7a));
}

void mango(cairo_t* cr) {
    stage(cr, hex(0xffa62b));
    // Both ellipses are drawn in a frame turned -0.5 radians around (60, 66); ellipse's own save
    // and restore nest inside this one.
    cairo_save(cr);
    cairo_translate(cr, 60, 66);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, 38, 28, hex(0xffb42e));
    ellipse(cr, 12, 6, 22, 16, hex(0xff8a2b, 0.6));
    cairo_restore(cr);
    shine(cr, 48, 52, 16);
    leaf(cr, 80, 38, -0.8, 1.4, hex(0x3fa34d));
}

void kiwi(cairo_t* cr) {
    stage(cr, hex(0x7cb342));
    disc(cr, 44, 64, 26, hex(0x8d6e3f));
    disc(cr, 78, 70, 26, hex(0xe8d8a0));
    disc(cr, 78, 70, 23, hex(0x8bc34a));
    disc(cr, 78, 70, 8, hex(0xf3f0d0));
    // Seeds at steps of π/7 on a circle of radius 12 inside the cut half.
    for (double a = 0; a < 2 * M_PI; a += M_PI / 7) disc(cr, 78 + 12 * std::cos(a), 70 + 12 * std::sin(a), 1.3, hex(0x222222));
}

void blueberries(cairo_t* cr) {
    stage(cr, hex(0x3f51b5));
    framedBox(cr, 20, 58, 80, 44, 6, hex(0xf7f7f7), 1.5, hex(0xcccccc));
    // The berries are drawn after the basket, so the ones high up sit over its top edge.
    for (auto [x, y] : {std::pair{34.0, 56.0}, {50.0, 50.0}, {66.0, 54.0}, {82.0, 52.0}, {42.0, 42.0},
                        {60.0, 38.0}, {76.0, 40.0}, {58.0, 60.0}}) {
        disc(cr, x, y, 9, hex(0x3949ab));
        disc(cr, x, y - 3, 2, hex(0x1a237e));
        shine(cr, x - 3, y + 2, 5);
    }
    text(cr, "蓝莓", 60, 84, 12, hex(0x3949ab));
}

// A large lower disc and a smaller upper one make the body, with every offset scaled by s, so a
// smaller pear keeps the same shape.
void pear(cairo_t* cr, double x, double y, double s) {
    disc(cr, x, y + 14 * s, 22 * s, hex(0xd4e157));
    disc(cr, x, y - 8 * s, 14 * s, hex(0xd4e157));
    shine(cr, x - 8 * s, y + 4 * s, 12 * s);
    line(cr, x, y - 22 * s, x + 3 * s, y - 32 * s, 2.5 * s, hex(0x795548));
    leaf(cr, x + 3 * s, y - 28 * s, -0.5, s, hex(0x5ccf7a));
}

void pears(cairo_t* cr) {
    stage(cr, hex(0xc0ca33));
    pear(cr, 44, 62, 1);
    pear(cr, 78, 68, 0.9);
}

void mangosteen(cairo_t* cr) {
    stage(cr, hex(0x6a1b9a));
    disc(cr, 46, 66, 28, hex(0x5b1036));
    shine(cr, 36, 56, 14);
    // Sepals at steps of π/2.5, that is 72 degrees, around the top of the whole fruit.
    for (double a = 0; a < 2 * M_PI; a += M_PI / 2.5) leaf(cr, 46, 40, a, 0.7, hex(0x558b2f));
    disc(cr, 84, 74, 20, hex(0x7b1f45));
    disc(cr, 84, 74, 15, hex(0xfafafa));
    for (double a = 0; a < 2 * M_PI; a += M_PI / 3) line(cr, 84, 74, 84 + 15 * std::cos(a), 74 + 15 * std::sin(a), 1, hex(0xdddddd));
}

// Three curves go from the left shoulder round the tip at y + 32s and back across the top, all
// scaled by s.
void strawberry(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 22 * s, y - 10 * s);
    cairo_curve_to(cr, x - 24 * s, y + 14 * s, x - 6 * s, y + 28 * s, x, y + 32 * s);
    cairo_curve_to(cr, x + 6 * s, y + 28 * s, x + 24 * s, y + 14 * s, x + 22 * s, y - 10 * s);
    cairo_curve_to(cr, x + 10 * s, y - 18 * s, x - 10 * s, y - 18 * s, x - 22 * s, y - 10 * s);
    colour(cr, hex(0xe53935));
    cairo_fill(cr);
    // Nine seeds in a 3 by 3 grid, 9s apart, with columns centred on x and rows starting at y.
    for (int i = 0; i < 9; ++i) disc(cr, x + ((i % 3) - 1) * 9 * s, y + (i / 3) * 9 * s, 1.2 * s, hex(0xffeb3b));
    for (double a : {-2.6, -1.57, -0.5}) leaf(cr, x, y - 13 * s, a, 0.8 * s, hex(0x43a047));
}

void strawberries(cairo_t* cr) {
    stage(cr, hex(0xe53935));
    strawberry(cr, 42, 58, 1);
    strawberry(cr, 80, 66, 0.85);
}

void bananas(cairo_t* cr) {
    stage(cr, hex(0xfdd835));
    // Three crescents 12 apart, the middle one lighter; each is filled and then outlined.
    for (int i = 0; i < 3; ++i) {
        const double dy = i * 12;
        cairo_move_to(cr, 24, 40 + dy);
        cairo_curve_to(cr, 34, 90 + dy, 86, 92 + dy, 100, 54 + dy);
        cairo_curve_to(cr, 84, 78 + dy, 40, 76 + dy, 24, 40 + dy);
        colour(cr, hex(i == 1 ? 0xffe04d : 0xfdd835));
        cairo_fill_preserve(cr);
        outline(cr, 1, hex(0xe0b000));
    }
    box(cr, 18, 34, 10, 10, 3, hex(0x795548));
}

void apple(cairo_t* cr, double x, double y, double s, Rgb c) {
    // Two overlapping discs form the upper lobes and a third below rounds the bottom.
    disc(cr, x - 9 * s, y, 18 * s, c);
    disc(cr, x + 9 * s, y, 18 * s, c);
    disc(cr, x, y + 8 * s, 16 * s, c);
    shine(cr, x - 10 * s, y - 6 * s, 12 * s);
    line(cr, x, y - 14 * s, x + 2 * s, y - 24 * s, 2.5 * s, hex(0x795548));
    leaf(cr, x + 2 * s, y - 20 * s, -0.4, s, hex(0x43a047));
}

void apples(cairo_t* cr) {
    stage(cr, hex(0xe53935));
    apple(cr, 44, 62, 1, hex(0xe53935));
    apple(cr, 80, 72, 0.85, hex(0xd32f2f));
}

void fruitBox(cairo_t* cr) {
    stage(cr, kTheme);
    // The fruit is drawn first, so the box covers its lower part and the fruit shows above it.
    disc(cr, 44, 50, 14, hex(0xffa62b));
    disc(cr, 64, 46, 13, hex(0xe53935));
    disc(cr, 82, 52, 12, hex(0x8bc34a));
    box(cr, 20, 56, 80, 48, 6, kTheme);
    box(cr, 56, 56, 8, 48, 0, hex(0xffd166));
    box(cr, 20, 74, 80, 8, 0, hex(0xffd166));
    text(cr, "礼盒", 38, 92, 10, kWhite);
}

void vegetables(cairo_t* cr) {
    stage(cr, hex(0x43a047));
    // A carrot.
    cairo_move_to(cr, 30, 40);
    cairo_line_to(cr, 48, 40);
    cairo_line_to(cr, 39, 104);
    cairo_close_path(cr);
    colour(cr, hex(0xff8f00));
    cairo_fill(cr);
    for (double a : {-2.0, -1.57, -1.1}) leaf(cr, 39, 40, a, 1, hex(0x43a047));
    // Broccoli.
    box(cr, 70, 66, 10, 36, 4, hex(0x9ccc65));
    for (auto [x, y] : {std::pair{64.0, 58.0}, {76.0, 50.0}, {88.0, 58.0}, {76.0, 64.0}}) disc(cr, x, y, 12, hex(0x2e7d32));
    text(cr, "蔬菜", 82, 100, 9, hex(0x2e7d32));
}

void eggs(cairo_t* cr) {
    stage(cr, hex(0xffb74d));
    box(cr, 16, 70, 88, 30, 6, hex(0xd7b98e));
    // Four eggs 21.3 apart from x 28, with the shades alternating by i % 2.
    for (int i = 0; i < 4; ++i) ellipse(cr, 28 + i * 21.3, 62, 9, 12, hex(i % 2 ? 0xfff3e0 : 0xf5d0a9));
    for (int i = 0; i < 4; ++i) shine(cr, 25 + i * 21.3, 58, 6);
    text(cr, "鸡蛋", 60, 86, 11, hex(0x7a5a2f));
}

void fish(cairo_t* cr) {
    stage(cr, hex(0x29b6f6));
    cairo_move_to(cr, 20, 60);
    cairo_curve_to(cr, 40, 30, 80, 34, 92, 60);
    cairo_curve_to(cr, 80, 86, 40, 90, 20, 60);
    colour(cr, hex(0x4fc3f7));
    cairo_fill(cr);
    cairo_move_to(cr, 90, 60);
    cairo_line_to(cr, 106, 44);
    cairo_line_to(cr, 106, 76);
    cairo_close_path(cr);
    colour(cr, hex(0x0288d1));
    cairo_fill(cr);
    disc(cr, 36, 56, 4, kWhite);
    disc(cr, 36, 56, 2, kInk);
    // Three scale marks, each the right-hand part of a circle, from -0.9 to 0.9 radians.
    for (double x : {52.0, 62.0, 72.0}) {
        cairo_arc(cr, x, 60, 8, -0.9, 0.9);
        outline(cr, 1.2, hex(0x0288d1));
    }
}

void milkAndBread(cairo_t* cr) {
    stage(cr, hex(0xffcc80));
    // A milk carton.
    box(cr, 22, 40, 36, 64, 3, hex(0xf5f5f5));
    cairo_move_to(cr, 22, 40);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 58, 40);
    colour(cr, hex(0x64b5f6));
    cairo_fill(cr);
    box(cr, 22, 58, 36, 24, 0, hex(0x64b5f6));
    text(cr, "牛奶", 40, 70, 10, kWhite);
    // A loaf.
    disc(cr, 74, 68, 14, hex(0xe0a458));
    disc(cr, 92, 68, 14, hex(0xe0a458));
    box(cr, 62, 68, 42, 34, 4, hex(0xe0a458));
    box(cr, 66, 70, 34, 30, 4, hex(0xffe0b2));
}

// ---- Marks, banners and the rest -------------------------------------------

void cornerTag(cairo_t* cr, Rgb c, const std::string& first, const std::string& second) {
    // A ribbon 31 wide and 40 tall, with a notch cut up to y 32 at its middle x 17.5 and two
    // characters stacked on it, sized for the 35x40 pictures it draws.
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, 33, 0);
    cairo_line_to(cr, 33, 40);
    cairo_line_to(cr, 17.5, 32);
    cairo_line_to(cr, 2, 40);
    cairo_close_path(cr);
    colour(cr, c);
    cairo_fill(cr);
    text(cr, first, 17.5, 9, 11, kWhite);
    text(cr, second, 17.5, 22, 11, kWhite);
}

// A fill from one colour into another, top to bottom (or left to right).
void gradient(cairo_t* cr, double w, double h, Rgb a, Rgb b, bool across) {
    // With across set, the stops run along x over w; otherwise along y over h. The paint then
    // covers the whole surface, or the clip if there is one.
    cairo_pattern_t* p = across ? cairo_pattern_create_linear(0, 0, w, 0) : cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void bubbles(cairo_t* cr, double w, double h) {
    // Positions are fractions of the width and height, and radii fractions of the height, so
    // banners of any size get the same pattern; the parts of discs off the edge are cut by the
    // surface.
    for (auto [fx, fy, fr] : {std::tuple{0.06, 0.15, 0.3}, {0.5, 0.95, 0.25}, {0.97, 0.1, 0.2}, {0.7, 0.3, 0.12}})
        disc(cr, fx * w, fy * h, fr * h, hex(0xffffff, 0.12));
}

// Goods drawn at a scale and place inside a larger picture.
void inset(cairo_t* cr, double x, double y, double size, const std::function<void(cairo_t*)>& goods) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Goods are drawn on a 120-unit square, so size / 120 maps them to size pixels; an 82.5-pixel
    // inset scales by 0.6875.
    cairo_scale(cr, size / 120, size / 120);
    cairo_arc(cr, 60, 60, 56, 0, 2 * M_PI);
    // Clipping to a circle of radius 56 cuts stage's white paint down to a round tile; restore
    // lifts the clip again.
    cairo_clip(cr);
    goods(cr);
    cairo_restore(cr);
}

void banner(cairo_t* cr, double w, double h, Rgb from, Rgb to, const std::string& title, const std::string& line2,
            const std::vector<std::function<void(cairo_t*)>>& goods) {
    gradient(cr, w, h, from, to, true);
    bubbles(cr, w, h);
    const double titleSize = h * 0.17;
    const double textX = w * 0.3;
    text(cr, title, textX, h * 0.36, titleSize, kWhite);
    // The text is centred at 30% of the width; the white pill under the second line spans 22% of
    // the width on either side, and its radius is half its height, which gives round ends.
    box(cr, textX - w * 0.22, h * 0.54, w * 0.44, h * 0.2, h * 0.1, hex(0xffffff, 0.95));
    text(cr, line2, textX, h * 0.64, h * 0.1, to);
    // Insets are at most 72% of the height and 22% of the width; for 375x130 that is min(93.6,
    // 82.5) = 82.5. Each next inset steps 0.8 of that to the right, so neighbours overlap.
    const double size = std::min(h * 0.72, w * 0.22);
    for (std::size_t i = 0; i < goods.size(); ++i)
        inset(cr, w * 0.62 + static_cast<double>(i) * size * 0.8, (h - size) / 2, size, goods[i]);
}

void avatar(cairo_t* cr, Rgb backdrop) {
    colour(cr, backdrop);
    cairo_paint(cr);
    const Rgb hair = hex(0x4e342e), skin = hex(0xfde0cf);
    // Hair is drawn first as the backdrop behind the face, and the fringe goes over the face
    // afterwards.
    disc(cr, 60, 58, 38, hair);
    box(cr, 22, 58, 76, 50, 10, hair);
    // The shoulders' ellipse is centred at y 128, so only its top, from y 100, falls inside the
    // 120-pixel picture.
    ellipse(cr, 60, 128, 46, 28, hex(0xffffff));
    disc(cr, 60, 62, 28, skin);
    // A fringe swept to one side.
    cairo_move_to(cr, 30, 56);
    cairo_curve_to(cr, 40, 26, 84, 24, 90, 56);
    cairo_curve_to(cr, 76, 42, 52, 40, 30, 56);
    colour(cr, hair);
    cairo_fill(cr);
    disc(cr, 50, 64, 3, hex(0x3e2723));
    disc(cr, 70, 64, 3, hex(0x3e2723));
    disc(cr, 44, 74, 5, hex(0xf8a5c2, 0.7));
    disc(cr, 76, 74, 5, hex(0xf8a5c2, 0.7));
    cairo_arc(cr, 60, 72, 8, 0.3, M_PI - 0.3);
    outline(cr, 2, hex(0xd84363));
}

// Fills a square whose corner radius is 22% of its side, then calls mark, which draws on the
// context it captured.
void logoTile(cairo_t* cr, double side, Rgb c, const std::function<void()>& mark) {
    box(cr, 0, 0, side, side, side * 0.22, c);
    mark();
}

// One output file: its name inside the folder, its pixel size, and the function that draws it on a
// fresh surface of that size.
struct Picture {
    std::string file;
    int width, height;
    std::function<void(cairo_t*)> draw;
};

// Builds the whole list on each call, and main calls it once. Goods used more than once are kept
// in D variables, so the banners and icons draw the same goods as the full-size pictures.
std::vector<Picture> pictures() {
    using D = std::function<void(cairo_t*)>;
    const D tin1 = [](cairo_t* cr) { milkTin(cr, hex(0x4aa3f0), "1段 900g"); };
    const D nappies = [](cairo_t* cr) { nappyPack(cr, hex(0x6ecbf5), "纸尿裤", "L码 54片"); };
    const D cereal = [](cairo_t* cr) { cerealBox(cr, hex(0xffa62b), "米粉", false); };
    const D suit = [](cairo_t* cr) { bodysuit(cr, hex(0xfff3e0), ""); };
    const D pinkSuit = [](cairo_t* cr) { bodysuit(cr, hex(0xfcd3e1), ""); };
    const D blueSuit = [](cairo_t* cr) { bodysuit(cr, hex(0xcde9fb), ""); };
    // The small tab and category icons: the goods on a white round tile.
    auto small = [](D goods) {
        // Scales the 120-unit goods by 48/120 = 0.4 with no save or restore; main gives every
        // picture a new context, so the scale goes no further.
        return D([goods](cairo_t* cr) {
            cairo_scale(cr, 48.0 / 120, 48.0 / 120);
            goods(cr);
        });
    };
    return {
        {"goods1.png", 120, 120, tin1},
        {"goods2.png", 120, 120, nappies},
        {"goods3.png", 120, 120, wipes},
        {"goods4.png", 120, 120, cereal},
        {"goods5.png", 120, 120, suit},
        {"goods6.png", 120, 120, feedingBottle},
        {"goods7.png", 120, 120, [](cairo_t* cr) { pumpBottle(cr, hex(0xff8fab), "润肤乳"); }},
        {"goods8.png", 120, 120, blocks},
        {"goods9.png", 120, 120, [](cairo_t* cr) { cerealBox(cr, hex(0x66bb6a), "有机米粉", true); }},
        {"goods10.png", 120, 120, showerBottle},
        {"goods11.png", 120, 120, mosquitoPatches},
        {"goods12.png", 120, 120, nursingBra},
        {"goods13.png", 120, 120, rattle},
        {"goods14.png", 120, 120, sippyCup},
        {"goods101.png", 120, 120, pinkSuit},
        {"goods102.png", 120, 120, blueSuit},
        {"goods103.png", 120, 120, [](cairo_t* cr) { bodysuit(cr, hex(0xfcd3e1), "80"); }},
        {"pullups.png", 120, 120, [](cairo_t* cr) { nappyPack(cr, hex(0xb39ddb), "拉拉裤", "XL码 36片"); }},
        {"bibs.png", 120, 120, bibs},
        {"bottle_cleaner.png", 120, 120, sprayBottle},
        {"formula_maker.png", 120, 120, formulaMaker},
        {"fruit_puree.png", 120, 120, [](cairo_t* cr) { pouch(cr, hex(0xff9f43), "果泥"); }},
        {"lotion_cream.png", 120, 120, creamJar},
        {"wash_trial_set.png", 120, 120, trialSet},
        {"milk_powder_3.png", 120, 120, [](cairo_t* cr) { milkTin(cr, hex(0xd4a017), "3段 700g"); }},
        {"coupon.png", 120, 120, coupon},
        {"cherries.png", 120, 120, cherries},
        {"mango.png", 120, 120, mango},
        {"kiwi.png", 120, 120, kiwi},
        {"blueberries.png", 120, 120, blueberries},
        {"pears.png", 120, 120, pears},
        {"mangosteen.png", 120, 120, mangosteen},
        {"strawberries.png", 120, 120, strawberries},
        {"bananas.png", 120, 120, bananas},
        {"apples.png", 120, 120, apples},
        {"fruit_box.png", 120, 120, fruitBox},
        {"vegetables.png", 120, 120, vegetables},
        {"eggs.png", 120, 120, eggs},
        {"fish.png", 120, 120, fish},
        {"milk_bread.png", 120, 120, milkAndBread},
        // The home tab strip's icons and the fresh hall's category icons.
        {"tab1.png", 48, 48, small(tin1)},
        {"tab2.png", 48, 48, small(nappies)},
        {"tab3.png", 48, 48, small(cereal)},
        {"tab4.png", 48, 48, small(showerBottle)},
        {"tab5.png", 48, 48, small(blocks)},
        {"tab6.png", 48, 48, small(nursingBra)},
        {"cat_fruit.png", 48, 48, small(apples)},
        {"cat_vegetables.png", 48, 48, small(vegetables)},
        {"cat_meat_eggs.png", 48, 48, small(eggs)},
        {"cat_seafood.png", 48, 48, small(fish)},
        {"cat_dairy.png", 48, 48, small(milkAndBread)},
        {"cat_baby_food.png", 48, 48, small([](cairo_t* cr) { pouch(cr, hex(0xff9f43), "果泥"); })},
        // Marks on goods pictures.
        {"hot.png", 35, 40, [](cairo_t* cr) { cornerTag(cr, hex(0xe53935), "热", "卖"); }},
        {"badge.png", 35, 40, [](cairo_t* cr) { cornerTag(cr, hex(0xff9800), "推", "荐"); }},
        // The home carousel and the promotions of 发现.
        {"banner1.png", 375, 130,
         [=](cairo_t* cr) {
             // [=] copies the D variables into the lambda, so each banner keeps its goods after
             // pictures() returns.
             banner(cr, 375, 130, kDeeperPink, kDeepPink, "新生儿用品", "限时特惠 全场八折起", {feedingBottle, wipes});
         }},
        {"banner2.png", 375, 130,
         [=](cairo_t* cr) {
             banner(cr, 375, 130, hex(0x2f8fd8), hex(0x4aa3f0), "纯棉连体衣", "A类纯棉 贴身更安心", {pinkSuit, blueSuit});
         }},
        {"banner3.png", 375, 130,
         [=](cairo_t* cr) {
             banner(cr, 375, 130, hex(0xe8590c), hex(0xf76707), "限时抢购", "每天10点 准时开抢", {tin1, nappies});
         }},
        {"faxian11.png", 300, 150,
         [=](cairo_t* cr) {
             banner(cr, 300, 150, kDeeperPink, kDeepPink, "新生儿用品", "湿巾 奶瓶 八折起", {feedingBottle, wipes});
         }},
        {"faxian12.png", 300, 150,
         [=](cairo_t* cr) {
             // Plain functions such as strawberries and cherries turn into the std::function
             // elements that banner takes.
             banner(cr, 300, 150, hex(0x2e7d32), hex(0x43a047), "宝宝鲜果", "当季鲜果 新鲜直达", {strawberries, cherries});
         }},
        // The member, sharing and paying.
        {"avatar_1024.png", 120, 120, [](cairo_t* cr) { avatar(cr, hex(0xfcd3e1)); }},
        {"avatar_1024_new.png", 120, 120, [](cairo_t* cr) { avatar(cr, hex(0xcde9fb)); }},
        {"share_app.png", 200, 200,
         [](cairo_t* cr) {
             // The inner lambda captures cr by value, so the mark draws on the same context
             // logoTile filled.
             logoTile(cr, 200, kDeepPink, [cr] {
                 text(cr, "\uf004", 100, 70, 56, kWhite, kIcons);
                 text(cr, "禾岚宝贝", 100, 130, 30, kWhite);
                 text(cr, "妈妈放心的母婴店", 100, 165, 16, kWhite);
             });
         }},
        {"pay_alipay.png", 70, 70,
         [](cairo_t* cr) { logoTile(cr, 70, hex(0x00a0e9), [cr] { text(cr, "支", 35, 35, 40, kWhite); }); }},
        {"pay_wechat.png", 70, 70,
         [](cairo_t* cr) { logoTile(cr, 70, hex(0x09bb07), [cr] { text(cr, "\uf1d7", 35, 35, 38, kWhite, kIcons); }); }},
        {"pay_cod.png", 70, 70,
         [](cairo_t* cr) {
             logoTile(cr, 70, hex(0xff9800), [cr] {
                 text(cr, "\uf0d6", 35, 28, 28, kWhite, kIcons);
                 text(cr, "到付", 35, 54, 14, kWhite);
             });
         }},
    };
}

}  // namespace

// Exits with 2 on wrong usage, 1 if any picture could not be written, and 0 otherwise; nothing
// here creates the folder, so it must already exist.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int failed = 0;
    for (const Picture& p : pictures()) {
        // A fresh surface and context for each picture, so transforms, clips and line settings
        // from one drawing never reach the next.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(surface);
        p.draw(cr);
        // The context goes before writing; the surface keeps the drawn pixels until it is
        // destroyed below.
        cairo_destroy(cr);
        const std::string path = folder + "/" + p.file;
        // A failed write is reported and counted, and the loop goes on to the next picture.
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
        }
        cairo_surface_destroy(surface);
    }
    return failed ? 1 : 0;
}
