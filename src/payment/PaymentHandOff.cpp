/*
 * Hands a payment to WeChat or Alipay, passes the provider's answer back to the paying screens and
 * reports outcomes to the shop server. A single app-wide record holds the number of the latest
 * hand-off and whether its answer has come, so only the first answer after a hand-off reaches any
 * screen. Notifications reach screens through the observers set up in observeResults, and only for
 * hand-offs that handedOver has marked. The Alipay kit's callback checks the same record.
 */
#include "payment/PaymentHandOff.h"

#include <limits>
#include <vector>

#include <openssl/crypto.h>

#include "foundation/AppSettings.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "payment/Order.h"
#include "payment/RSADataSigner.h"
#include "platform/kits/AlipayKit.h"

namespace {

using Json = nlohmann::ordered_json;

// The Alipay kit's result codes the shop knows: the hint, and whether it paid.
struct AlipayOutcome {
    long status;
    const char* hint;
    bool paid;
};
// A status missing from this table leaves the payment unsettled and shows no hint, so a later
// answer can still settle it.
constexpr AlipayOutcome kAlipayOutcomes[] = {
    {9000, "付款成功", true},      {8000, "正在处理中", false}, {4000, "支付失败", false},
    {6001, "取消付款", false},     {6002, "网络连接错误", false},
};

// OPENSSL_cleanse overwrites the bytes in a way the compiler is not meant to remove, so the
// private key does not linger in freed memory.
void wipe(std::string& secret) { OPENSSL_cleanse(secret.data(), secret.size()); }

// The payment the providers will answer next, app-wide: its number among the
// hand-offs, whether its answer has come, and the screens' hand-offs that
// hear a returning app, in the order they began to listen.
struct ProviderAnswers {
    std::uint64_t latest = 0;
    // Starts settled, so a provider notification that arrives before any hand-off is ignored.
    bool settled = true;
    // Held weakly, so a closed screen's state does not stay alive; expired entries are removed
    // whenever a hand-off starts listening.
    std::vector<std::weak_ptr<PaymentHandOff::State>> listeners;
};

ProviderAnswers& providerAnswers() {
    static ProviderAnswers answers;
    return answers;
}

}  // namespace

AlipayMerchant AlipayMerchant::fromSettings() {
    const auto& settings = AppSettings::shared();
    AlipayMerchant merchant;
    merchant.partner = settings.string("AlipayPartner", "");
    merchant.seller = settings.string("AlipaySeller", "");
    merchant.privateKey = settings.string("AlipayPrivateKey", "");
    merchant.showUrl = settings.string("AlipayShowURL");
    return merchant;
}

AlipayMerchant::~AlipayMerchant() { wipe(privateKey); }

// A value outside 0 to 4294967295, such as "-5" or "4294967296", becomes 0 instead of wrapping
// around.
std::uint32_t weChatTimeStamp(const Json* value) {
    const long long stamp = integerValueOf(textOf(value));
    if (stamp < 0 || stamp > std::numeric_limits<std::uint32_t>::max()) return 0;
    return static_cast<std::uint32_t>(stamp);
}

platform::WeChatPayReq weChatPayReq(const Json& listData) {
    platform::WeChatPayReq request;
    request.appId = textAt(listData, "appid");
    request.partnerId = textAt(listData, "partnerid");
    request.prepayId = textAt(listData, "prepayid");
    request.nonceStr = textAt(listData, "noncestr");
    request.timeStamp = weChatTimeStamp(valueAt(listData, "timestamp"));
    request.package = textAt(listData, "package");
    request.sign = textAt(listData, "sign");
    return request;
}

// With no usable pay_sn the user sees an alert and the caller gets nothing back, so it can stop
// before handing off.
std::optional<std::string> PaymentHandOff::paySnOrAlert(const Json& listData) {
    auto paySn = QV_CommonTool::presentText(valueAt(listData, "pay_sn"));
    if (!paySn) QV_UIAlertView::showMessage("订单信息有误，请稍后再试", "确定");
    return paySn;
}

PaymentHandOff::PaymentHandOff(std::weak_ptr<PayingScreen> screen, std::weak_ptr<ReplyScreen> replies)
    : screen_(std::move(screen)), replies_(std::move(replies)) {
    state_->screen = screen_;
}

PaymentHandOff::~PaymentHandOff() = default;

