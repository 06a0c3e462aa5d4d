#include "PaymentFixture.h"

#include "foundation/Session.h"
#include "payment/PaymentHandOff.h"
#include "payment/RSADataSigner.h"

namespace {

using Json = nlohmann::ordered_json;

class HandOffTest : public PaymentTest {
protected:
    static constexpr const char* kOrderString =
        "partner=\"2088000000000000\"&seller_id=\"pay@shop.example\"&out_trade_no=\"P2\""
        "&subject=\"婴儿纸尿裤\"&body=\"禾岚宝贝商品\"&total_fee=\"12.5\""
        "&notify_url=\"https://shop.example/api/notify\"&service=\"mobile.securitypay.pay\""
        "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.alipay.com\"";

    // A cashier whose reports are refused, so it stays open for every try.
    void openKeptCashier() {
        app.store().reply("member_buy/call_pay_sn", refused("稍后"));
        openCashier();
    }
    // Another try with the method in `row`, the previous one's hint and requests gone.
    void payAgain(long row) {
        app.store().clearLog();
        app.advance(3);
        payWith(row);
    }
    // The Alipay kit finishes the waiting payment with `status`.
    void alipayAnswers(const std::string& status) {
        EXPECT_EQ(app.command("alipay-result {\"resultStatus\":\"" + status + "\"}").rfind("ok:", 0), 0u);
        app.settle();
    }
};

TEST_F(HandOffTest, WeChatGetsTheServersRequestAndItsFailureIsReportedOnce) {
    launch();
    auto cashier = openCashier();
    payWith(1);
    EXPECT_EQ(Session::payStyle(), "wechat");
    EXPECT_TRUE(app.isShowing("12.50元"));
    ASSERT_EQ(wechat().sentRequests().size(), 1u);
    EXPECT_EQ(wechat().state()["requests"][0],
              Json::parse(R"({"appId":"wxfake00000000001","partnerId":"1900000109","prepayId":"wx2015prepay",
                  "package":"Sign=WXPay","nonceStr":"5K8264ILTKCH16CQ","timeStamp":1412000000,
                  "sign":"C380BEC2BFD727A4"})"));
    EXPECT_EQ(reports(), 0u);

    app.store().reply("member_buy/call_pay_sn", refused("稍后"));
    wechatReturns(-2);
    EXPECT_EQ(sent("member_buy/call_pay_sn"), reportFields("P2", "0"));
    EXPECT_FALSE(app.alert());  // a refused report says nothing and leaves the cashier open
    EXPECT_EQ(app.topScreen(), "KNCashierController");

    // The answered payment is over: a new one is paid again.
    app.store().reply("member_buy/call_pay_sn", ok(Json::array()));
    payWith(1);
    wechatReturns(0);
    EXPECT_EQ(sent("member_buy/call_pay_sn", 1), reportFields("P2", "1"));
    EXPECT_EQ(reports(), 2u);
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(HandOffTest, WeChatTimeStampIsAnUnsigned32BitNumberOrZero) {
    const struct {
        Json value;
        std::uint32_t stamp;
    } cases[] = {
        {"1412000000", 1412000000u}, {1412000000, 1412000000u}, {"4294967295", 4294967295u},
        {"abc", 0},                  {"-1", 0},                 {"99999999999", 0},
        {nullptr, 0},                {Json::array(), 0},        {" 12x", 12u},
    };
    for (const auto& c : cases) {
        const Json listData = {{"timestamp", c.value}, {"appid", 7}};
        EXPECT_EQ(weChatPayReq(listData).timeStamp, c.stamp) << c.value.dump();
        EXPECT_EQ(weChatPayReq(listData).appId, "7");
    }
    EXPECT_EQ(weChatPayReq(Json::object()).timeStamp, 0u);
    EXPECT_EQ(weChatPayReq(Json::object()).sign, "(null)");
}

TEST_F(HandOffTest, AlipayGetsTheOrderSignedWithTheConfiguredKeyWhichNoFileHolds) {
    launch();
    openCashier();
    payWith(2);
    EXPECT_EQ(Session::payStyle(), "ali");
    ASSERT_EQ(alipay().orders().size(), 1u);
    const auto& order = alipay().orders()[0];
    EXPECT_EQ(order.scheme, "helanbaobei");
    auto& keys = TestKeys::shared();
    const std::string signature = RSADataSigner::urlEncodedString(
        TestKeys::base64(keys.opensslSignature(keys.rsa(1024), kOrderString), keys.scratch("handoff.b64")));
    EXPECT_EQ(order.orderString, std::string(kOrderString) + "&sign=\"" + signature + "\"&sign_type=\"RSA\"");
    EXPECT_FALSE(homeHolds(privateKey.substr(100, 64)));
    EXPECT_FALSE(std::filesystem::exists(app.home() / "Documents" / "AlixPay-RSAPrivateKey"));
}

TEST_F(HandOffTest, AlipayResultsShowTheirHintAndReportAsTabled) {
    const struct {
        const char* status;
        const char* hint;  // none: nothing is reported either
        const char* state;
    } cases[] = {
        {"9000", "付款成功", "1"},      {"8000", "正在处理中", "0"}, {"4000", "支付失败", "0"},
        {"6001", "取消付款", "0"},      {"6002", "网络连接错误", "0"}, {"5000", nullptr, nullptr},
    };
    launch();
    openKeptCashier();
    for (const auto& c : cases) {
        payAgain(2);
        alipayAnswers(c.status);
        if (c.hint) {
            EXPECT_EQ(app.hints(), std::vector<std::string>{c.hint}) << c.status;
            EXPECT_EQ(sent("member_buy/call_pay_sn"), reportFields("P2", c.state)) << c.status;
            EXPECT_EQ(reports(), 1u) << c.status;
        } else {
            EXPECT_TRUE(app.hints().empty()) << c.status;
            EXPECT_EQ(reports(), 0u) << c.status;
        }
    }
    // A result without a status is no result.
    app.store().clearLog();
    payWith(2);
    EXPECT_EQ(app.command("alipay-result {\"memo\":\"\"}").rfind("ok:", 0), 0u);
    app.settle();
    EXPECT_EQ(reports(), 0u);
}

TEST_F(HandOffTest, AlipayAppReturningThroughTheSchemeReportsItsOutcome) {
    launch();
    openCashier();
    payWith(2);
    app.command("open helanbaobei://safepay/?%7B%22memo%22%3A%7B%22resultStatus%22%3A%228000%22%7D%7D");
    app.settle();
    EXPECT_EQ(sent("member_buy/call_pay_sn"), reportFields("P2", "0"));
    EXPECT_TRUE(app.hints().empty());
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(HandOffTest, MissingMerchantValuesAlertAndBadKeysEndSilently) {
    launch();
    for (const char* setting : {"AlipayPartner", "AlipaySeller", "AlipayPrivateKey"}) {
        AppSettings::shared().set(setting, "");
        openCashier();
        payWith(2);
        ASSERT_TRUE(app.alert()) << setting;
        EXPECT_EQ(app.alert()->title, "提示");
        EXPECT_EQ(app.alert()->message, "缺少partner或者seller或者私钥。");
        app.tapAlertButton(0);
        app.back();
        AppSettings::shared().set(setting, setting == std::string("AlipayPrivateKey") ? privateKey : "x");
    }
    AppSettings::shared().set("AlipayPrivateKey", "bm90IGEga2V5");
    openCashier();
    payWith(2);
    EXPECT_FALSE(app.alert());
    EXPECT_TRUE(alipay().orders().empty());
    // Nothing was handed over, so the provider's notifications are none of its business.
    platform::NotificationCenter::defaultCenter().post("aliPayFailure");
    app.settle();
    EXPECT_EQ(reports(), 0u);
    EXPECT_EQ(app.topScreen(), "KNCashierController");
}

TEST_F(HandOffTest, WithoutAShowAddressTheOrderHasNoShowPiece) {
    AppSettings::shared().reset({{"ServerBaseURL", app.store().baseURL()},
                                 {"AlipayPartner", "2088000000000000"},
                                 {"AlipaySeller", "pay@shop.example"},
                                 {"AlipayPrivateKey", privateKey}});
    launch();
    openCashier();
    payWith(2);
    ASSERT_EQ(alipay().orders().size(), 1u);
    const std::string& payment = alipay().orders()[0].orderString;
    EXPECT_EQ(payment.find("show_url"), std::string::npos);
    EXPECT_NE(payment.find("&it_b_pay=\"30m\"&sign=\""), std::string::npos);
}

TEST_F(HandOffTest, AResultBeforeAnyHandOffReportsNothing) {
    launch();
    openCashier();
    for (const char* name : {"wechatPaySuccess", "wechatPayFailure", "aliPaySuccess", "aliPayFailure"})
        platform::NotificationCenter::defaultCenter().post(name);
    app.settle();
    EXPECT_EQ(reports(), 0u);
    EXPECT_EQ(app.topScreen(), "KNCashierController");
}

TEST_F(HandOffTest, AReportedCashierLeavesItsStackButAScreenPushedOverItStays) {
    launch();
    auto first = openCashier(2);
    payWith(1);
    // Meanwhile a newer cashier has come on top (as the settlement pushes one).
    auto second = openCashier(2);
    wechatReturns(-1);
    EXPECT_EQ(reports(), 1u);  // the newer one handed nothing over
    EXPECT_EQ(app.topViewController(), second);
    const auto stack = second->navigationController()->viewControllers();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), first), 0);
    EXPECT_EQ(stack.size(), 2u);
}

