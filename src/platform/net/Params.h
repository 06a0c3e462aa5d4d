#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Request fields in the order the caller set them. Setting a key again
// replaces its value in place, as a dictionary would.
class Params {
public:
    using Item = std::pair<std::string, std::string>;

    Params() = default;
    Params(std::initializer_list<Item> items);

    void set(const std::string& key, std::string value);
    // A missing value leaves the key out (and removes an earlier value).
    void set(const std::string& key, const std::optional<std::string>& value);
    void set(const std::string& key, const char* value) { set(key, std::string(value)); }
    void remove(const std::string& key);
    const std::string* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

    // "a=1&b=%E4%B8%AD": every key and value percent-encoded (RFC 3986 unreserved kept).
    std::string encoded() const;
    static std::string percentEncode(const std::string& text);

private:
    std::vector<Item> items_;
};

}  // namespace platform
