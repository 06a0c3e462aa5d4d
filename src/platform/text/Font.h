#pragma once

#include <string>

namespace platform {

// A font as the screens ask for it: the system font at a size, its bold
// form, or a named face ("Heiti SC"). Every face is drawn and measured with
// the CJK font installed here; names only choose weight.
struct Font {
    std::string name;  // empty: the system font
    double size = 17;
    bool bold = false;

    static Font systemFont(double size) { return Font{"", size, false}; }
    static Font boldSystemFont(double size) { return Font{"", size, true}; }
    static Font named(std::string name, double size) { return Font{std::move(name), size, false}; }
    // Line height the phone would give this font (ascender + descender + leading).
    double lineHeight() const;
    bool operator==(const Font&) const = default;
};

}  // namespace platform
