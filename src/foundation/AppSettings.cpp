/*
 * Holds the deployment settings as one JSON object in a process-wide instance. load validates a
 * file before replacing the values, while reset and set replace or change them directly. The
 * readers return text only: string gives nullopt for anything that is missing or not text, and
 * serverBaseURL normalises the server address. The free ServerBaseURL reads the shared instance on
 * every call, so a later set or reset takes effect at once.
 */
#include "foundation/AppSettings.h"

#include "platform/core/JsonText.h"
#include "platform/core/Paths.h"

AppSettings& AppSettings::shared() {
    // A function-local static, built on first use and shared by every caller.
    static AppSettings settings;
    return settings;
}

const std::vector<AppSettings::Key>& AppSettings::knownKeys() {
    static const std::vector<Key> keys{
        {"ServerBaseURL", "the store server's address; requests and shop pages go below it", false},
        {"ShareAppKey", "the share service's application key", true},
        {"WeChatAppId", "the WeChat application id (sharing, sign-in, payment)", false},
        {"WeChatAppSecret", "the WeChat application secret (sharing, sign-in)", true},
        {"QQAppId", "the QQ application id (sharing, sign-in)", false},
        {"QQAppKey", "the QQ application key", true},
        {"SinaWeiboAppKey", "the Weibo application key (sharing, sign-in)", true},
        {"SinaWeiboAppSecret", "the Weibo application secret", true},
        {"SinaWeiboRedirectURI", "the address Weibo returns to after a sign-in", false},
        {"AlipayPartner", "the merchant's partner id at Alipay", false},
        {"AlipaySeller", "the merchant's seller account at Alipay", false},
        {"AlipayPrivateKey", "the merchant's RSA key that signs Alipay orders (one line of base64 PKCS#8)", true},
        {"AlipayShowURL", "the Alipay mobile site named in each order; absent: not named", false},
        {"WeChatMchId", "the merchant id at WeChat Pay (client-side order request)", false},
        {"WeChatApiKey", "the WeChat Pay API key of the client-side order request", true},
        {"WeChatPayURL", "WeChat Pay's unified-order address for that request", false},
        {"ServicePhone", "customer service's telephone number as the complaint page shows it", false},
        {"ServicePhoneDial", "the same number as the phone dials it (digits only)", false},
    };
    return keys;
}

bool AppSettings::load(const std::filesystem::path& file, std::string* error) {
    std::string text;
    if (!platform::Paths::readFile(file, text)) {
        if (error) *error = "the settings file cannot be read";
        return false;
    }
    auto parsed = platform::parseJson(text);
    // Any JSON text whose top level is not an object is refused, for example an array or a bare
    // string.
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = "the settings file is not a JSON object";
        return false;
    }
    // Only listed keys are type-checked; unknown keys are accepted and kept as they are.
    for (const auto& key : knownKeys()) {
        auto it = parsed.find(key.name);
        if (it != parsed.end() && !it->is_string()) {
            if (error) *error = std::string("\"") + key.name + "\" must be text, not " + it->type_name();
            return false;
        }
    }
    // Values are replaced only after every check has passed, so a failed load leaves the previous
    // settings in place.
    values_ = std::move(parsed);
    return true;
}

void AppSettings::reset(nlohmann::ordered_json values) {
    // A non-object argument leaves an empty object, so the readers never see another kind of
    // value.
    values_ = values.is_object() ? std::move(values) : nlohmann::ordered_json::object();
}

void AppSettings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::optional<std::string> AppSettings::string(const std::string& key) const {
    auto it = values_.find(key);
    // A non-text value such as a number reads as absent, not converted.
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string AppSettings::string(const std::string& key, const std::string& fallback) const {
    return string(key).value_or(fallback);
}

std::string AppSettings::serverBaseURL() const {
    std::string url = string("ServerBaseURL").value_or(kDefaultServerBaseURL);
    // An empty setting falls back to the default as a missing one does.
    if (url.empty()) url = kDefaultServerBaseURL;
    if (url.back() != '/') url += '/';
    return url;
}

std::string ServerBaseURL() { return AppSettings::shared().serverBaseURL(); }
