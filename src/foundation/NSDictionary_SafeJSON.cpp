/*
 * Typed lookups in a JSON object. Each one finds the key through valueAt, then either checks the
 * kind (string, array, object) or hands the possibly null value to the number converters.
 */
#include "foundation/NSDictionary_SafeJSON.h"

std::optional<std::string> NSDictionary_SafeJSON::stringForKey(const Json& dict,
                                                               std::string_view key) {
    const Json* value = valueAt(dict, key);
    // A missing key and a non-string value both give nullopt.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

const Json* NSDictionary_SafeJSON::arrayForKey(const Json& dict, std::string_view key) {
    const Json* value = valueAt(dict, key);
    // The returned pointer points into dict, so it is only good while dict lives unchanged.
    return value && value->is_array() ? value : nullptr;
}

const Json* NSDictionary_SafeJSON::dictionaryForKey(const Json& dict, std::string_view key) {
    const Json* value = valueAt(dict, key);
    return value && value->is_object() ? value : nullptr;
}

long long NSDictionary_SafeJSON::integerForKey(const Json& dict, std::string_view key) {
    return integerValue(valueAt(dict, key));
}

float NSDictionary_SafeJSON::floatForKey(const Json& dict, std::string_view key) {
    return floatValue(valueAt(dict, key));
}

double NSDictionary_SafeJSON::doubleForKey(const Json& dict, std::string_view key) {
    return doubleValue(valueAt(dict, key));
}
