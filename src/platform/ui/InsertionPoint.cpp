/*
 * Tracks an insertion point as a UTF-16 offset and finds the character that a backspace removes by
 * walking the characters from splitCharacters.
 */
#include "platform/ui/InsertionPoint.h"

#include <algorithm>

#include "platform/ui/TextField.h"

namespace platform {

std::size_t InsertionPoint::in(const std::string& text) const {
    const std::size_t end = utf16Count(text);
    // With no stored offset, the point is at the end of the text; a stored offset past the end is
    // clamped to it.
    return offset_ ? std::min(*offset_, end) : end;
}

std::optional<TextRange> InsertionPoint::deletionRange(const std::string& text) const {
    const std::size_t at = in(text);
    if (at == 0) return std::nullopt;
    std::size_t start = 0;
    for (const auto& character : splitCharacters(text)) {
        const std::size_t length = utf16Count(character);
        // The character that ends at (or straddles) the insertion point goes.
        if (start + length >= at) return TextRange{start, length};
        start += length;
    }
    return std::nullopt;
}

void InsertionPoint::changed(TextRange range, const std::string& replacement) {
    // After a replacement, the point sits just past the inserted text: replacing at 3 with "ab"
    // puts it at 5.
    offset_ = range.location + utf16Count(replacement);
}

std::size_t utf16OffsetOfCharacter(const std::string& text, std::size_t index) {
    // Sums the UTF-16 lengths of the first index characters, so an index past the end gives the
    // length of the whole text.
    std::size_t offset = 0;
    auto characters = splitCharacters(text);
    for (std::size_t i = 0; i < characters.size() && i < index; ++i)
        offset += utf16Count(characters[i]);
    return offset;
}

}  // namespace platform
