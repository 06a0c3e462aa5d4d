#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Color.h"

namespace platform {

// A stretch of a text counted in UTF-16 code units, as the phone counts
// string lengths and ranges.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// UTF-16 length of a UTF-8 text.
std::size_t utf16Count(const std::string& text);
// Byte offset in `text` of the UTF-16 offset `index` (clamped to the end).
std::size_t byteOffsetOfUtf16(const std::string& text, std::size_t index);

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    bool strikethrough = false;
    bool underline = false;
    double lineSpacing = 0;
    bool operator==(const TextAttributes&) const = default;
};

// A text with attributes on ranges of it (fonts, colours, strike-through),
// as the price labels use it. Later attributes on the same range win.
class AttributedString {
  public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
    };
    // A stretch of bytes with the attributes that hold on all of it.
    struct Segment {
        std::size_t byteStart = 0;
        std::size_t byteEnd = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const { return utf16Count(text_); }
    const std::vector<Run>& runs() const { return runs_; }

    void addAttributes(TextRange range, const TextAttributes& attributes);
    void addFont(TextRange range, const Font& font);
    void addColor(TextRange range, const Color& color);
    void addStrikethrough(TextRange range, bool strike = true);
    void append(const AttributedString& other);

    // The attributes at a UTF-16 index, all runs applied in order.
    TextAttributes attributesAt(std::size_t index) const;
    // The text cut into stretches of equal attributes.
    std::vector<Segment> segments() const;
    // The fonts of those stretches, for measuring.
    std::vector<FontRun> fontRuns(const Font& defaultFont) const;
    bool operator==(const AttributedString&) const;

  private:
    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace platform
