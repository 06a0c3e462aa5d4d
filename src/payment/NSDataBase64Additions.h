#pragma once

#include <string>
#include <string_view>

// Base64 for byte data, as the provider's kit adds it to the platform's data
// class. Bytes are held in std::string.

// The bytes of a base64 text, read leniently: characters outside the
// alphabet (blanks, line breaks) are skipped; the first "=" ends the text.
std::string initWithBase64EncodedString(std::string_view string);
std::string dataWithBase64EncodedString(std::string_view string);

// Standard base64 with "=" padding; with a line length above 0, a line
// break follows every group of four characters that brings its line to that
// length or more.
std::string base64EncodingWithLineLength(std::string_view data, unsigned lineLength);
std::string base64Encoding(std::string_view data);

// The value (0–63) of a character of the standard base64 alphabet, -1 for any other.
int base64Value(unsigned char c);
