#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"

namespace platform {

// Where typing goes in an input's text, counted in UTF-16 units as the
// delegates count ranges. Unset, it follows the end of the text: a field
// that gains the focus or whose text is set from code types at the end.
class InsertionPoint {
  public:
    // The offset in `text`, never past its end.
    std::size_t in(const std::string& text) const;
    void moveTo(std::size_t offset) { offset_ = offset; }
    void moveToEnd() { offset_.reset(); }

    // The range a typed character replaces: empty, at the insertion point.
    TextRange typingRange(const std::string& text) const { return TextRange{in(text), 0}; }
    // The character before the insertion point (the delete key's range);
    // nullopt at the start of the text.
    std::optional<TextRange> deletionRange(const std::string& text) const;
    // After an allowed change: just past what was put in.
    void changed(TextRange range, const std::string& replacement);

  private:
    std::optional<std::size_t> offset_;
};

// The UTF-16 offset of character `index` (a code point) of `text`, clamped to its end.
std::size_t utf16OffsetOfCharacter(const std::string& text, std::size_t index);

}  // namespace platform