TEST_F(HandOffTest, ALostReportLeavesTheCashierOpen) {
    launch();
    openCashier();
    payWith(1);
    app.store().fault("member_buy/call_pay_sn", support::Fault::httpStatus(500));
    wechatReturns(-1);
    app.store().fault("member_buy/call_pay_sn", support::Fault::notJsonBody());
    payWith(1);
    wechatReturns(-1);
    EXPECT_EQ(reports(), 2u);
    EXPECT_FALSE(app.hud());
    EXPECT_FALSE(app.alert());
    EXPECT_TRUE(app.hints().empty());
    EXPECT_EQ(app.topScreen(), "KNCashierController");
}

TEST_F(HandOffTest, APaymentIsAnsweredOnceWhicheverWayTheAnswersCome) {
    const char* paid = "open helanbaobei://safepay/?resultStatus=9000";
    const struct {
        const char* name;
        long row;
        // In order: "alipay-result ...", "open ...", or "post NAME": the application
        // delegate's notification of a return address while the kit still waits.
        std::vector<std::string> answers;
        const char* state;
        std::vector<std::string> hints;
    } cases[] = {
        {"the return address, then the kit", 2, {paid, "alipay-result {\"resultStatus\":\"9000\"}"}, "1", {}},
        {"the return address with the kit waiting, then the kit", 2,
         {"post aliPaySuccess", "alipay-result {\"resultStatus\":\"6001\"}"}, "1", {}},
        {"a cancel in the kit, then a paid return", 2, {"alipay-result {\"resultStatus\":\"6001\"}", paid}, "0",
         {"取消付款"}},
        {"an unknown code in the kit, then the return", 2, {"alipay-result {\"resultStatus\":\"5000\"}", paid}, "1", {}},
        {"WeChat returning twice", 1,
         {"open wxfake00000000001://pay/?returnKey=&ret=-2", "open wxfake00000000001://pay/?returnKey=&ret=0"}, "0", {}},
    };
    launch();
    openKeptCashier();
    for (const auto& c : cases) {
        payAgain(c.row);
        for (const auto& answer : c.answers) {
            if (answer.starts_with("post ")) platform::NotificationCenter::defaultCenter().post(answer.substr(5));
            else app.command(answer);
            app.settle();
        }
        EXPECT_EQ(reports(), 1u) << c.name;
        EXPECT_EQ(sent("member_buy/call_pay_sn"), reportFields("P2", c.state)) << c.name;
        EXPECT_EQ(app.hints(), c.hints) << c.name;
        EXPECT_FALSE(alipay().hasPendingPayment()) << c.name;
    }
}

