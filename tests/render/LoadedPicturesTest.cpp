/*
 * Serves a 4×4 blue PNG made with cairo from a local store server. Two image views with a red
 * placeholder load a served path and a missing one. After the main run loop settles, the loaded
 * view should show blue and the failed one should still show red.
 */
#include <cairo.h>

#include "../ui/UiFixture.h"
#include "PictureChecks.h"
#include "platform/net/ImageLoader.h"
#include "platform/render/Picture.h"
#include "platform/ui/ImageView.h"
#include "support/StoreServer.h"

using namespace platform;
using picture_checks::near;

namespace {

// A one-colour PNG written by cairo.
std::string solidPNG(int width, int height, double r, double g, double b) {
    // The whole surface is painted one opaque colour.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned int length) {
            // Each chunk of PNG bytes is appended to the string passed as the closure pointer.
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

class LoadedPicturesTest : public UiTest {};

TEST_F(LoadedPicturesTest, APictureTheLoaderFetchedIsDrawnAndAFailedOneKeepsThePlaceholder) {
    support::StoreServer store;
    store.page("img/blue.png", solidPNG(4, 4, 0, 0, 1), "image/png");
    auto vc = std::make_shared<ViewController>();
    showWindow(vc);
    vc->view()->setBackgroundColor(Color::white());
    auto loaded = std::make_shared<ImageView>(Rect(20, 100, 100, 100));
    auto failed = std::make_shared<ImageView>(Rect(200, 100, 100, 100));
    vc->view()->addSubview(loaded);
    vc->view()->addSubview(failed);
    setImageWithURL(loaded, store.baseURL() + "img/blue.png", Image::withColor(Color::red()));
    setImageWithURL(failed, store.baseURL() + "img/none.png", Image::withColor(Color::red()));
    // Gives the loader up to five seconds to finish both requests.
    RunLoop::main().settle(5.0);
    Picture pic = renderWindow(*window);
    // Each sample is the centre of its view, for example 20 + 50 and 100 + 50.
    EXPECT_TRUE(near(pic.pixelAt({70, 150}), Color::blue()));
    EXPECT_TRUE(near(pic.pixelAt({250, 150}), Color::red()));
}

}  // namespace
