#pragma once

#include <optional>
#include <string>

// A points-log line as a record of two texts. The points screens keep the
// server's entries as they come, so nothing fills it.
class KHIntergral {
public:
    std::optional<std::string> textLabel;
    std::optional<std::string> timeLabel;
};
