#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// What follows a command's name on its line, taken apart as the command
// needs it: words split at blanks, or a "quoted text" (JSON escapes) when a
// word has blanks in it; or the whole remainder at once.
class CommandArgs {
  public:
    explicit CommandArgs(std::string text) : text_(std::move(text)) {}

    // Nothing but blanks left.
    bool empty() const;
    // The next word, or nullopt when none is left or a quote is not closed.
    std::optional<std::string> word();
    // The next word as a whole number / a finite number.
    std::optional<long> integer();
    std::optional<double> number();
    // Everything left with outer blanks trimmed; one quoted text is unquoted.
    std::string rest();
    // Everything left with outer blanks trimmed, quotes kept (JSON values).
    std::string raw();
    // Everything left as one JSON value; nullopt when nothing is left or it is not JSON.
    std::optional<nlohmann::ordered_json> json();

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

// The command name and what follows it; an empty name for a blank or "#" line.
struct CommandLine {
    std::string name;
    std::string args;
};
CommandLine splitCommandLine(const std::string& line);

}  // namespace platform
