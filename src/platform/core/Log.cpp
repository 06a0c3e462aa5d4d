/*
 * Builds each console line from the "[hlbb] " prefix, a level tag and the message, then hands it
 * to the sink set by setSink or, when that sink is empty, prints it with a newline to standard
 * error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {
// A function-local static, so the sink exists before any first use.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

void write(std::string_view level, std::string_view message) {
    std::string line;
    line.reserve(level.size() + message.size() + 8);
    line.append("[hlbb] ").append(level).append(message);
    if (auto& s = sink()) {
        s(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Log::info(std::string_view message) { write("", message); }
void Log::error(std::string_view message) { write("error: ", message); }
void Log::setSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace platform
