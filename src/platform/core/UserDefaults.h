#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The phone's user defaults: a small key/value store kept in memory and
// written to one JSON file (atomically) on synchronize().
class UserDefaults {
public:
    using Json = nlohmann::ordered_json;

    // The defaults of the current app home (Library/Preferences/defaults.json),
    // loaded on first use and again after reload().
    static UserDefaults& standard();
    // Re-reads the standard defaults from the current home (after Paths::setHome).
    static void reload();

    explicit UserDefaults(std::filesystem::path file);

    const Json* objectForKey(const std::string& key) const;
    // Text values; a number reads as its text; anything else is absent.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Absent reads as NO/0.
    bool boolForKey(const std::string& key) const;
    long long integerForKey(const std::string& key) const;
    // A dictionary value, or absent when the key holds something else.
    std::optional<Json> dictionaryForKey(const std::string& key) const;

    // The deepest value a default may hold: the file's own dictionary around
    // it makes one level more, and a file nested deeper than the client reads
    // from outside would be thrown away whole at the next launch.
    static const std::size_t kValueDepthLimit;
    // Stores `value` under `key` (null removes it). A value nested deeper
    // than kValueDepthLimit is refused: nothing changes and the answer is false.
    bool setObject(const std::string& key, Json value);
    void setString(const std::string& key, const std::string& value) { setObject(key, value); }
    void setBool(const std::string& key, bool value) { setObject(key, value); }
    void setInteger(const std::string& key, long long value) { setObject(key, value); }
    void removeObjectForKey(const std::string& key);

    // Writes the values to disk. Answers false when the file could not be written.
    bool synchronize();

    const Json& dictionaryRepresentation() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void load();

    std::filesystem::path file_;
    Json values_ = Json::object();
};

}  // namespace platform
