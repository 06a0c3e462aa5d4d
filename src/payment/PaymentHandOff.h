#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/ShopRequest.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/WeChatKit.h"

// The result operations of a screen that hands payments to the providers
// (the cashier, the settlement). Each one ends in the screen's report of the
// outcome with its own reaction.
class PayingScreen {
public:
    virtual ~PayingScreen() = default;
    // The Alipay kit's own callback: 9000, and 8000/4000/6001/6002.
    virtual void praySuccess() = 0;
    virtual void prayAliFailure() = 0;
    // "aliPaySuccess" / "aliPayFailure".
    virtual void praySuccess1(const platform::Notification& notification) = 0;
    virtual void prayAliFailure1(const platform::Notification& notification) = 0;
    // "wechatPaySuccess" / "wechatPayFailure".
    virtual void prayWechatSuccess() = 0;
    virtual void prayWeChatFailure() = 0;
};

// The merchant's Alipay account, from the settings file: "AlipayPartner",
// "AlipaySeller", "AlipayPrivateKey" (one line of base64, PKCS#8) and
// "AlipayShowURL" (the provider's mobile site; absent: no show_url). None has
// a default; the key stays in memory and is never written or shown.
struct AlipayMerchant {
    std::string partner;
    std::string seller;
    std::string privateKey;
    std::optional<std::string> showUrl;

    static AlipayMerchant fromSettings();
    ~AlipayMerchant();
};

// The payment-return scheme the Alipay app comes back through.
inline constexpr const char* kAlipayReturnScheme = "helanbaobei";
inline constexpr const char* kMissingMerchantMessage = "缺少partner或者seller或者私钥。";

// The WeChat time stamp of a provider value: its "%@" text read as an
// integer; anything that is no number or does not fit 32 unsigned bits is 0.
std::uint32_t weChatTimeStamp(const nlohmann::ordered_json* value);
// The WeChat app's payment request from a reply's provider fields.
platform::WeChatPayReq weChatPayReq(const nlohmann::ordered_json& listData);

// One paying screen's hand-off: it passes the order to the WeChat or Alipay
// app, hears the outcome (the Alipay kit's callback, or the four
// notifications the application delegate posts) and reports it to the server
// with member_buy/call_pay_sn. Results reach the screen only once it has
// itself handed a payment to a provider: a screen that paid nothing has
// nothing to report. The observations end with the hand-off, which ends with
// its screen.
//
// The payment apps answer the payment handed to them last, once. Its first
// answer settles it: a notification reaches every screen that has handed a
// payment over (the settlement hears the payment of the cashier it opened),
// the kit's callback its own screen; any later answer to the same payment
// (the callback after the return address, a second return) is ignored.
class PaymentHandOff {
public:
    using Json = nlohmann::ordered_json;

    // The payment serial of the reply that accepted the order, when it names
    // one: a text or number, not blank. Without one the order cannot be
    // paid: the alert "订单信息有误，请稍后再试" shows and nothing may be
    // handed over.
    static std::optional<std::string> paySnOrAlert(const Json& listData);

    PaymentHandOff(std::weak_ptr<PayingScreen> screen, std::weak_ptr<ReplyScreen> replies);
    ~PaymentHandOff();
    PaymentHandOff(const PaymentHandOff&) = delete;
    PaymentHandOff& operator=(const PaymentHandOff&) = delete;

    // Subscribes the screen to "wechatPaySuccess", "wechatPayFailure",
    // "aliPaySuccess" and "aliPayFailure".
    void observeResults();

    // The WeChat app gets the request the server signed ("appid",
    // "partnerid", "prepayid", "noncestr", "timestamp", "package", "sign").
    void payWithWechat(const Json& listData);
    // The Alipay app gets the order string ("order_title", "order_total",
    // "call_api_url"; `tradeNO` the payment serial) signed with the merchant
    // key. Missing merchant values show the alert; a failed signature ends
    // silently; in both cases nothing is handed over.
    void payWithAlipay(const Json& listData, const std::string& tradeNO);

    // member_buy/call_pay_sn: "pay_sn", "userid", "store_id", "state" ("1"
    // paid, "0" not), under the loading overlay; the screen's reaction
    // follows the hidden overlay. No alert and no hint of its own.
    void report(const std::string& paySn, const std::string& state, bool keepScreenAlive,
                StandardHandlers reaction);

    bool hasHandedOff() const { return state_->handedOff; }

    struct State {
        std::weak_ptr<PayingScreen> screen;
        bool handedOff = false;
    };

private:
    // This screen's payment is now the one the providers will answer.
    void handedOver();

    std::weak_ptr<PayingScreen> screen_;
    std::weak_ptr<ReplyScreen> replies_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    platform::Observation observations_[4];
};
