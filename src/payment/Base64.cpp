/*
 * Decodes base64 strictly in two passes. The first pass rejects bad characters and works out the
 * output size, and the second pass writes the bytes. decodeString runs decode once with no buffer
 * to learn the size, then again into a string of that size.
 */
#include "payment/Base64.h"

#include <algorithm>
#include <cstdint>

#include "payment/NSDataBase64Additions.h"

int Base64::decode(std::string_view source, unsigned char* out, std::size_t capacity, std::size_t& written) {
    written = 0;
    // First pass: check every character and count them.
    std::size_t count = 0, equals = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto c = static_cast<unsigned char>(source[i]);
        // A CR is skipped only when an LF follows it; a lone CR fails the check below as an
        // invalid character.
        if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') continue;
        if (c == '\n') continue;
        if (c == '=') {
            if (++equals > 2) return kInvalidCharacter;
        } else if (c > 127 || base64Value(c) < 0 || equals != 0) {
            return kInvalidCharacter;
        }
        ++count;
    }
    // Input with nothing to decode returns success with nothing written.
    if (count == 0) return 0;
    // The "=" characters are counted too: "TWE=" gives count 4 and needed (24 + 7) / 8 = 3,
    // although only two bytes are written later.
    const std::size_t needed = (count * 6 + 7) / 8;
    if (capacity < needed || !out) {
        written = needed;
        return kBufferTooSmall;
    }
    // Second pass: every group of four gives three bytes, less one per "=".
    std::uint32_t group = 0;
    int inGroup = 0, padding = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto c = static_cast<unsigned char>(source[i]);
        if (c == '\r' || c == '\n') continue;
        if (c == '=') ++padding;
        group = (group << 6) | static_cast<std::uint32_t>(c == '=' ? 0 : base64Value(c));
        if (++inGroup == 4) {
            // Characters left over after the last full group of four write no bytes.
            const int bytes = 3 - padding;
            if (bytes > 0) out[written++] = static_cast<unsigned char>(group >> 16);
            if (bytes > 1) out[written++] = static_cast<unsigned char>(group >> 8);
            if (bytes > 2) out[written++] = static_cast<unsigned char>(group);
            group = 0;
            inGroup = 0;
        }
    }
    return 0;
}

std::string Base64::decodeString(std::string_view string) {
    // Cuts the text at its first NUL; with none, find returns npos and the whole text is kept.
    const std::string_view text(string.data(), std::min(string.size(), string.find('\0')));
    std::size_t needed = 0;
    // Anything other than kBufferTooSmall here means invalid input or nothing to decode, and both
    // give an empty result.
    if (decode(text, nullptr, 0, needed) != kBufferTooSmall) return {};
    std::string data(needed, '\0');
    std::size_t written = 0;
    if (decode(text, reinterpret_cast<unsigned char*>(data.data()), data.size(), written) != 0) return {};
    // Trims the size to the bytes actually written, for example from 3 to 2 for "TWE=".
    data.resize(written);
    return data;
}
