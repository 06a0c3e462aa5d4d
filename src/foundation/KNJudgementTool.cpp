#include "foundation/KNJudgementTool.h"

#include "foundation/QV_CommonTool.h"
#include "platform/text/UnicodeText.h"

bool KNJudgementTool::isEmptyString(std::string_view text) {
    return platform::isBlank(text);
}

bool KNJudgementTool::isEmptyString(const Json* value) {
    if (!value || value->is_null()) return true;
    if (value->is_string())
        return isEmptyString(std::string_view(value->get_ref<const Json::string_t&>()));
    if (value->is_array() || value->is_object()) return value->empty();
    return false;
}

bool KNJudgementTool::isEmptyArray(const Json* value) {
    return QV_CommonTool::isEmptyArray(value);
}
