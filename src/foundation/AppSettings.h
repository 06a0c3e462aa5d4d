#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The deployment's own values: the store server's address, the providers'
// ids, keys and secrets, the customer-service contact. They come from a JSON
// settings file (--config); the non-secret ones have defaults, the secrets
// have none. Settings are never logged.
//
// Keys (all text):
//   "ServerBaseURL"        the store server, ending in "/" (default below)
//   other keys are read by the areas that need them through string().
class AppSettings {
public:
    static constexpr const char* kDefaultServerBaseURL = "http://127.0.0.1:8080/";

    static AppSettings& shared();

    // Reads a settings file. Answers false (and keeps the previous values)
    // when the file cannot be read or is not a JSON object; `error` says why
    // without quoting the file's content.
    bool load(const std::filesystem::path& file, std::string* error = nullptr);
    // Replaces every value (tests, and the command line's --server).
    void reset(nlohmann::ordered_json values = nlohmann::ordered_json::object());
    void set(const std::string& key, const std::string& value);

    // The text under `key`, or nullopt when it is missing or not text.
    std::optional<std::string> string(const std::string& key) const;
    std::string string(const std::string& key, const std::string& fallback) const;

    // Always ends in "/".
    std::string serverBaseURL() const;

private:
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

// The store server's base address; every request and web-page address is it
// followed by a path.
std::string ServerBaseURL();
