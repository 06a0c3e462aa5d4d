#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The console. Never give it settings, keys or member ids.
class Log {
public:
    static void info(std::string_view message);
    static void error(std::string_view message);
    // Tests capture the console; an empty sink restores standard error.
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace platform