void PaymentHandOff::observeResults() {
    using Operation = void (*)(PayingScreen&, const platform::Notification&);
    const std::pair<const char*, Operation> results[] = {
        {"wechatPaySuccess", [](PayingScreen& s, const platform::Notification&) { s.prayWechatSuccess(); }},
        {"wechatPayFailure", [](PayingScreen& s, const platform::Notification&) { s.prayWeChatFailure(); }},
        {"aliPaySuccess", [](PayingScreen& s, const platform::Notification& n) { s.praySuccess1(n); }},
        {"aliPayFailure", [](PayingScreen& s, const platform::Notification& n) { s.prayAliFailure1(n); }},
    };
    auto& answers = providerAnswers();
    std::erase_if(answers.listeners, [](const auto& listener) { return listener.expired(); });
    answers.listeners.push_back(state_);
    auto& center = platform::NotificationCenter::defaultCenter();
    for (std::size_t i = 0; i < std::size(results); ++i) {
        const Operation operation = results[i].second;
        // Whichever hand-off hears the answer first passes it to all that paid.
        observations_[i] = center.addObserver(this, results[i].first, [operation](const platform::Notification& note) {
            auto& answers = providerAnswers();
            // The first notification after a hand-off settles it. Later ones, including one from
            // the other provider, are dropped until the next hand-off.
            if (answers.settled) return;
            answers.settled = true;
            // The loop runs over a copy, so screens reacting to the outcome can add or drop
            // listeners without invalidating it.
            const auto listeners = answers.listeners;
            for (const auto& listener : listeners) {
                const auto state = listener.lock();
                if (!state || !state->handedOff) continue;
                if (auto screen = state->screen.lock()) operation(*screen, note);
            }
        });
    }
}

// Each hand-off gets a new number. An Alipay callback that holds an older number then finds that
// latest has changed, and it is ignored.
void PaymentHandOff::handedOver() {
    state_->handedOff = true;
    auto& answers = providerAnswers();
    ++answers.latest;
    answers.settled = false;
}

void PaymentHandOff::payWithWechat(const Json& listData) {
    // Whether the WeChat app could be reached is not looked at: the outcome
    // comes back only as a notification.
    platform::WeChatKit::shared().sendReq(weChatPayReq(listData));
    handedOver();
}

void PaymentHandOff::payWithAlipay(const Json& listData, const std::string& tradeNO) {
    const AlipayMerchant merchant = AlipayMerchant::fromSettings();
    // With incomplete merchant settings nothing is handed off or marked, so no answer is expected.
    if (merchant.partner.empty() || merchant.seller.empty() || merchant.privateKey.empty()) {
        QV_UIAlertView::showMessage(kMissingMerchantMessage, "确定");
        return;
    }
    Order order;
    order.partner = merchant.partner;
    order.seller = merchant.seller;
    order.tradeNO = tradeNO;
    order.productName = textAt(listData, "order_title");
    order.productDescription = "禾岚宝贝商品";
    order.amount = textAt(listData, "order_total");
    order.notifyURL = textAt(listData, "call_api_url");
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    order.showUrl = merchant.showUrl;

    // Example: partner "P" and seller "S" give partner="P"&seller_id="S"&…. The signature and
    // sign_type are appended after the signed text, not included in it.
    const std::string orderString = order.description();
    const auto signedString = NewRSADataSigner(merchant.privateKey)->signString(orderString);
    // A failed signature ends the payment silently, before handedOver runs.
    if (!signedString) return;
    const std::string payment = orderString + "&sign=\"" + *signedString + "\"&sign_type=\"RSA\"";

    // handedOver runs before the callback is built, so number captures the new value of latest for
    // this hand-off.
    handedOver();
    // The kit's callback keeps the screen until the payment has ended.
    platform::AlipayKit::shared().payOrder(
        payment, kAlipayReturnScheme,
        [screen = screen_.lock(), replies = replies_.lock(), number = providerAnswers().latest](const Json& resultDic) {
            auto& answers = providerAnswers();
            // The answer is skipped when a notification already settled this payment or a newer
            // hand-off has begun.
            if (answers.settled || answers.latest != number) return;
            const long status = intValue(valueAt(resultDic, "resultStatus"));
            for (const auto& outcome : kAlipayOutcomes) {
                if (outcome.status != status) continue;
                answers.settled = true;
                // The hint is shown even when the screen is gone; only the screen's callbacks need
                // the screen.
                if (replies) replies->showHint(outcome.hint);
                if (!screen) return;
                if (outcome.paid) screen->praySuccess();
                else screen->prayAliFailure();
                return;
            }
        });
}

void PaymentHandOff::report(const std::string& paySn, const std::string& state, bool keepScreenAlive,
                            StandardHandlers reaction) {
    auto request = ShopRequest::bareApi("member_buy", "call_pay_sn")
                       .set("pay_sn", paySn)
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId())
                       .set("state", state);
    StandardOptions options;
    // The report stays quiet: no session-end handling, no error alert and no failure hint. The
    // caller's reaction decides what the user sees.
    options.handlesSessionEnd = false;
    options.alertOnError = false;
    options.hintOnFailure = false;
    options.keepScreenAlive = keepScreenAlive;
    sendStandard(request, replies_.lock(), options, std::move(reaction));
}
