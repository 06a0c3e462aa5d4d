/*
 * Takes a command's argument text apart from left to right with a single cursor, pos_. word() and
 * the number readers move it past one word, while raw(), rest() and json() move it to the end. A
 * word that starts with a quote is read as a JSON string, so JSON escapes work inside it.
 * splitCommandLine cuts a line at its first blank into the command's name and its arguments.
 */
#include "platform/console/CommandArgs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The end of the quoted text starting at `open` (one past the closing quote), or npos.
std::size_t closingQuote(const std::string& text, std::size_t open) {
    // A backslash skips the character after it, so an escaped quote does not end the text.
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string::npos;
}

std::optional<std::string> unquote(const std::string& quoted) {
    auto parsed = nlohmann::json::parse(quoted, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_string()) return std::nullopt;
    return parsed.get<std::string>();
}

}  // namespace

bool CommandArgs::empty() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
        if (!isBlank(text_[i])) return false;
    }
    return true;
}

std::optional<std::string> CommandArgs::word() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    if (text_[pos_] == '"') {
        std::size_t end = closingQuote(text_, pos_);
        // An unclosed quote, or quoted text that is not a valid JSON string, answers nullopt and
        // leaves the cursor on the quote, so raw() still sees it.
        if (end == std::string::npos) return std::nullopt;
        auto value = unquote(text_.substr(pos_, end - pos_));
        if (value) pos_ = end;
        return value;
    }
    std::size_t begin = pos_;
    while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
    return text_.substr(begin, pos_ - begin);
}

std::optional<long> CommandArgs::integer() {
    auto w = word();
    // The whole word must be a number: strtol stops at x in "12x" and the word is refused. errno
    // catches values out of range for long.
    if (!w || w->empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(w->c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

std::optional<double> CommandArgs::number() {
    auto w = word();
    if (!w || w->empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(w->c_str(), &end);
    // strtod accepts "inf" and "nan", but the finite check refuses them.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string CommandArgs::raw() {
    std::string left = trimmed(pos_ < text_.size() ? text_.substr(pos_) : std::string());
    pos_ = text_.size();
    return left;
}

std::optional<nlohmann::ordered_json> CommandArgs::json() {
    auto value = parseJson(raw());
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string CommandArgs::rest() {
    std::string left = raw();
    // The remainder is unquoted only when it is one quoted text whose closing quote is its last
    // character; "\"a\" b" stays as written.
    if (left.size() >= 2 && left.front() == '"' && closingQuote(left, 0) == left.size()) {
        if (auto value = unquote(left)) return *value;
    }
    return left;
}

CommandLine splitCommandLine(const std::string& line) {
    std::string text = trimmed(line);
    if (text.empty() || text.front() == '#') return {};
    std::size_t blank = 0;
    while (blank < text.size() && !isBlank(text[blank])) ++blank;
    // Only the one blank after the name is dropped, and the args keep any further blanks for
    // CommandArgs to skip: "tap  OK" gives name "tap" and args " OK".
    return CommandLine{text.substr(0, blank), blank < text.size() ? text.substr(blank + 1) : ""};
}

}  // namespace platform
