#include "payment/Order.h"

std::string Order::description() const {
    const std::pair<const char*, const std::optional<std::string>*> pieces[] = {
        {"partner", &partner},           {"seller_id", &seller},
        {"out_trade_no", &tradeNO},      {"subject", &productName},
        {"body", &productDescription},   {"total_fee", &amount},
        {"notify_url", &notifyURL},      {"service", &service},
        {"payment_type", &paymentType},  {"_input_charset", &inputCharset},
        {"it_b_pay", &itBPay},           {"show_url", &showUrl},
        {"sign_date", &rsaDate},         {"app_id", &appID},
    };
    std::string text;
    auto append = [&text](const std::string& key, const std::string& value, bool leading) {
        if (!leading) text += '&';
        text += key + "=\"" + value + '"';
    };
    // Only the partner piece goes without a leading "&": a missing partner
    // leaves the text starting with "&", as the provider's kit does.
    for (const auto& [key, value] : pieces) {
        if (*value) append(key, **value, value == &partner);
    }
    for (const auto& [key, value] : extraParams_) append(key, value, false);
    return text;
}
