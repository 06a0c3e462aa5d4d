#pragma once

#include <string>
#include <string_view>

// The provider kit's strict base64 decoder.
class Base64 {
public:
    // The bytes of the text (up to its first NUL); empty when it holds an
    // invalid character or nothing to decode. Line breaks (LF, CR LF) are
    // skipped; at most two "=" end it.
    static std::string decodeString(std::string_view string);

    static constexpr int kBufferTooSmall = -16;
    static constexpr int kInvalidCharacter = -18;
    // The decoder: 0 with the bytes written to `out` (at most `capacity`),
    // kBufferTooSmall with the size it needs in `written`, or
    // kInvalidCharacter.
    static int decode(std::string_view source, unsigned char* out, std::size_t capacity, std::size_t& written);
};
