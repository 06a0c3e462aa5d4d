#pragma once

#include <string>

namespace platform {

// A font as the screens ask for it: the system font at a size, its bold
// form, or a named face ("Heiti SC", "Helvetica-Bold"). Every face is drawn
// and measured with the CJK font installed here; a name only chooses the
// weight (a name containing "Bold" is bold).
struct Font {
    std::string name;  // empty: the system font
    double size = 17;
    bool bold = false;

    static Font systemFont(double size) { return Font{"", size, false}; }
    static Font boldSystemFont(double size) { return Font{"", size, true}; }
    static Font named(std::string name, double size) { return Font{std::move(name), size, false}; }

    // Whether the face is drawn bold (the flag, or a bold face name).
    bool isBold() const;
    // The installed family every face is drawn with.
    static const char* family();
    // Line height of one line of text in this font, in points (unrounded).
    double lineHeight() const;
    bool operator==(const Font&) const = default;
};

}  // namespace platform
