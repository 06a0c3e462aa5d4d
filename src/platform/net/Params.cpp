/*
 * Keeps an ordered list of key-value pairs with unique keys and turns it into form or query text.
 * set replaces a value in place, keeping the key's first position, or appends a new key, and an
 * empty optional removes the key. encoded joins key=value pairs with '&' and percent-encodes both
 * sides.
 */
#include "platform/net/Params.h"

#include <algorithm>

namespace platform {

Params::Params(std::initializer_list<Item> items) {
    // A key repeated in the list keeps its first position and its last value.
    for (const auto& [key, value] : items) set(key, value);
}

void Params::set(const std::string& key, std::string value) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const Item& item) { return item.first == key; });
    if (it != items_.end()) {
        it->second = std::move(value);
    } else {
        items_.emplace_back(key, std::move(value));
    }
}

void Params::set(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        set(key, *value);
    } else {
        remove(key);
    }
}

void Params::remove(const std::string& key) {
    std::erase_if(items_, [&](const Item& item) { return item.first == key; });
}

// The pointer refers into the list; a later set of a new key, or a remove, may invalidate it.
const std::string* Params::find(const std::string& key) const {
    for (const auto& item : items_) {
        if (item.first == key) return &item.second;
    }
    return nullptr;
}

std::string Params::encoded() const {
    std::string out;
    for (const auto& [key, value] : items_) {
        if (!out.empty()) out += '&';
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string Params::percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        // Only unreserved characters pass; every other byte, each byte of UTF-8 included, becomes
        // %XX in upper-case hex: a space (0x20) gives "%20", and "é" gives "%C3%A9".
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace platform
