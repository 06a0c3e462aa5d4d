#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

// What one round of the kill test's writer puts in the records, so that the
// test can tell a whole record of a round from a mix of two.
namespace storedrounds {

// Round n's values differ in length as well as content, so a file made of
// two rounds cannot pass for either.
inline std::string padding(long long n) {
    return std::string(static_cast<std::size_t>(n % 509) + 1, static_cast<char>('a' + n % 26));
}

inline nlohmann::ordered_json infoOf(long long n) { return {{"n", n}, {"pad", padding(n)}}; }

}  // namespace storedrounds
