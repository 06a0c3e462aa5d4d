// The decoder's text comes back as UTF-8 only when asked for it.
#define ZX_USE_UTF8 1

#include "platform/kits/CodeReader.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <cairo.h>

#include <bit>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Maps one decoder result to the kind the camera would report. An invalid result, or a format
// without a case, gives nothing, and the caller skips it. The text is moved into the object, so
// each case may use it only once.
std::optional<MetadataObject> asMetadataObject(const ZXing::Result& result) {
    if (!result.isValid()) return std::nullopt;
    std::string text = result.text();
    switch (result.format()) {
        case ZXing::BarcodeFormat::QRCode:
            return MetadataObject{MetadataObjectType::QRCode, std::move(text)};
        case ZXing::BarcodeFormat::EAN13:
            return MetadataObject{MetadataObjectType::EAN13, std::move(text)};
        // For example, a 12-character UPC-A text comes out 13 characters long, with "0" in front.
        case ZXing::BarcodeFormat::UPCA:
            // The phone's camera reads UPC-A as the EAN-13 it is part of.
            return MetadataObject{MetadataObjectType::EAN13, "0" + text};
        case ZXing::BarcodeFormat::EAN8:
            return MetadataObject{MetadataObjectType::EAN8, std::move(text)};
        case ZXing::BarcodeFormat::UPCE:
            return MetadataObject{MetadataObjectType::UPCE, std::move(text)};
        case ZXing::BarcodeFormat::Code39:
            return MetadataObject{MetadataObjectType::Code39, std::move(text)};
        case ZXing::BarcodeFormat::Code93:
            return MetadataObject{MetadataObjectType::Code93, std::move(text)};
        case ZXing::BarcodeFormat::Code128:
            return MetadataObject{MetadataObjectType::Code128, std::move(text)};
        case ZXing::BarcodeFormat::PDF417:
            return MetadataObject{MetadataObjectType::PDF417, std::move(text)};
        case ZXing::BarcodeFormat::Aztec:
            return MetadataObject{MetadataObjectType::Aztec, std::move(text)};
        // The length alone picks the kind. Exactly 14 characters reads as ITF-14; any other
        // length, such as 10, reads as Interleaved 2 of 5.
        case ZXing::BarcodeFormat::ITF: {
            const MetadataObjectType type =
                text.size() == 14 ? MetadataObjectType::ITF14 : MetadataObjectType::Interleaved2of5;
            return MetadataObject{type, std::move(text)};
        }
        case ZXing::BarcodeFormat::DataMatrix:
            return MetadataObject{MetadataObjectType::DataMatrix, std::move(text)};
        default:
            return std::nullopt;  // kinds the phone's camera does not report
    }
}

// Lets unique_ptr destroy cairo surfaces on every early return of readCodesFromImageFile.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

}  // namespace

// Checks the buffer, limits the decoder to the formats asMetadataObject maps, decodes, and
// converts each result in the decoder's order.
std::vector<MetadataObject> readCodesFromPixels(const std::uint8_t* bgrx, int width, int height,
                                                int rowStride) {
    std::vector<MetadataObject> found;
    // Each pixel takes 4 bytes, so a row of width 100 needs a stride of at least 400; null data, a
    // zero or negative size, or a shorter stride give an empty list.
    if (bgrx == nullptr || width <= 0 || height <= 0 || rowStride < width * 4) return found;
    ZXing::DecodeHints hints;
    // This set mirrors the cases of asMetadataObject; a format added here without a case there is
    // found and then dropped by its default branch.
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::EAN13 |
                     ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::EAN8 |
                     ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code39 |
                     ZXing::BarcodeFormat::Code93 | ZXing::BarcodeFormat::Code128 |
                     ZXing::BarcodeFormat::PDF417 | ZXing::BarcodeFormat::Aztec |
                     ZXing::BarcodeFormat::ITF | ZXing::BarcodeFormat::DataMatrix);
    // Both settings make the decoder search harder, finding codes that are turned or hard to read,
    // at the cost of decoding time.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // The layout follows a native-endian 32-bit pixel word like cairo's: bytes B, G, R, X on a
    // little-endian machine and X, R, G, B on a big-endian one.
    const ZXing::ImageFormat format = std::endian::native == std::endian::little
                                          ? ZXing::ImageFormat::BGRX
                                          : ZXing::ImageFormat::XRGB;
    // If anything throws, codes already converted before the throw are discarded as well, so the
    // result is all or nothing.
    try {
        const ZXing::ImageView image(bgrx, width, height, format, rowStride);
        for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
            if (auto object = asMetadataObject(result)) found.push_back(std::move(*object));
        }
    } catch (...) {
        // A picture the decoder chokes on simply shows no code.
        found.clear();
    }
    return found;
}

// Loads the PNG with cairo, flattens it onto an opaque white RGB24 surface of the same size, and
// decodes that surface's pixels.
std::vector<MetadataObject> readCodesFromImageFile(const std::string& path) {
    Surface png(cairo_image_surface_create_from_png(path.c_str()));
    // cairo reports a missing or unreadable file through the surface status, so the status check
    // covers both cases as well as a null pointer.
    if (!png || cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return {};
    const int width = cairo_image_surface_get_width(png.get());
    const int height = cairo_image_surface_get_height(png.get());
    if (width <= 0 || height <= 0) return {};

    // Flatten onto white: a code printed on a transparent background reads
    // as dark on light, as it would on paper.
    Surface frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // The creation of a large surface can fail too, for example when memory runs out.
    if (cairo_surface_status(frame.get()) != CAIRO_STATUS_SUCCESS) return {};
    // White is painted first; the PNG is then drawn over it at the origin with cairo's default
    // blending, so transparent pixels come out white.
    cairo_t* cr = cairo_create(frame.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushing completes the drawing in the surface's memory before the raw bytes are read.
    cairo_surface_flush(frame.get());

    // cairo's stride may exceed width * 4 because of row padding, and readCodesFromPixels accepts
    // any stride that is at least a full row.
    return readCodesFromPixels(cairo_image_surface_get_data(frame.get()), width, height,
                               cairo_image_surface_get_stride(frame.get()));
}

}  // namespace platform
