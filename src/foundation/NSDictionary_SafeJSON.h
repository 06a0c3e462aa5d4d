#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

// Typed getters on a reply dictionary: a value of the wrong kind reads as
// missing (or 0 for numbers), never as something a screen could misuse.
class NSDictionary_SafeJSON {
  public:
    NSDictionary_SafeJSON() = delete;

    // The value when it is a text, else nil.
    static std::optional<std::string> stringForKey(const Json& dict, std::string_view key);
    // The value when it is a list (a dictionary), else nullptr.
    static const Json* arrayForKey(const Json& dict, std::string_view key);
    static const Json* dictionaryForKey(const Json& dict, std::string_view key);
    // The number value when the value is a number, flag or text, else 0.
    static long long integerForKey(const Json& dict, std::string_view key);
    static float floatForKey(const Json& dict, std::string_view key);
    static double doubleForKey(const Json& dict, std::string_view key);
};
