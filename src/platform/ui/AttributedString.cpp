/*
 * Keeps a UTF-8 text with attribute runs whose ranges count UTF-16 code units, and turns them into
 * byte ranges for drawing and measuring. Runs are only appended, so attributesAt folds every
 * covering run in order and later runs win field by field. segments cuts the text at every run
 * boundary, maps the cuts to bytes with byteOffsetOfUtf16 and joins neighbours with equal
 * attributes; fontRuns reads those segments.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace platform {

namespace {

// Bytes in the UTF-8 sequence starting with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    // Any lead byte that matches no pattern counts as a one-byte sequence, so every scan advances.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

void merge(TextAttributes& into, const TextAttributes& from) {
    // Only set fields overwrite, so a later run without a font keeps an earlier font. A false flag
    // never clears a true one, and a lineSpacing of 0 counts as unset.
    if (from.font) into.font = from.font;
    if (from.color) into.color = from.color;
    if (from.backgroundColor) into.backgroundColor = from.backgroundColor;
    if (from.strikethrough) into.strikethrough = true;
    if (from.underline) into.underline = true;
    if (from.lineSpacing != 0) into.lineSpacing = from.lineSpacing;
}

}  // namespace

std::size_t utf16Count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A four-byte sequence takes a surrogate pair, two units; every other sequence takes one.
        count += n == 4 ? 2 : 1;
        i += n;
    }
    return count;
}

std::size_t byteOffsetOfUtf16(const std::string& text, std::size_t index) {
    std::size_t units = 0, i = 0;
    while (i < text.size() && units < index) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        units += n == 4 ? 2 : 1;
        i += n;
    }
    // An index inside a surrogate pair rounds up to the end of that character: in "ab😀c" both 3
    // and 4 give byte 6. The clamp covers a sequence cut short at the end of the text.
    return std::min(i, text.size());
}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)) {
    // Default attributes add no run, so a plain string has none and equals AttributedString(text).
    if (!(attributes == TextAttributes{})) runs_.push_back(Run{TextRange{0, length()}, attributes});
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
    std::size_t len = length();
    // Ranges are clamped to the text: in a 5-unit text, location 3 with length 10 becomes length
    // 2; an empty result adds nothing.
    if (range.location >= len) return;
    range.length = std::min(range.length, len - range.location);
    if (range.length == 0) return;
    runs_.push_back(Run{range, attributes});
}

void AttributedString::addFont(TextRange range, const Font& font) {
    TextAttributes a;
    a.font = font;
    addAttributes(range, a);
}

void AttributedString::addColor(TextRange range, const Color& color) {
    TextAttributes a;
    a.color = color;
    addAttributes(range, a);
}

void AttributedString::addStrikethrough(TextRange range, bool strike) {
    TextAttributes a;
    a.strikethrough = strike;
    addAttributes(range, a);
}

void AttributedString::append(const AttributedString& other) {
    // The other string's runs are shifted by this text's UTF-16 length so they cover the same
    // characters.
    std::size_t offset = length();
    text_ += other.text_;
    for (const Run& run : other.runs_) {
        runs_.push_back(
            Run{TextRange{run.range.location + offset, run.range.length}, run.attributes});
    }
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    TextAttributes a;
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < run.range.end()) merge(a, run.attributes);
    }
    return a;
}

std::vector<AttributedString::Segment> AttributedString::segments() const {
    std::vector<Segment> out;
    if (text_.empty()) return out;
    // Cut points: every run boundary.
    std::vector<std::size_t> cuts{0, length()};
    for (const Run& run : runs_) {
        cuts.push_back(run.range.location);
        cuts.push_back(run.range.end());
    }
    // Example: "ab😀c" (5 units) with a run {1,3} gives cuts 0, 1, 4, 5, hence bytes [0,1), then
    // [1,6) with the run's attributes, then [6,7).
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i] >= length()) break;
        Segment seg{byteOffsetOfUtf16(text_, cuts[i]), byteOffsetOfUtf16(text_, cuts[i + 1]),
                    attributesAt(cuts[i])};
        // Two cuts inside one surrogate pair map to the same byte.
        if (seg.byteEnd <= seg.byteStart) continue;
        if (!out.empty() && out.back().attributes == seg.attributes &&
            out.back().byteEnd == seg.byteStart)
            out.back().byteEnd = seg.byteEnd;
        else
            out.push_back(seg);
    }
    return out;
}

std::vector<FontRun> AttributedString::fontRuns(const Font& defaultFont) const {
    std::vector<FontRun> out;
    for (const Segment& seg : segments()) {
        out.push_back(
            FontRun{seg.byteStart, seg.byteEnd, seg.attributes.font.value_or(defaultFont)});
    }
    return out;
}

bool AttributedString::operator==(const AttributedString& other) const {
    // Runs are compared in order, so equal attributes added in another order make the strings
    // unequal.
    if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (!(runs_[i].range == other.runs_[i].range) ||
            !(runs_[i].attributes == other.runs_[i].attributes))
            return false;
    }
    return true;
}

}  // namespace platform
