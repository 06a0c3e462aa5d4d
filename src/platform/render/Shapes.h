#pragma once

#include <cairo.h>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"

namespace platform::paint {

// Drawing helpers shared by the painters; all in points of the current transform.

void setColor(cairo_t* cr, const Color& color, double alpha = 1);
// A rectangle path with corners of `radius` (0: square corners).
void roundedRectPath(cairo_t* cr, const Rect& rect, double radius);
void fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius = 0);
// A border inside the rectangle's edge, as a layer's border is drawn.
void strokeInside(cairo_t* cr, const Rect& rect, const Color& color, double width,
                  double radius = 0);
// A one-pixel line (at the device scale) along y from x0 to x1.
void hairlineH(cairo_t* cr, double x0, double x1, double y, const Color& color);
void hairlineV(cairo_t* cr, double x, double y0, double y1, const Color& color);
void fillCircle(cairo_t* cr, Point centre, double radius, const Color& color);
// The width of one device pixel in points.
double pixelWidth(cairo_t* cr);

}  // namespace platform::paint
