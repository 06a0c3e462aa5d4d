/*
 * Keeps one JSON object of defaults in memory, filled from its file at construction and written
 * back only by synchronize(); until then every set or remove changes memory alone. The readers
 * convert between kinds in fixed ways, so a getter need not match the stored kind. The shared
 * instance lives in a function-local pointer that standard() fills lazily and reload() replaces.
 */
#include "platform/core/UserDefaults.h"

#include <memory>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

namespace {
std::unique_ptr<UserDefaults>& standardRef() {
    static std::unique_ptr<UserDefaults> d;
    return d;
}
}  // namespace

UserDefaults& UserDefaults::standard() {
    auto& d = standardRef();
    if (!d) d = std::make_unique<UserDefaults>(Paths::preferences() / "defaults.json");
    return *d;
}

// The old instance is destroyed here, so callers must fetch standard() again after reload() rather
// than keep an earlier reference.
void UserDefaults::reload() { standardRef() = std::make_unique<UserDefaults>(Paths::preferences() / "defaults.json"); }

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

// values_ is emptied first so every early return leaves an empty object. A missing file returns
// silently, while unreadable text or a non-object top level, such as an array, is logged as
// damage.
void UserDefaults::load() {
    values_ = Json::object();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string text;
    if (!Paths::readFile(file_, text)) {
        Log::error("user defaults could not be read; starting empty");
        return;
    }
    // Nested deeper than any reply may be is damage as well: such a value
    // would cost every launch its time and stack.
    Json parsed = parseJson(text);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("user defaults file is damaged; starting empty");
        return;
    }
    values_ = std::move(parsed);
}

const UserDefaults::Json* UserDefaults::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    const Json* v = objectForKey(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    if (v->is_number()) return v->dump();
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    const Json* v = objectForKey(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    // Any nonzero number is true, so 0.5 reads as YES.
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        // Only these three spellings or a leading nonzero integer count: "2abc" is true, while
        // "True" and "0" are false.
        return s == "YES" || s == "yes" || s == "true" || (!s.empty() && std::strtoll(s.c_str(), nullptr, 10) != 0);
    }
    return false;
}

long long UserDefaults::integerForKey(const std::string& key) const {
    const Json* v = objectForKey(key);
    if (!v) return 0;
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_number_integer()) return v->get<long long>();
    // Fractions are cut toward zero: 2.9 gives 2, -2.9 gives -2. A string is read up to its first
    // non-digit, so "12px" gives 12 and "abc" gives 0.
    if (v->is_number()) return static_cast<long long>(v->get<double>());
    if (v->is_string()) return std::strtoll(v->get_ref<const std::string&>().c_str(), nullptr, 10);
    return 0;
}

std::optional<UserDefaults::Json> UserDefaults::dictionaryForKey(const std::string& key) const {
    const Json* v = objectForKey(key);
    if (!v || !v->is_object()) return std::nullopt;
    return *v;
}

const std::size_t UserDefaults::kValueDepthLimit = kJsonDepthLimit - 1;

bool UserDefaults::setObject(const std::string& key, Json value) {
    if (value.is_null()) {
        removeObjectForKey(key);
        return true;
    }
    // Only arrays and objects can nest, so scalars skip the check; the depth is measured on the
    // dumped text.
    if ((value.is_array() || value.is_object()) && nestsDeeperThan(value.dump(), kValueDepthLimit))
        return false;
    values_[key] = std::move(value);
    return true;
}

void UserDefaults::removeObjectForKey(const std::string& key) { values_.erase(key); }

bool UserDefaults::synchronize() {
    std::error_code ec;
    // A failure to create the folder is ignored here; the write below alone decides the answer.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Without indentation: indenting writes every level's depth in blanks on
    // every line, so a deeply nested value would come back many times larger.
    bool ok = Paths::writeAtomically(file_, values_.dump());
    if (!ok) Log::error("user defaults could not be written");
    return ok;
}

}  // namespace platform
