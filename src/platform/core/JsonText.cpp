/*
 * Parses JSON without exceptions, first refusing text whose brackets nest deeper than
 * kJsonDepthLimit. nestsDeeperThan scans the characters once and tracks whether it is inside a
 * string, so brackets in strings are not counted. parseJson runs that check before nlohmann's
 * parser.
 */
#include "platform/core/JsonText.h"

namespace platform {

bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character never ends the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 1, [[1]] reaches depth 2 at its second bracket and returns true, while
            // [1],[2] never passes 1.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

nlohmann::ordered_json parseJson(std::string_view text) {
    using Json = nlohmann::ordered_json;
    if (nestsDeeperThan(text, kJsonDepthLimit)) return Json(Json::value_t::discarded);
    // With exceptions off, malformed text also yields a discarded value, the same as text that
    // nests too deep.
    return Json::parse(text, nullptr, false);
}

}  // namespace platform
