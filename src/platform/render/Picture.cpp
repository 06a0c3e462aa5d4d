/*
 * Renders a window and its overlays into an in-memory ARGB picture and saves it as PNG.
 * `renderWindow` lays the window out, wraps the picture's pixel buffer in a cairo surface and
 * draws the view tree, then the top alert, the keyboard for a visible focused input, and last the
 * status bar, whose ink depends on how dark the drawn top rows are. `Picture` keeps premultiplied
 * words in cairo's layout, so `pixel` unpremultiplies them when read back.
 */
#include "platform/render/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/render/Chrome.h"
#include "platform/render/ImageArt.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextPainter.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Wraps the picture's own pixels in a cairo surface (no copy).
cairo_surface_t* surfaceFor(const Picture& picture) {
    // The surface borrows the buffer, so the picture must outlive the surface and keep its size
    // while it exists.
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.data())),
        CAIRO_FORMAT_ARGB32, picture.width(), picture.height(), picture.stride());
}

// The focused text input the keyboard is up for, if it is in sight.
View* keyboardOwner(Window& window, const AlertPanel* alert) {
    auto focused = View::firstResponder();
    if (!focused) return nullptr;
    bool input = dynamic_cast<TextField*>(focused.get()) || dynamic_cast<TextView*>(focused.get());
    if (!input) return nullptr;
    // A text field in the alert owns the keyboard even though it is not in this window's view
    // tree.
    if (alert) {
        for (const auto& field : alert->textFields())
            if (field == focused) return focused.get();
    }
    if (focused->window() == &window && isVisibleOnScreen(*focused)) return focused.get();
    return nullptr;
}

// Whether the top of the picture is dark enough to want the white status bar.
bool darkTop(const Picture& picture) {
    // Samples every second row and fourth column of the top rows, averaging Rec. 601 luma on a 0
    // to 255 scale; an all-black top averages 0, below 90, so it counts as dark.
    int rows = std::min(picture.height(), static_cast<int>(kStatusBarHeight * picture.scale()));
    if (rows <= 0 || picture.width() <= 0) return false;
    double sum = 0;
    long count = 0;
    for (int y = 0; y < rows; y += 2) {
        for (int x = 0; x < picture.width(); x += 4) {
            Rgba p = picture.pixel(x, y);
            sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            ++count;
        }
    }
    return count > 0 && sum / static_cast<double>(count) < 90;
}

}  // namespace

// Negative sizes become 0, giving an empty picture; every pixel starts as 0, fully transparent.
Picture::Picture(int width, int height, double scale)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(scale),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

Rgba Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
    std::uint32_t v = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x)];
    auto a = static_cast<std::uint8_t>(v >> 24);
    if (a == 0) return Rgba{};
    // Undoes premultiplication with rounding: a = 128, c = 64 gives (16320 + 64) / 128 = 128; the
    // cap at 255 covers components larger than alpha.
    auto un = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return Rgba{un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
}

Rgba Picture::pixelAt(Point point) const {
    // Points map to device pixels by flooring: x = 10.6 at scale 2 reads column 21.
    return pixel(static_cast<int>(std::floor(point.x * scale_)),
                 static_cast<int>(std::floor(point.y * scale_)));
}

bool Picture::writePNG(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    cairo_surface_t* surface = surfaceFor(*this);
    // A surface that failed to be created is reported with cairo's status text; it is destroyed on
    // both paths.
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

Picture renderWindow(Window& window, const RenderOptions& options) {
    double scale = options.scale > 0 ? options.scale : Screen::main().scale();
    window.layoutIfNeeded();
    Rect frame = window.frame();
    // The frame is rounded to whole device pixels: 320.3 points at scale 2 gives 641 columns.
    Picture picture(static_cast<int>(std::lround(frame.width() * scale)),
                    static_cast<int>(std::lround(frame.height() * scale)), scale);
    if (picture.isEmpty()) return picture;

    cairo_surface_t* surface = surfaceFor(picture);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Runs after `cairo_scale` so text layouts see this context's transform and font options.
    TextPainter::shared().begin(cr);
    Rect screen(0, 0, frame.width(), frame.height());
    // Behind every view the phone's screen is black.
    paint::fillRect(cr, screen, Color::black());

    cairo_save(cr);
    // Moves the window's frame origin to the picture's top-left corner.
    cairo_translate(cr, -frame.x(), -frame.y());
    ViewRenderer(cr).draw(window);
    cairo_restore(cr);

    auto alert = options.alerts ? AlertStack::shared().top() : nullptr;
    View* focused = options.keyboard ? keyboardOwner(window, alert.get()) : nullptr;
    // With a keyboard up, the alert is laid out in the space above it.
    double bottom = focused ? screen.maxY() - kKeyboardHeight : screen.maxY();
    if (alert) paintAlertPanel(cr, *alert, screen, bottom);
    if (focused) {
        auto* field = dynamic_cast<TextField*>(focused);
        auto* textView = dynamic_cast<TextView*>(focused);
        paintKeyboard(cr, screen, field ? field->keyboardType() : KeyboardType::Default,
                      field      ? field->returnKeyType()
                      : textView ? textView->returnKeyType()
                                 : ReturnKeyType::Default);
    }
    if (options.statusBar) {
        // Flushes cairo's pending drawing into the buffer so `darkTop` reads the finished pixels
        // under the status bar.
        cairo_surface_flush(surface);
        paintStatusBar(cr, screen.width(), darkTop(picture));
    }
    cairo_destroy(cr);
    // The final flush makes the returned buffer complete once the surface is gone.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return picture;
}

bool writeWindowPNG(Window& window, const std::string& path, std::string* error) {
    try {
        // Uses the default options, so the status bar, keyboard and alert are all drawn;
        // exceptions from drawing or writing become an error message.
        return renderWindow(window).writePNG(path, error);
    } catch (const std::exception& e) {
        if (error) *error = std::string("cannot draw the window: ") + e.what();
        return false;
    }
}

void setRemoteImageSource(RemoteImageSource source) {
    // Hands the source to the image painter, which uses it to look up pixels for web addresses.
    setRemoteSource(std::move(source));
}

}  // namespace platform
