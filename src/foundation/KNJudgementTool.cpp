/*
 * Implements the emptiness tests and label factories. The string checks trim blanks through
 * platform::isBlank. The list check and the sized-label factory pass straight through to
 * QV_CommonTool. The line-spaced label is built here with an AttributedString whose spacing covers
 * at most a screen-width-derived number of characters.
 */
#include "foundation/KNJudgementTool.h"

#include <algorithm>
#include <cmath>

#include "foundation/QV_CommonTool.h"
#include "platform/text/Font.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

bool KNJudgementTool::isEmptyString(std::string_view text) {
    return platform::isBlank(text);
}

bool KNJudgementTool::isEmptyString(const Json* value) {
    if (!value || value->is_null()) return true;
    if (value->is_string())
        return isEmptyString(std::string_view(value->get_ref<const Json::string_t&>()));
    // An empty list or object is empty; any other number or flag is not.
    if (value->is_array() || value->is_object()) return value->empty();
    return false;
}

bool KNJudgementTool::isEmptyArray(const Json* value) {
    return QV_CommonTool::isEmptyArray(value);
}

std::shared_ptr<platform::Label> KNJudgementTool::formatLabelWithFont(
    const platform::Font& font, const std::string& string, const platform::Color& textColor) {
    return QV_CommonTool::formatLabelWithFont(font, string, textColor);
}

std::shared_ptr<platform::Label> KNJudgementTool::formatLabelWithFont(
    const platform::Font& font, const std::string& attriString, double lineSpace,
    const platform::Color& textColor) {
    auto label = std::make_shared<platform::Label>();
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setBackgroundColor(platform::Color::clear());
    label->setTextColor(textColor);

    platform::AttributedString text(attriString);
    // With a 375-point screen, the limit is 355: a 400-character text gets spacing on its first
    // 355 characters, and a 100-character text gets it on all of them. A screen narrower than 20
    // gives 0.
    double limit = std::max(0.0, std::trunc(platform::Screen::main().width() - 20));
    std::size_t styled = std::min(text.length(), static_cast<std::size_t>(limit));
    platform::TextAttributes paragraph;
    paragraph.lineSpacing = lineSpace;
    // Only the line spacing is set; the font and colour come from the label.
    text.addAttributes(platform::TextRange{0, styled}, paragraph);
    label->setAttributedText(text);
    return label;
}
