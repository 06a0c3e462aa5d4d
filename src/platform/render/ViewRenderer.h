#pragma once

#include <cairo.h>

#include "platform/ui/View.h"

namespace platform {

// Walks a view tree in drawing order (each view, then its sub-views in
// order) and draws what the phone's layers would: shadow, background with
// rounded corners, the view's own content, clipped sub-views, border; a view
// that is not opaque is drawn as a group and blended once, so its sub-views
// inherit its opacity. Hidden and fully transparent views are skipped, and so
// are views wholly outside the area still visible.
class ViewRenderer {
  public:
    explicit ViewRenderer(cairo_t* cr) : cr_(cr) {}
    // Draws the view at its frame in the current coordinates.
    void draw(View& view);

  private:
    bool outsideClip(const View& view) const;
    void drawShadow(const View& view, const Rect& local);

    cairo_t* cr_;
};

}  // namespace platform
