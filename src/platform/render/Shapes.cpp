/*
 * Cairo path and fill helpers that each set their own source colour, working in the current user
 * space. Rounded rectangles underlie fills and inside borders, and hairlines are sized from the
 * device transform so they stay one device pixel thick at any scale.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::paint {

void setColor(cairo_t* cr, const Color& color, double alpha) {
    // `alpha` multiplies the colour's own alpha, fading a colour without changing it.
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * alpha);
}

void roundedRectPath(cairo_t* cr, const Rect& rect, double radius) {
    // The radius is capped at half the shorter side: radius 10 on a 12 × 30 rectangle becomes 6,
    // giving a pill.
    double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r <= 0) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // Starting a new sub-path keeps cairo from joining the first arc to any earlier current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius) {
    if (color.isClear() || rect.width() <= 0 || rect.height() <= 0) return;
    setColor(cr, color);
    roundedRectPath(cr, rect, radius);
    cairo_fill(cr);
}

void strokeInside(cairo_t* cr, const Rect& rect, const Color& color, double width, double radius) {
    if (color.isClear() || width <= 0) return;
    // Cairo strokes centred on the path, so the path is inset by half the width; a width of 2 on
    // (0, 0, 10, 10) strokes along (1, 1, 8, 8), filling 0 to 10 exactly.
    Rect inner(rect.x() + width / 2, rect.y() + width / 2, std::max(0.0, rect.width() - width),
               std::max(0.0, rect.height() - width));
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    // The inset path's radius shrinks by the same half width so the border's outer edge follows
    // the requested corner.
    roundedRectPath(cr, inner, std::max(0.0, radius - width / 2));
    cairo_stroke(cr);
}

double pixelWidth(cairo_t* cr) {
    double dx = 1, dy = 0;
    // Maps one point to device space; at scale 2 the length is 2, giving 0.5 points per pixel, and
    // a degenerate transform falls back to 1.
    cairo_user_to_device_distance(cr, &dx, &dy);
    double len = std::hypot(dx, dy);
    return len > 0 ? 1 / len : 1;
}

void hairlineH(cairo_t* cr, double x0, double x1, double y, const Color& color) {
    double px = pixelWidth(cr);
    // The line lies just above `y`, from y − px to y.
    fillRect(cr, Rect(x0, y - px, x1 - x0, px), color);
}

void hairlineV(cairo_t* cr, double x, double y0, double y1, const Color& color) {
    double px = pixelWidth(cr);
    fillRect(cr, Rect(x, y0, px, y1 - y0), color);
}

void fillCircle(cairo_t* cr, Point centre, double radius, const Color& color) {
    // Unlike `fillRect`, draws even with a clear colour or zero radius.
    setColor(cr, color);
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace platform::paint
