#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The Alipay order: every field is text and stays unset (left out of the
// order string) until given. The provider checks the order string byte for
// byte against its signature, so its text is exactly the quoted pairs below.
class Order {
public:
    std::optional<std::string> partner;             // partner
    std::optional<std::string> seller;              // seller_id
    std::optional<std::string> tradeNO;             // out_trade_no
    std::optional<std::string> productName;         // subject
    std::optional<std::string> productDescription;  // body
    std::optional<std::string> amount;              // total_fee
    std::optional<std::string> notifyURL;           // notify_url
    std::optional<std::string> service;             // service
    std::optional<std::string> paymentType;         // payment_type
    std::optional<std::string> inputCharset;        // _input_charset
    std::optional<std::string> itBPay;              // it_b_pay
    std::optional<std::string> showUrl;             // show_url
    std::optional<std::string> rsaDate;             // sign_date
    std::optional<std::string> appID;               // app_id

    using Params = std::vector<std::pair<std::string, std::string>>;
    // Further pairs, appended in their own order; nothing fills them.
    const Params& extraParams() const { return extraParams_; }

    // The order string: key="value" pairs joined by "&", values verbatim.
    std::string description() const;

private:
    Params extraParams_;
};