TEST_F(HandOffTest, AnAcceptedPaymentWithoutASerialGoesToNoPaymentApp) {
    const std::optional<Json> serials[] = {std::nullopt, Json(), "", " \t ", "<null>", Json::array({"P2"})};
    launch();
    auto cashier = openCashier();
    for (long row : {1, 2}) {
        for (const auto& serial : serials) {
            Json reply = provider();
            if (serial) reply["pay_sn"] = *serial;
            else reply.erase("pay_sn");
            app.store().reply("member_order/checkstand_save", ok(reply));
            payWith(row);
            ASSERT_TRUE(app.alert()) << row << " " << reply.dump();
            EXPECT_EQ(app.alert()->title, "提示");
            EXPECT_EQ(app.alert()->message, "订单信息有误，请稍后再试");
            EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
            ASSERT_TRUE(app.tapAlertButton(0));
        }
    }
    EXPECT_TRUE(wechat().sentRequests().empty());
    EXPECT_TRUE(alipay().orders().empty());
    // The serial being paid and its amount stay for another try.
    EXPECT_EQ(cashier->pay_sn, "P1");
    EXPECT_TRUE(app.isShowing("99.90元"));
    platform::NotificationCenter::defaultCenter().post("aliPaySuccess");
    app.settle();
    EXPECT_EQ(reports(), 0u);
    // A serial that is a number is one.
    Json numbered = provider();
    numbered["pay_sn"] = 2024;
    app.store().reply("member_order/checkstand_save", ok(numbered));
    payWith(1);
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(wechat().sentRequests().size(), 1u);
    EXPECT_EQ(cashier->pay_sn, "2024");
}

TEST_F(HandOffTest, AFreedCashierHearsNothing) {
    launch();
    openCashier();
    payWith(1);
    app.back();
    app.settle();
    wechatReturns(0);
    EXPECT_EQ(reports(), 0u);
}

}  // namespace
