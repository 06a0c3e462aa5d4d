#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

// The deepest nesting of lists and dictionaries the client reads from outside
// its own code: store replies, the stored files, pushes, the payment apps'
// answers, the driver's values. Nothing the shop sends comes near it; a text
// nested deeper is what a damaged file or a hostile reply looks like, and
// the values made of it cost time and stack on every copy and write.
inline constexpr std::size_t kJsonDepthLimit = 512;

// Whether the lists and dictionaries of `text` nest deeper than `limit`: one
// pass that counts brackets outside strings, so any text is safe to ask
// about. Says nothing of whether the text is JSON at all.
bool nestsDeeperThan(std::string_view text, std::size_t limit);

// `text` parsed as JSON; a discarded value (is_discarded()) when it is not
// JSON or nests deeper than kJsonDepthLimit, so every reader treats a text
// too deep exactly as it treats one that is no JSON.
nlohmann::ordered_json parseJson(std::string_view text);

}  // namespace platform
