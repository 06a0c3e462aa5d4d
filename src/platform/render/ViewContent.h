#pragma once

#include <cairo.h>

#include "platform/core/Geometry.h"
#include "platform/ui/View.h"

namespace platform {

// What each kind of view draws of its own, in its content coordinates (its
// bounds, which carry a scroll view's offset). The view tree itself, the
// backgrounds, corners, borders, clipping and opacity are the renderer's.

// Before the sub-views. Answers how far the sub-views are moved for drawing
// (the system back button makes room for its arrow).
Point paintContentBelow(cairo_t* cr, View& view);
// After the sub-views: table separators, pull-control captions.
void paintContentAbove(cairo_t* cr, View& view);

}  // namespace platform
