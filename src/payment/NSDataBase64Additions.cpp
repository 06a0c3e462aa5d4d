/*
 * Converts between bytes and standard base64 text. The decoder gathers four alphabet values per
 * group into three bytes, skips other characters and stops at the first "=" after flushing the
 * partial group. The encoder packs three bytes into a 24-bit number and emits four characters,
 * padding with "=" and optionally breaking lines.
 */
#include "payment/NSDataBase64Additions.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Example: "TWFu" gives the values 19, 22, 5, 46, which the shifts below turn into the bytes 'M',
// 'a', 'n'. A trailing group of fewer than four values with no "=" after it adds no bytes.
std::string initWithBase64EncodedString(std::string_view string) {
    std::string data;
    unsigned char group[4] = {};
    int inGroup = 0;
    for (unsigned char c : string) {
        if (c == '=') {
            // The last, partial group: one or two values give a byte, three give two.
            if (inGroup == 1 || inGroup == 2) {
                data += static_cast<char>((group[0] << 2) | (group[1] >> 4));
            } else if (inGroup == 3) {
                data += static_cast<char>((group[0] << 2) | (group[1] >> 4));
                data += static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2));
            }
            return data;
        }
        const int value = base64Value(c);
        if (value < 0) continue;
        group[inGroup++] = static_cast<unsigned char>(value);
        if (inGroup == 4) {
            data += static_cast<char>((group[0] << 2) | (group[1] >> 4));
            data += static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2));
            data += static_cast<char>(((group[2] & 0x03) << 6) | group[3]);
            inGroup = 0;
            // Clearing group[1] makes a later partial group with only one value read 0 there, not
            // the previous group's value.
            group[1] = group[2] = 0;
        }
    }
    return data;
}

std::string dataWithBase64EncodedString(std::string_view string) { return initWithBase64EncodedString(string); }

std::string base64EncodingWithLineLength(std::string_view data, unsigned lineLength) {
    std::string text;
    unsigned line = 0;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        // Example: "Ma" gives n = 2 and group 0x4D6100, whose 6-bit pieces 19, 22, 4 become "TWE",
        // followed by one "=".
        std::uint32_t group = static_cast<unsigned char>(data[i]) << 16;
        if (n > 1) group |= static_cast<unsigned char>(data[i + 1]) << 8;
        if (n > 2) group |= static_cast<unsigned char>(data[i + 2]);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += n > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += n > 2 ? kAlphabet[group & 0x3F] : '=';
        line += 4;
        if (lineLength > 0 && line >= lineLength) {
            text += '\n';
            line = 0;
        }
    }
    return text;
}

std::string base64Encoding(std::string_view data) { return base64EncodingWithLineLength(data, 0); }
