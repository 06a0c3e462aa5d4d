#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace platform {
class AlertViewDelegate;
class Image;
class Label;
struct Color;
struct Font;
}  // namespace platform

// The emptiness tests with which every reply handler guards its reads, the
// check of form input against a pattern, and small label and image factories.
// A missing value is nullptr.
class QV_CommonTool {
  public:
    QV_CommonTool() = delete;

    // YES for nil, the null value, "(null)", "<null>", the empty text and a
    // text of white space and line ends only. A number or flag is a present
    // value (NO); a list or dictionary is empty when it has no entries.
    static bool isEmpty(const Json* value);
    static bool isEmpty(const Json& value) { return isEmpty(&value); }
    static bool isEmpty(std::string_view text);
    static bool isEmpty(const std::string& text) { return isEmpty(std::string_view(text)); }
    static bool isEmpty(const char* text) { return !text || isEmpty(std::string_view(text)); }
    static bool isEmpty(const std::optional<std::string>& text) { return !text || isEmpty(*text); }
    static bool isEmpty(std::nullptr_t) { return true; }

    // The "%@" text of an id or serial the reply gives as a text or number
    // that isEmpty does not call empty; nullopt for anything else (missing,
    // null, "", blanks, "(null)", a list, a flag).
    static std::optional<std::string> presentText(const Json* value);

    // YES unless the value is a list or dictionary with entries: nil, null,
    // an empty collection, and values that hold no entries at all (a text or
    // number where the server should have sent a list) count as empty, so a
    // screen never walks them as rows.
    static bool isEmptyArray(const Json* value);
    static bool isEmptyArray(const Json& value) { return isEmptyArray(&value); }
    static bool isEmptyDictionary(const Json* value);
    static bool isEmptyDictionary(const Json& value) { return isEmptyDictionary(&value); }

    // Whether the WHOLE value matches the pattern; a pattern that does not
    // compile matches nothing. The log-in and password forms pass
    // "(^[A-Za-z0-9]{6,20}$)".
    static bool isValidate(std::string_view pattern, std::string_view value);

    // isValidate; when the value does not match, also shows the alert "提示"
    // with the warning and "确定", its delegate `delegate`, and attaches the
    // alert to `delegate` under `alertKey` (AssociatedObjects) so that the
    // delegate can find it. Answers the match.
    static bool isValidateWithPredicate(
        std::string_view pattern, std::string_view value, const std::string& warningMessage,
        const std::shared_ptr<platform::AlertViewDelegate>& delegate, const std::string& alertKey);

    // Sets `value` under `key`; nil removes the key. `dict` must be a
    // dictionary (a null value becomes one); anything else is left alone.
    static void setObject(const Json* value, std::string_view key, Json& dict);

    // A label on a clear background with the font, colour and text, sized to
    // fit its text.
    static std::shared_ptr<platform::Label> formatLabelWithFont(const platform::Font& font,
                                                                const std::string& textString,
                                                                const platform::Color& textColor);

    // A 1 x 1-pt picture of one colour (the forms' button backgrounds).
    static platform::Image imageWithColor(const platform::Color& color);

    // Always the empty text.
    static std::string sortByKeyMD5(const Json* value);
};
