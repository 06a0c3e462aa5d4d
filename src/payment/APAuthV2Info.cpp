/*
 * Builds the request string from eleven fixed key="value" pairs in a fixed order, using a default
 * value for each field that is unset; appID and pid must each be 16 UTF-16 units long.
 */
#include "payment/APAuthV2Info.h"

#include "platform/text/UnicodeText.h"

namespace {
bool sixteenCharacters(const std::optional<std::string>& text) {
    // The length is counted in UTF-16 units, not in bytes.
    return text && platform::utf16Length(*text) == 16;
}
}  // namespace

std::optional<std::string> APAuthV2Info::description() const {
    if (!sixteenCharacters(appID) || !sixteenCharacters(pid)) return std::nullopt;
    const struct {
        const char* key;
        const std::optional<std::string>& value;
        const char* fallback;
    } pieces[] = {
        {"app_id", appID, ""},
        {"pid", pid, ""},
        {"apiname", apiName, "com.alipay.account.auth"},
        {"app_name", appName, "mc"},
        {"biz_type", bizType, "openservice"},
        {"product_id", productID, "WAP_FAST_LOGIN"},
        {"scope", scope, "kuaijie"},
        {"target_id", targetID, "20141225xxxx"},
        {"auth_type", authType, "AUTHACCOUNT"},
        {"sign_date", signDate, "2014-12-25 00:00:00"},
        {"service", service, "mobile.securitypay.pay"},
    };
    std::string text;
    for (const auto& piece : pieces) {
        // A "&" goes before every pair except the first.
        if (!text.empty()) text += '&';
        // value_or replaces only an unset field; a field set to an empty string is written as
        // empty quotes.
        text += std::string(piece.key) + "=\"" + piece.value.value_or(piece.fallback) + '"';
    }
    return text;
}
