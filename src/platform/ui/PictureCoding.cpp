/*
 * Turns JPEG bytes into a Bitmap of opaque 0xAARRGGBB pixels and turns a Bitmap back into JPEG
 * bytes with libjpeg, and sends non-JPEG data to the PNG decoder. Each direction keeps its libjpeg
 * objects in a state struct owned by the public caller. A setjmp inside the worker is the landing
 * point for libjpeg's fatal errors, so a corrupt or truncated stream makes the call fail instead
 * of ending the process. The decoder refuses pictures too large before it allocates their pixels.
 * The encoder writes into a buffer that libjpeg grows, which the caller copies and then frees.
 */
#include "platform/ui/PictureCoding.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/net/ImageLoader.h"

namespace platform {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return:
// it jumps back to the call that started the work.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// The cast works because `manager` is the first member of JpegError, and `info->err` points at it.
// The jump lands in the setjmp branch of decodeInto or encodeInto with a nonzero value.
void jumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped instead of being printed to stderr.
void stayQuiet(j_common_ptr, int) {}

// Checks for the JPEG start-of-image marker followed by the first byte of the next marker. Fewer
// than four bytes is never a JPEG here.
bool isJPEG(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// Everything the decoder writes lives outside the jump's reach, so nothing
// with a destructor is skipped by the long jump.
struct DecodeState {
    jpeg_decompress_struct info{};
    JpegError error{};
    std::vector<unsigned char> row;
    std::shared_ptr<Bitmap> bitmap;
};

bool decodeInto(DecodeState& state, const std::string& bytes, int maxSide) {
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = jumpOnError;
    state.error.manager.emit_message = stayQuiet;
    // Zero on the first pass. After a fatal libjpeg error control comes back here with 1, and the
    // half-built decompressor is destroyed before reporting failure.
    if (setjmp(state.error.jump)) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    jpeg_create_decompress(&state.info);
    jpeg_mem_src(&state.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&state.info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    // The size is checked after reading only the header and before start_decompress, so nothing is
    // allocated for a rejected picture. With the default 4096, a 5000 x 10 picture is refused. A
    // zero side is refused too.
    if (state.info.image_width == 0 || state.info.image_height == 0 ||
        state.info.image_width > static_cast<unsigned>(maxSide) ||
        state.info.image_height > static_cast<unsigned>(maxSide)) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    // Asking for RGB output gives three bytes per pixel whatever the file's own colour space,
    // which the row buffer and the packing loop below rely on.
    state.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&state.info);
    const int width = static_cast<int>(state.info.output_width);
    const int height = static_cast<int>(state.info.output_height);
    state.bitmap->width = width;
    state.bitmap->height = height;
    // One uint32 per pixel plus one reusable row of width * 3 bytes. A 2 x 2 picture gets 4 pixels
    // and a 6-byte row.
    state.bitmap->argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    state.row.assign(static_cast<std::size_t>(width) * 3, 0);
    while (state.info.output_scanline < state.info.output_height) {
        const auto y = static_cast<std::size_t>(state.info.output_scanline);
        unsigned char* rows[1] = {state.row.data()};
        // Reads one scanline into `row` and advances output_scanline, which both ends the loop and
        // picks the output row `y`.
        jpeg_read_scanlines(&state.info, rows, 1);
        std::uint32_t* out = state.bitmap->argb.data() + y * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = state.row.data() + static_cast<std::size_t>(x) * 3;
            // Packs with full alpha. RGB bytes 0x12, 0x34, 0x56 become 0xFF123456.
            out[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
        }
    }
    jpeg_finish_decompress(&state.info);
    jpeg_destroy_decompress(&state.info);
    return true;
}

struct EncodeState {
    jpeg_compress_struct info{};
    JpegError error{};
    std::vector<unsigned char> row;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool encodeInto(EncodeState& state, const Bitmap& bitmap, int quality) {
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = jumpOnError;
    state.error.manager.emit_message = stayQuiet;
    if (setjmp(state.error.jump)) {
        jpeg_destroy_compress(&state.info);
        return false;
    }
    jpeg_create_compress(&state.info);
    // libjpeg allocates and grows the output buffer itself, and leaves its pointer and length in
    // `buffer` and `size` once compression ends.
    jpeg_mem_dest(&state.info, &state.buffer, &state.size);
    state.info.image_width = static_cast<JDIMENSION>(bitmap.width);
    state.info.image_height = static_cast<JDIMENSION>(bitmap.height);
    state.info.input_components = 3;
    state.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.info);
    jpeg_set_quality(&state.info, quality, TRUE);
    jpeg_start_compress(&state.info, TRUE);
    state.row.assign(static_cast<std::size_t>(bitmap.width) * 3, 0);
    while (state.info.next_scanline < state.info.image_height) {
        const auto y = static_cast<std::size_t>(state.info.next_scanline);
        const std::uint32_t* in = bitmap.argb.data() + y * static_cast<std::size_t>(bitmap.width);
        // Premultiplied colour over no background: what is transparent is black.
        for (int x = 0; x < bitmap.width; ++x) {
            unsigned char* p = state.row.data() + static_cast<std::size_t>(x) * 3;
            // Drops the alpha byte and keeps the colour channels in R, G, B order to match JCS_RGB
            // and three input components.
            p[0] = static_cast<unsigned char>((in[x] >> 16) & 0xFF);
            p[1] = static_cast<unsigned char>((in[x] >> 8) & 0xFF);
            p[2] = static_cast<unsigned char>(in[x] & 0xFF);
        }
        unsigned char* rows[1] = {state.row.data()};
        jpeg_write_scanlines(&state.info, rows, 1);
    }
    jpeg_finish_compress(&state.info);
    jpeg_destroy_compress(&state.info);
    return true;
}

}  // namespace

std::shared_ptr<const Bitmap> decodeJPEG(const std::string& bytes, int maxSide) {
    if (!isJPEG(bytes)) return nullptr;
    DecodeState state;
    // The bitmap is created before decoding so that decodeInto only fills it in. On failure it is
    // dropped and null is returned.
    state.bitmap = std::make_shared<Bitmap>();
    if (!decodeInto(state, bytes, maxSide)) return nullptr;
    return state.bitmap;
}

Image imageWithData(const std::string& bytes, int maxSide) {
    // Any bytes that do not start like a JPEG go to the PNG decoder. A failed decode gives an
    // image wrapping a null bitmap.
    if (isJPEG(bytes)) return Image::withBitmap(decodeJPEG(bytes, maxSide));
    return Image::withBitmap(decodePNG(bytes, maxSide));
}

std::string jpegRepresentation(const Image& image, double quality) {
    const auto& bitmap = image.bitmap();
    if (!bitmap) return {};
    // NaN and infinities fall back to best quality, and other values are held to 0..1. lround(q *
    // 100) maps 0.1 to 10 and 0.85 to 85, and std::max raises 0 to libjpeg's lowest quality of 1.
    const double q = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
    EncodeState state;
    std::string bytes;
    if (encodeInto(state, *bitmap, std::max(1, static_cast<int>(std::lround(q * 100)))))
        bytes.assign(reinterpret_cast<const char*>(state.buffer), state.size);
    // Released on both paths. When nothing was ever allocated the pointer is still null and free
    // does nothing.
    std::free(state.buffer);
    return bytes;
}

}  // namespace platform
