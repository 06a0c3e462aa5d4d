/*
 * Draws a view and, recursively, its sub-views onto the renderer's Cairo context. draw skips
 * hidden, nearly transparent and off-clip views. It then paints the shadow, background, the view's
 * content below its sub-views, the sub-views, the content above them, and the border, with
 * clipping and group opacity around these steps. Each level saves and restores the context, so a
 * view's transforms and clips never reach its siblings.
 */
#include "platform/render/ViewRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/render/ViewContent.h"

namespace platform {

// Compares the frame, in the parent's user space, with the current clip extents. The margin is 1
// point, or with a shadow twice its radius plus the larger offset component. Example: radius 3 and
// offset (0,2) → margin 8.
bool ViewRenderer::outsideClip(const View& view) const {
    // A view that draws outside its frame (sub-views it does not clip, a
    // shadow) is never skipped.
    if (!view.clipsToBounds() && !view.subviews().empty()) return false;
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    Rect f = view.frame();
    const Layer& layer = view.layer();
    double margin = layer.shadowOpacity > 0
                        ? layer.shadowRadius * 2 + std::max(std::fabs(layer.shadowOffset.width),
                                                            std::fabs(layer.shadowOffset.height))
                        : 1;
    return f.maxX() + margin < x1 || f.x() - margin > x2 || f.maxY() + margin < y1 ||
           f.y() - margin > y2;
}

void ViewRenderer::drawShadow(const View& view, const Rect& local) {
    const Layer& layer = view.layer();
    if (layer.shadowOpacity <= 0 || view.backgroundColor().isClear()) return;
    // A soft shadow from a few widening, faint copies of the layer's shape.
    constexpr int kSteps = 4;
    // Four rectangles from widest to narrowest, each grown by a further quarter of the spread.
    // Each has alpha = shadow alpha × opacity / 5, so overlaps darken toward the shape. A view
    // with a clear background casts none.
    double spread = std::max(layer.shadowRadius, 0.5);
    for (int i = kSteps; i >= 1; --i) {
        double grow = spread * i / kSteps;
        Rect r(local.x() + layer.shadowOffset.width - grow / 2,
               local.y() + layer.shadowOffset.height - grow / 2, local.width() + grow,
               local.height() + grow);
        paint::fillRect(
            cr_, r,
            layer.shadowColor.withAlpha(layer.shadowColor.a * layer.shadowOpacity / (kSteps + 1)),
            layer.cornerRadius + grow / 2);
    }
}

void ViewRenderer::draw(View& view) {
    if (view.isHidden() || view.alpha() <= 0.01) return;
    if (outsideClip(view)) return;
    Rect f = view.frame();
    const Layer& layer = view.layer();
    Rect local(0, 0, f.width(), f.height());

    cairo_save(cr_);
    cairo_translate(cr_, f.x(), f.y());
    // Below 0.999 alpha the whole subtree goes into a group that is blended once at the end, so
    // overlapping children do not show through each other.
    bool group = view.alpha() < 0.999;
    if (group) cairo_push_group(cr_);

    drawShadow(view, local);
    paint::fillRect(cr_, local, view.backgroundColor(), layer.cornerRadius);
    // This inner save scopes the clip and the bounds-origin translate, so the border below is
    // stroked unclipped in frame-local coordinates.
    cairo_save(cr_);
    if (view.clipsToBounds()) {
        paint::roundedRectPath(cr_, local, layer.cornerRadius);
        cairo_clip(cr_);
    }
    Point origin = view.bounds().origin;
    // Moving by minus the bounds origin puts content coordinates in place; a scroll view's offset
    // scrolls its content this way.
    cairo_translate(cr_, -origin.x, -origin.y);
    Point shift = paintContentBelow(cr_, view);
    if (!view.subviews().empty()) {
        // Drawing may not change the tree, but hold the sub-views all the same.
        auto children = view.subviews();
        cairo_save(cr_);
        cairo_translate(cr_, shift.x, shift.y);
        // Each child is drawn at its own frame, inside this view's clip and shifted by what
        // paintContentBelow answered.
        for (auto& child : children) draw(*child);
        cairo_restore(cr_);
    }
    paintContentAbove(cr_, view);
    cairo_restore(cr_);

    if (layer.borderWidth > 0)
        paint::strokeInside(cr_, local, layer.borderColor, layer.borderWidth, layer.cornerRadius);

    if (group) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, view.alpha());
    }
    cairo_restore(cr_);
}

}  // namespace platform
