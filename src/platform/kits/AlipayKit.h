#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The payment result the Alipay app returns in its address: the query (or,
// failing that, the fragment) carries either a JSON object — the app's own
// form, whose "memo" object holds the result — or form fields. The result
// dictionary holds, of "resultStatus", "memo" and "result", those present,
// as texts. Anything unreadable gives an empty dictionary.
nlohmann::ordered_json alipayResultFromURL(const std::string& url);

// Stand-in for the Alipay client kit. It records every order handed to it;
// the Alipay app answers through a return address that the app passes to
// processOrderWithPaymentResult, or, for tests and the driver, through
// answerPendingPayment (the path taken when the payment finishes inside the
// client). Results reach their callbacks on the main loop.
class AlipayKit {
  public:
    using Json = nlohmann::ordered_json;
    using ResultCallback = std::function<void(const Json& resultDic)>;

    struct Order {
        std::string orderString;
        std::string scheme;
    };

    static AlipayKit& shared();

    // Hands a signed order to the Alipay app, which returns through `scheme`.
    void payOrder(const std::string& orderString, const std::string& scheme,
                  ResultCallback callback);
    const std::vector<Order>& orders() const { return orders_; }
    bool hasPendingPayment() const { return pending_.has_value(); }
    // Tests and the driver: the last order's payment ends with `resultDic`;
    // its callback runs on the main loop. Answers whether one was waiting.
    bool answerPendingPayment(const Json& resultDic);

    // Reads the result from the Alipay app's return address and calls back
    // on the main loop, whatever the address holds. The waiting payment's
    // own callback is dropped: the app answers a payment once.
    void processOrderWithPaymentResult(const std::string& url, ResultCallback callback);

    Json state() const;
    void reset();

  private:
    std::vector<Order> orders_;
    std::optional<ResultCallback> pending_;
    Json processed_ = Json::array();
    Json answered_ = Json::array();
};

}  // namespace platform
