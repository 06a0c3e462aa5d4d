#include "foundation/QV_CommonTool.h"

#include "platform/text/Regex.h"
#include "platform/text/UnicodeText.h"

bool QV_CommonTool::isEmpty(std::string_view text) {
    // The texts a missing or null value turns into when formatted with "%@".
    if (text == "(null)" || text == "<null>") return true;
    return platform::isBlank(text);
}

bool QV_CommonTool::isEmpty(const Json* value) {
    if (!value || value->is_null()) return true;
    if (value->is_string())
        return isEmpty(std::string_view(value->get_ref<const Json::string_t&>()));
    if (value->is_array() || value->is_object()) return value->empty();
    return false;
}

bool QV_CommonTool::isEmptyArray(const Json* value) {
    if (!value) return true;
    if (value->is_array() || value->is_object()) return value->empty();
    return true;
}

bool QV_CommonTool::isEmptyDictionary(const Json* value) {
    return isEmptyArray(value);
}

bool QV_CommonTool::isValidate(std::string_view pattern, std::string_view value) {
    return platform::matchesWhole(pattern, value);
}

void QV_CommonTool::setObject(const Json* value, std::string_view key, Json& dict) {
    if (dict.is_null()) dict = Json::object();
    if (!dict.is_object()) return;
    if (!value) {
        dict.erase(std::string(key));
        return;
    }
    dict[std::string(key)] = *value;
}

std::string QV_CommonTool::sortByKeyMD5(const Json*) {
    return {};
}
