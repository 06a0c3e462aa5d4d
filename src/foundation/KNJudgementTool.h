#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace platform {
class Label;
struct Color;
struct Font;
}  // namespace platform

// Emptiness tests for texts and lists, and two label factories.
class KNJudgementTool {
  public:
    KNJudgementTool() = delete;

    // YES for nil and the null value; a text is empty when nothing remains
    // after trimming white space and line ends. Unlike QV_CommonTool::isEmpty
    // the texts "(null)" and "<null>" are not empty. A number or flag is a
    // present value (NO); a collection is empty when it has no entries.
    static bool isEmptyString(const Json* value);
    static bool isEmptyString(const Json& value) { return isEmptyString(&value); }
    static bool isEmptyString(std::string_view text);
    static bool isEmptyString(const std::string& text) {
        return isEmptyString(std::string_view(text));
    }
    static bool isEmptyString(const char* text) {
        return !text || isEmptyString(std::string_view(text));
    }
    static bool isEmptyString(const std::optional<std::string>& text) {
        return !text || isEmptyString(*text);
    }
    static bool isEmptyString(std::nullptr_t) { return true; }

    // YES for nil, null and a collection without entries; a value that is no
    // collection has no entries either.
    static bool isEmptyArray(const Json* value);
    static bool isEmptyArray(const Json& value) { return isEmptyArray(&value); }

    // A label on a clear background with the font, colour and text, sized to
    // fit its text.
    static std::shared_ptr<platform::Label> formatLabelWithFont(const platform::Font& font,
                                                                const std::string& string,
                                                                const platform::Color& textColor);

    // A label of as many lines as the text needs, on a clear background, whose
    // text carries the line spacing over its first L characters: the whole
    // text while it is shorter than the screen width less 20, else that many
    // characters. Not sized: the caller gives it its frame.
    static std::shared_ptr<platform::Label> formatLabelWithFont(const platform::Font& font,
                                                                const std::string& attriString,
                                                                double lineSpace,
                                                                const platform::Color& textColor);
};
