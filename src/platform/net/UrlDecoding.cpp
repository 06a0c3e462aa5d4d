/*
 * Decodes percent-encoded text and form fields. percentDecode is lenient: it turns each
 * well-formed %XX into its byte and copies anything else as it stands. removingPercentEncoding is
 * strict: it first rejects any '%' not followed by two hex digits, then rejects a result that
 * isValidUTF8 refuses. parseFormFields splits on '&' and '=' and decodes each name and value with
 * percentDecode.
 */
#include "platform/net/UrlDecoding.h"

#include <cstdint>

namespace platform {

namespace {

// Value of one hex digit in either case, or -1 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A '%' needs two more characters after it; "%4" at the end, or "%zz", is copied as plain
        // text.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%E4" gives 14*16+4 = 228, the byte 0xE4.
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

std::optional<std::string> removingPercentEncoding(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // For example, "100%" or "%G1" makes the whole decode fail rather than pass the '%'
        // through.
        if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0) return std::nullopt;
        i += 2;
    }
    std::string out = percentDecode(text);
    if (!isValidUTF8(out)) return std::nullopt;
    return out;
}

bool isValidUTF8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // Every continuation byte must lie inside the text, so a lead byte too close to the end
        // fails.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        static const std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // For example, C0 80 decodes to 0, which is under the least value of 0x80 for one extra
        // byte, so it is refused.
        if (code < kLeast[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> parseFormFields(std::string_view text,
                                                                 bool plusIsSpace) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view field = text.substr(0, amp);
        // Empty fields from "&&" or a trailing '&' are skipped; a field without '=' gets an empty
        // value.
        if (!field.empty()) {
            const std::size_t eq = field.find('=');
            std::string name = percentDecode(field.substr(0, eq), plusIsSpace);
            std::string value = eq == std::string_view::npos
                                    ? std::string()
                                    : percentDecode(field.substr(eq + 1), plusIsSpace);
            fields.emplace_back(std::move(name), std::move(value));
        }
        if (amp == std::string_view::npos) break;
        text = text.substr(amp + 1);
    }
    return fields;
}

}  // namespace platform
