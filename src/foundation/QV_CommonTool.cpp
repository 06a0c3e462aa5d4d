/*
 * Emptiness tests for texts and JSON reply values, a whole-value pattern check of form input that
 * can raise an alert, and small label and image builders. The JSON tests for texts come down to
 * the text test, which catches "(null)" and "<null>" before the platform blank check.
 */
#include "foundation/QV_CommonTool.h"

#include "foundation/AssociatedObjects.h"
#include "platform/text/Font.h"
#include "platform/text/Regex.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

bool QV_CommonTool::isEmpty(std::string_view text) {
    // The texts a missing or null value turns into when formatted with "%@".
    if (text == "(null)" || text == "<null>") return true;
    // Any other text is empty only when platform::isBlank calls it so, as with "  \n".
    return platform::isBlank(text);
}

bool QV_CommonTool::isEmpty(const Json* value) {
    // A null pointer and a JSON null count alike, so callers need not tell a missing key from an
    // explicit null.
    if (!value || value->is_null()) return true;
    if (value->is_string())
        return isEmpty(std::string_view(value->get_ref<const Json::string_t&>()));
    // Numbers and booleans fall through to false: 0 and false are present values.
    if (value->is_array() || value->is_object()) return value->empty();
    return false;
}

std::optional<std::string> QV_CommonTool::presentText(const Json* value) {
    // Only texts and numbers pass, so the number 0 yields "0" while "", "(null)" and any list give
    // nullopt.
    if (!value || !(value->is_string() || value->is_number()) || isEmpty(value)) return std::nullopt;
    return textOf(*value);
}

bool QV_CommonTool::isEmptyArray(const Json* value) {
    if (!value) return true;
    if (value->is_array() || value->is_object()) return value->empty();
    // A text or number holds no entries, so it counts as empty here although isEmpty calls it
    // present.
    return true;
}

bool QV_CommonTool::isEmptyDictionary(const Json* value) {
    // Shares the list test, so a non-empty list also passes as a non-empty dictionary.
    return isEmptyArray(value);
}

bool QV_CommonTool::isValidate(std::string_view pattern, std::string_view value) {
    return platform::matchesWhole(pattern, value);
}

bool QV_CommonTool::isValidateWithPredicate(
    std::string_view pattern, std::string_view value, const std::string& warningMessage,
    const std::shared_ptr<platform::AlertViewDelegate>& delegate, const std::string& alertKey) {
    bool matches = isValidate(pattern, value);
    if (!matches) {
        auto alert = std::make_shared<platform::AlertView>("提示", warningMessage, delegate,
                                                           std::string("确定"));
        // The alert is stored on the delegate under alertKey before it is shown.
        AssociatedObjects::set(delegate, alertKey, alert);
        alert->show();
    }
    return matches;
}

void QV_CommonTool::setObject(const Json* value, std::string_view key, Json& dict) {
    if (dict.is_null()) dict = Json::object();
    // A text, number or list in dict stays as it is and nothing is written.
    if (!dict.is_object()) return;
    if (!value) {
        dict.erase(std::string(key));
        return;
    }
    dict[std::string(key)] = *value;
}

std::shared_ptr<platform::Label> QV_CommonTool::formatLabelWithFont(
    const platform::Font& font, const std::string& textString, const platform::Color& textColor) {
    auto label = std::make_shared<platform::Label>();
    label->setBackgroundColor(platform::Color::clear());
    label->setFont(font);
    label->setTextColor(textColor);
    label->setText(textString);
    label->sizeToFit();
    return label;
}

platform::Image QV_CommonTool::imageWithColor(const platform::Color& color) {
    return platform::Image::withColor(color, platform::Size{1, 1});
}

std::string QV_CommonTool::sortByKeyMD5(const Json*) {
    return {};
}
