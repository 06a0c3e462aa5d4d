#include "foundation/AppSettings.h"

#include "platform/core/Paths.h"

AppSettings& AppSettings::shared() {
    static AppSettings settings;
    return settings;
}

bool AppSettings::load(const std::filesystem::path& file, std::string* error) {
    std::string text;
    if (!platform::Paths::readFile(file, text)) {
        if (error) *error = "the settings file cannot be read";
        return false;
    }
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = "the settings file is not a JSON object";
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

void AppSettings::reset(nlohmann::ordered_json values) {
    values_ = values.is_object() ? std::move(values) : nlohmann::ordered_json::object();
}

void AppSettings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::optional<std::string> AppSettings::string(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string AppSettings::string(const std::string& key, const std::string& fallback) const {
    return string(key).value_or(fallback);
}

std::string AppSettings::serverBaseURL() const {
    std::string url = string("ServerBaseURL").value_or(kDefaultServerBaseURL);
    if (url.empty()) url = kDefaultServerBaseURL;
    if (url.back() != '/') url += '/';
    return url;
}

std::string ServerBaseURL() { return AppSettings::shared().serverBaseURL(); }
