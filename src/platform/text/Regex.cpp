/*
 * Compiles the pattern anew on every call and asks ICU whether it matches the entire text.
 */
#include "platform/text/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace platform {

bool matchesWhole(std::string_view pattern, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size()))), 0,
        parseError, status));
    // A pattern that does not compile answers false rather than reporting the parse error.
    if (U_FAILURE(status) || !compiled) return false;
    // The matcher keeps a reference to its input, so the text must outlive it.
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status) || !matcher) return false;
    // matches() must cover the whole input, unlike find(): pattern "ab" against "abc" answers
    // false.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

}  // namespace platform
