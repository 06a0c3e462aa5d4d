#pragma once

#include <string_view>

namespace platform {

// The phone's "SELF MATCHES %@" predicate: whether the WHOLE of `text` (UTF-8)
// matches the ICU regular expression `pattern` (UTF-8, so ranges such as
// "[一-龥]" work). A pattern that does not compile answers false.
bool matchesWhole(std::string_view pattern, std::string_view text);

}  // namespace platform
