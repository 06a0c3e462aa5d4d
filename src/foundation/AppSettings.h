#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The deployment's own values: the store server's address, the providers'
// ids, keys and secrets, the customer-service contact. They come from a JSON
// settings file (--config); the non-secret ones have defaults, the secrets
// have none. Settings are never logged.
//
// Every key the client reads is listed in knownKeys(), with what it is for;
// all values are text. The README's settings table and
// samples/settings.example.json list the same keys (a test compares them).
class AppSettings {
public:
    static constexpr const char* kDefaultServerBaseURL = "http://127.0.0.1:8080/";

    struct Key {
        const char* name;
        const char* purpose;
        bool secret;  // a key or secret of a provider: no default, empty in the example file
    };
    static const std::vector<Key>& knownKeys();

    static AppSettings& shared();

    // Reads a settings file. Answers false (and keeps the previous values)
    // when the file cannot be read, is not a JSON object or gives a known key
    // a value that is not text; `error` says why (naming the key) without
    // quoting the file's content.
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
