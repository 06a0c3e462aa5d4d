#include "platform/render/ImageArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/net/ImageLoader.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextPainter.h"

namespace platform {

namespace {

enum class Art {
    Box,
    Picture,
    BarBackground,
    Translucent,
    Placeholder,
    AppIcon,
    ChevronLeft,
    ChevronRight,
    ChevronDown,
    ChevronUp,
    House,
    Compass,
    Cart,
    Person,
    StarFilled,
    StarOutline,
    Search,
    Scan,
    Grid,
    Dots,
    Plus,
    Minus,
    CheckOn,
    CheckOff,
    Cross,
    Heart,
    HeartFilled,
    Share,
    Line,
    SlotOn,
    SlotOff,
    TabSelected,
    TabUnselected,
    SoldOut,
    Similar,
    TopButton,
};

const Color kTheme = Color::rgb(251, 124, 175);
const Color kGlyph = Color::rgb(85, 85, 85);
const Color kStar = Color::rgb(253, 184, 19);

// "back@2x.png" and "back" are the same picture.
std::string baseName(const std::string& name) {
    std::string s = name;
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::size_t n = std::strlen(ext);
        if (s.size() > n && s.compare(s.size() - n, n, ext) == 0) s.resize(s.size() - n);
    }
    for (const char* scale : {"@2x", "@3x"}) {
        if (s.size() > 3 && s.compare(s.size() - 3, 3, scale) == 0) s.resize(s.size() - 3);
    }
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isScreenPictureName(const std::string& s) {
    // The guide pages ("img1".."img3") and the launch pictures named by their
    // pixel size ("750_1334").
    if (s.size() == 4 && s.compare(0, 3, "img") == 0 &&
        std::isdigit(static_cast<unsigned char>(s[3])))
        return true;
    std::size_t us = s.find('_');
    if (us == std::string::npos || us == 0 || us + 1 >= s.size()) return false;
    return std::all_of(s.begin(), s.begin() + static_cast<long>(us),
                       [](unsigned char c) { return std::isdigit(c); }) &&
           std::all_of(s.begin() + static_cast<long>(us) + 1, s.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

Art artFor(const Image& image) {
    static const std::map<std::string, Art> kNamed = {
        {"back", Art::ChevronLeft},
        {"homepage", Art::House},
        {"promotion", Art::Compass},
        {"shopcart", Art::Cart},
        {"cart", Art::Cart},
        {"cart_y", Art::CheckOn},
        {"gwc", Art::Cart},
        {"car", Art::Cart},
        {"my", Art::Person},
        {"user", Art::Person},
        {"addressportrait", Art::Person},
        {"info_me", Art::Person},
        {"translucent", Art::Translucent},
        {"translucenttranslucent", Art::Translucent},
        {"ios2_img1_04", Art::BarBackground},
        {"navbar64", Art::BarBackground},
        {"headportrait", Art::Placeholder},
        {"placeholder", Art::Placeholder},
        {"icon", Art::AppIcon},
        {"scanning", Art::Scan},
        {"classification", Art::Grid},
        {"searchkuang", Art::Search},
        {"more", Art::Dots},
        {"more1", Art::Dots},
        {"arrow", Art::ChevronRight},
        {"down_btn", Art::ChevronDown},
        {"evaluationyes", Art::StarFilled},
        {"evaluationy", Art::StarFilled},
        {"evaluationno", Art::StarOutline},
        {"evaluationn", Art::StarOutline},
        // A tab strip's chosen tab lies on the shop's colour, the others on nothing.
        {"selectedbutton", Art::TabSelected},
        {"selected", Art::CheckOn},
        {"agreement_yes", Art::CheckOn},
        {"unselectedbutton", Art::TabUnselected},
        {"uncheck_icon", Art::CheckOff},
        {"agreement_no", Art::CheckOff},
        {"addbutton", Art::Plus},
        {"addresumeimage", Art::Plus},
        {"subtractbutton", Art::Minus},
        {"delete", Art::Cross},
        {"del_03", Art::Cross},
        {"shutdown", Art::Cross},
        {"x_01", Art::Cross},
        {"collect", Art::HeartFilled},
        {"bookmark", Art::Heart},
        {"servicedescription", Art::CheckOn},
        {"share_btn", Art::Share},
        {"sellout", Art::SoldOut},
        {"similar1", Art::Similar},
        {"topbutton", Art::TopButton},
        {"bd0", Art::SlotOn},
        {"bd1", Art::SlotOff},
    };
    std::string s = baseName(image.name());
    if (auto it = kNamed.find(s); it != kNamed.end()) return it->second;
    if (s.compare(0, 4, "line") == 0) return Art::Line;
    if (s.find("star") != std::string::npos) return Art::StarFilled;
    if (isScreenPictureName(s)) return Art::Picture;
    Size size = image.size();
    if (size.width >= 200 && size.height >= 120) return Art::Picture;
    return Art::Box;
}

// A pale colour of its own for every picture name, so neighbouring pictures
// can be told apart.
Color pastelFor(const std::string& name) {
    std::size_t h = std::hash<std::string>{}(name);
    double hue = static_cast<double>(h % 360) / 60.0;
    double s = 0.18, v = 0.97;
    double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return Color{r + m, g + m, b + m, 1};
}

void caption(cairo_t* cr, const std::string& text, const Rect& r, double size, const Color& color) {
    TextStyle style;
    style.font = Font::systemFont(size);
    style.color = color;
    style.alignment = TextAlignment::Center;
    style.lines = 1;
    style.lineBreak = LineBreakMode::TruncateMiddle;
    style.shrinkToFit = true;
    style.minimumScale = 0.6;
    TextPainter::shared().draw(cr, text, nullptr, style, r);
}

// Glyphs are drawn in a unit square centred in the rectangle.
struct Unit {
    cairo_t* cr;
    double side;
    Unit(cairo_t* c, const Rect& r, double fill = 1.0) : cr(c) {
        side = std::min(r.width(), r.height()) * fill;
        cairo_save(cr);
        cairo_translate(cr, r.midX() - side / 2, r.midY() - side / 2);
        cairo_scale(cr, side > 0 ? side : 1, side > 0 ? side : 1);
        double lw = std::clamp(side * 0.08, 1.0, 2.2);
        cairo_set_line_width(cr, side > 0 ? lw / side : 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    ~Unit() { cairo_restore(cr); }
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;
    void poly(std::initializer_list<Point> pts, bool close = false) {
        bool first = true;
        for (Point p : pts) {
            if (first)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
            first = false;
        }
        if (close) cairo_close_path(cr);
    }
    void circle(double x, double y, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    }
};

void star(cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? 0.48 : 0.2;
        double x = 0.5 + r * std::cos(a), y = 0.53 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void drawGlyph(cairo_t* cr, Art art, const Rect& r, const Color& color) {
    switch (art) {
        case Art::ChevronLeft:
        case Art::ChevronRight: {
            // Drawn in the picture's own proportions: a tall, narrow arrow.
            double h = r.height() * 0.8, w = std::min(r.width() * 0.7, h * 0.55);
            double lw = std::clamp(std::min(r.width(), r.height()) * 0.14, 1.2, 2.5);
            double cx = r.midX(), cy = r.midY();
            double dir = art == Art::ChevronLeft ? -1 : 1;
            cairo_save(cr);
            paint::setColor(cr, color);
            cairo_set_line_width(cr, lw);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, cx - dir * w / 2, cy - h / 2);
            cairo_line_to(cr, cx + dir * w / 2, cy);
            cairo_line_to(cr, cx - dir * w / 2, cy + h / 2);
            cairo_stroke(cr);
            cairo_restore(cr);
            return;
        }
        case Art::ChevronDown:
            if (r.width() > 2 * r.height()) {
                // A drop-down button: a light frame, the arrow at its right end
                // beside the text the button shows.
                cairo_save(cr);
                paint::setColor(cr, Color::rgb(204, 204, 204));
                cairo_set_line_width(cr, 1);
                cairo_rectangle(cr, r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
                cairo_stroke(cr);
                cairo_restore(cr);
                const double side = r.height() * 0.6;
                drawGlyph(cr, art, Rect(r.maxX() - side - r.height() * 0.2, r.midY() - side / 2, side, side), color);
                return;
            }
            break;
        default:
            break;
    }
    Unit u(cr, r, art == Art::CheckOn || art == Art::CheckOff ? 0.9 : 0.86);
    paint::setColor(cr, color);
    switch (art) {
        case Art::ChevronDown:
            u.poly({{0.2, 0.35}, {0.5, 0.65}, {0.8, 0.35}});
            cairo_stroke(cr);
            break;
        case Art::ChevronUp:
            u.poly({{0.3, 0.58}, {0.5, 0.4}, {0.7, 0.58}});
            cairo_stroke(cr);
            break;
        case Art::House:
            u.poly({{0.08, 0.5}, {0.5, 0.1}, {0.92, 0.5}});
            u.poly({{0.2, 0.42}, {0.2, 0.9}, {0.8, 0.9}, {0.8, 0.42}});
            u.poly({{0.41, 0.9}, {0.41, 0.64}, {0.59, 0.64}, {0.59, 0.9}});
            cairo_stroke(cr);
            break;
        case Art::Compass:
            u.circle(0.5, 0.5, 0.42);
            cairo_stroke(cr);
            u.poly({{0.7, 0.3}, {0.56, 0.56}, {0.3, 0.7}, {0.44, 0.44}}, true);
            cairo_fill(cr);
            break;
        case Art::Cart:
            u.poly({{0.04, 0.16}, {0.2, 0.16}, {0.31, 0.66}, {0.84, 0.66}});
            u.poly({{0.23, 0.3}, {0.94, 0.3}, {0.86, 0.54}, {0.28, 0.54}}, true);
            cairo_stroke(cr);
            u.circle(0.37, 0.82, 0.075);
            u.circle(0.78, 0.82, 0.075);
            cairo_fill(cr);
            break;
        case Art::Person:
            u.circle(0.5, 0.3, 0.18);
            cairo_stroke(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, 0.95, 0.38, M_PI, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case Art::StarFilled:
            paint::setColor(cr, color);
            star(cr);
            cairo_fill(cr);
            break;
        case Art::StarOutline:
            star(cr);
            cairo_stroke(cr);
            break;
        case Art::Search:
            u.circle(0.43, 0.43, 0.28);
            u.poly({{0.63, 0.63}, {0.9, 0.9}});
            cairo_stroke(cr);
            break;
        case Art::Scan:
            u.poly({{0.08, 0.32}, {0.08, 0.08}, {0.32, 0.08}});
            u.poly({{0.68, 0.08}, {0.92, 0.08}, {0.92, 0.32}});
            u.poly({{0.92, 0.68}, {0.92, 0.92}, {0.68, 0.92}});
            u.poly({{0.32, 0.92}, {0.08, 0.92}, {0.08, 0.68}});
            u.poly({{0.2, 0.5}, {0.8, 0.5}});
            cairo_stroke(cr);
            break;
        case Art::Grid:
            for (double x : {0.08, 0.56})
                for (double y : {0.08, 0.56}) cairo_rectangle(cr, x, y, 0.36, 0.36);
            cairo_stroke(cr);
            break;
        case Art::Dots:
            for (double x : {0.2, 0.5, 0.8}) u.circle(x, 0.5, 0.08);
            cairo_fill(cr);
            break;
        case Art::Plus:
        case Art::Minus:
            paint::roundedRectPath(cr, Rect(0.06, 0.06, 0.88, 0.88), 0.12);
            u.poly({{0.3, 0.5}, {0.7, 0.5}});
            if (art == Art::Plus) u.poly({{0.5, 0.3}, {0.5, 0.7}});
            cairo_stroke(cr);
            break;
        case Art::CheckOn:
            u.circle(0.5, 0.5, 0.46);
            cairo_fill(cr);
            paint::setColor(cr, Color::white());
            u.poly({{0.28, 0.52}, {0.44, 0.67}, {0.73, 0.36}});
            cairo_stroke(cr);
            break;
        case Art::CheckOff:
            u.circle(0.5, 0.5, 0.44);
            cairo_stroke(cr);
            break;
        case Art::Cross:
            u.poly({{0.22, 0.22}, {0.78, 0.78}});
            u.poly({{0.78, 0.22}, {0.22, 0.78}});
            cairo_stroke(cr);
            break;
        case Art::Heart:
        case Art::HeartFilled:
            cairo_move_to(cr, 0.5, 0.86);
            cairo_curve_to(cr, 0.1, 0.6, 0.02, 0.35, 0.2, 0.2);
            cairo_curve_to(cr, 0.34, 0.1, 0.46, 0.18, 0.5, 0.3);
            cairo_curve_to(cr, 0.54, 0.18, 0.66, 0.1, 0.8, 0.2);
            cairo_curve_to(cr, 0.98, 0.35, 0.9, 0.6, 0.5, 0.86);
            cairo_close_path(cr);
            if (art == Art::HeartFilled)
                cairo_fill(cr);
            else
                cairo_stroke(cr);
            break;
        case Art::Share:
            u.poly({{0.32, 0.38},
                    {0.14, 0.38},
                    {0.14, 0.92},
                    {0.86, 0.92},
                    {0.86, 0.38},
                    {0.68, 0.38}});
            u.poly({{0.5, 0.62}, {0.5, 0.06}});
            u.poly({{0.32, 0.24}, {0.5, 0.06}, {0.68, 0.24}});
            cairo_stroke(cr);
            break;
        default:
            break;
    }
}

void drawPlaceholder(cairo_t* cr, const Rect& r, const Color& fill, const Color& glyph) {
    paint::fillRect(cr, r, fill);
    Unit u(cr, r, 0.45);
    paint::setColor(cr, glyph);
    paint::roundedRectPath(cr, Rect(0.05, 0.15, 0.9, 0.7), 0.08);
    cairo_stroke(cr);
    u.poly({{0.14, 0.76}, {0.4, 0.46}, {0.58, 0.64}, {0.7, 0.52}, {0.86, 0.76}}, true);
    cairo_fill(cr);
    u.circle(0.7, 0.32, 0.08);
    cairo_fill(cr);
}

void drawNamed(cairo_t* cr, const Image& image, const Rect& r, const Rect& bounds,
               const std::optional<Color>& tint) {
    Art art = artFor(image);
    switch (art) {
        case Art::Translucent:
            paint::fillRect(cr, r, Color::white(0, 0.5));
            return;
        case Art::BarBackground:
            paint::fillRect(cr, r, Color::white());
            return;
        case Art::TabSelected:
            paint::fillRect(cr, r, kTheme);
            return;
        case Art::TabUnselected:
            return;
        case Art::SoldOut:
        case Art::Similar:
        case Art::TopButton: {
            // Round stamps: a sold-out mark over the goods' picture, the similar-goods
            // button, the back-to-top button.
            const double radius = std::min(r.width(), r.height()) * 0.46;
            cairo_new_path(cr);
            cairo_arc(cr, r.midX(), r.midY(), radius, 0, 2 * M_PI);
            paint::setColor(cr, art == Art::SoldOut ? Color::rgb(0, 0, 0, 0.5) : Color::white(1, 0.92));
            cairo_fill_preserve(cr);
            if (art != Art::SoldOut) {
                paint::setColor(cr, Color::rgb(200, 200, 200));
                cairo_set_line_width(cr, paint::pixelWidth(cr) * 2);
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            if (art == Art::TopButton) {
                drawGlyph(cr, Art::ChevronUp, r, kGlyph);
                return;
            }
            const Rect box(r.midX() - radius, r.midY() - radius, radius * 2, radius * 2);
            caption(cr, art == Art::SoldOut ? "售罄" : "相似", box, radius * 0.55,
                    art == Art::SoldOut ? Color::white() : kGlyph);
            return;
        }
        case Art::Placeholder:
            drawPlaceholder(cr, r, Color::rgb(238, 238, 238), Color::rgb(200, 200, 200));
            return;
        case Art::AppIcon: {
            double side = std::min(r.width(), r.height());
            Rect sq(r.midX() - side / 2, r.midY() - side / 2, side, side);
            paint::fillRect(cr, sq, kTheme, side * 0.22);
            caption(cr, "禾岚", sq, side * 0.3, Color::white());
            return;
        }
        case Art::Picture: {
            paint::fillRect(cr, r, pastelFor(image.name()));
            // The name sits in the visible middle even when the picture overflows.
            Rect shown = intersection(r, bounds);
            if (isEmptyRect(shown)) shown = r;
            double size = std::clamp(shown.height() / 14, 9.0, 22.0);
            caption(cr, image.name(), shown, size, Color::rgb(120, 120, 130));
            return;
        }
        case Art::Line:
            if (r.height() <= 2)
                paint::fillRect(cr, r,
                                baseName(image.name()).find("red") != std::string::npos
                                    ? Color::rgb(224, 3, 5)
                                    : Color::rgb(221, 221, 221));
            else
                paint::hairlineH(cr, r.x(), r.maxX(), r.midY(), Color::rgb(221, 221, 221));
            return;
        // A strip of time slots: the chosen one filled red, the others pale
        // with a rule between them.
        case Art::SlotOn:
            paint::fillRect(cr, r, Color::rgb(224, 3, 5));
            return;
        case Art::SlotOff:
            paint::fillRect(cr, r, Color::rgb(250, 250, 250));
            paint::hairlineV(cr, r.maxX() - paint::pixelWidth(cr) / 2, r.y() + r.height() * 0.2,
                             r.maxY() - r.height() * 0.2, Color::rgb(221, 221, 221));
            return;
        case Art::Box: {
            paint::fillRect(cr, r, Color::white(0.5, 0.06));
            paint::strokeInside(cr, r, Color::rgb(170, 170, 170), paint::pixelWidth(cr) * 2);
            if (r.width() >= 16 && r.height() >= 9) {
                Rect inner(r.x() + 1, r.y(), r.width() - 2, r.height());
                caption(cr, image.name(), inner, std::min(9.0, r.height() * 0.7),
                        Color::rgb(110, 110, 110));
            }
            return;
        }
        default: {
            Color color = tint.value_or(art == Art::CheckOn || art == Art::HeartFilled ? kTheme
                                        : art == Art::StarFilled ? kStar
                                        : art == Art::CheckOff   ? Color::rgb(180, 180, 180)
                                                                 : kGlyph);
            drawGlyph(cr, art, r, color);
            return;
        }
    }
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct LoadedSurface {
    std::shared_ptr<const LoadedPicture> picture;  // owns the pixels the surface shows
    SurfacePtr surface;
};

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
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        store.loaded.erase(url);
        return nullptr;
    }
    entry.picture = std::move(picture);
    entry.surface.reset(s);
    return s;
}


cairo_surface_t* remoteSurface(const std::string& url) {
    auto& store = remote();
    if (!store.source) return loaderSurface(url);
    if (auto it = store.surfaces.find(url); it != store.surfaces.end()) return it->second.get();
    const RemotePixels* px = store.source(url);
    if (!px || px->width <= 0 || px->height <= 0 ||
        px->argb.size() <
            static_cast<std::size_t>(px->width) * static_cast<std::size_t>(px->height))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px->width, px->height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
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
    if (image.isNull() || bounds.width() <= 0 || bounds.height() <= 0) return;
    if (image.fillColor()) {
        paint::fillRect(cr, imageRect(image.size(), bounds, mode), *image.fillColor());
        return;
    }
    if (const auto& bitmap = image.bitmap()) {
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
        drawPlaceholder(cr, imageRect(image.size(), bounds, mode), Color::rgb(225, 225, 225),
                        Color::rgb(190, 190, 190));
        return;
    }
    drawNamed(cr, image, imageRect(image.size(), bounds, mode), bounds, tint);
}

void setRemoteSource(RemoteImageSource source) {
    remote().source = std::move(source);
    remote().surfaces.clear();
}

}  // namespace platform
