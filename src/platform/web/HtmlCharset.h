#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The character encoding a page is read in, found as a browser finds it: a
// byte order mark, else the charset its Content-Type names, else a meta
// element near its start; else UTF-8. `name` is the encoding's name on the
// web ("UTF-8", "GBK", "Big5", ...); `skip` is the length of the byte order
// mark the page starts with, which is no text.
struct PageEncoding {
    std::string_view name = "UTF-8";
    std::size_t skip = 0;
    bool isUtf8() const { return name == "UTF-8"; }
};

PageEncoding pageEncoding(std::string_view page, std::string_view contentType);

// The encoding a label names on the web ("gb2312" is GBK, "latin1" is
// windows-1252), or "" for a label that names none this reader knows.
std::string_view encodingForLabel(std::string_view label);

// `bytes` of a page in `encoding` (not UTF-8) as UTF-8: what cannot be read
// as a character of it reads as U+FFFD. Where `bytes` are not the `whole`
// page but its start, a character they end inside is left out.
std::string decodedPage(std::string_view bytes, std::string_view encoding, bool whole);

}  // namespace platform
