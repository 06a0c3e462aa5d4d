/*
 * Draws into an ARGB32 cairo image surface owned through the Surface struct, and hands the result
 * back as a bitmap Image. The surface and its cairo context live as long as the BitmapContext and
 * are destroyed together, context first. fill and drawImage draw straight into the surface.
 * image() copies the pixels drawn so far, so later drawing leaves an image already taken
 * unchanged.
 */
#include "platform/ui/BitmapContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

struct BitmapContext::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

namespace {

int pixels(double points) {
    // Non-finite or sub-pixel sizes become 1; others round up and stop at 16384, so 10.2 gives 11.
    if (!std::isfinite(points) || points < 1) return 1;
    return static_cast<int>(std::min(std::ceil(points), 16384.0));
}

}  // namespace

BitmapContext::BitmapContext(double width, double height) : surface_(std::make_unique<Surface>()) {
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(width), pixels(height));
    surface_->cr = cairo_create(surface_->surface);
}

BitmapContext::~BitmapContext() {
    cairo_destroy(surface_->cr);
    cairo_surface_destroy(surface_->surface);
}

int BitmapContext::width() const { return cairo_image_surface_get_width(surface_->surface); }

int BitmapContext::height() const { return cairo_image_surface_get_height(surface_->surface); }

void BitmapContext::fill(const Color& color, Rect rect) {
    cairo_t* cr = surface_->cr;
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included. Save and restore keep this operator out of later
    // drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

void BitmapContext::drawImage(const Image& image, Rect rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    if (image.fillColor()) {
        cairo_t* cr = surface_->cr;
        const Color& c = *image.fillColor();
        // A colour image is drawn with the context's current operator, so a translucent colour
        // blends with what lies under it, unlike fill.
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_fill(cr);
        return;
    }
    const auto& bitmap = image.bitmap();
    if (!bitmap) return;
    // The source surface borrows the bitmap's pixels without copying them and is destroyed before
    // returning. If cairo rejects the data, nothing is drawn.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap->argb.data())), CAIRO_FORMAT_ARGB32,
        bitmap->width, bitmap->height, bitmap->width * 4);
    if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = surface_->cr;
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        cairo_translate(cr, rect.x(), rect.y());
        // The whole bitmap maps onto the rect: 10 × 10 pixels into a 40 × 20 rect scale by 4 and
        // 2. PAD extension keeps filtered edges from fading into transparency.
        cairo_scale(cr, rect.width() / bitmap->width, rect.height() / bitmap->height);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(source);
}

Image BitmapContext::image() const {
    cairo_surface_flush(surface_->surface);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width();
    bitmap->height = height();
    bitmap->argb.resize(static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height));
    const unsigned char* data = cairo_image_surface_get_data(surface_->surface);
    const int stride = cairo_image_surface_get_stride(surface_->surface);
    // Rows are copied one at a time because cairo's stride can be wider than width × 4.
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(bitmap->argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width),
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(bitmap->width) * 4);
    return Image::withBitmap(std::move(bitmap));
}

}  // namespace platform
