/*
 * Fixture shared by the payment tests. It builds an app harness around a new app delegate, clears
 * the push service and the payment kits, and loads the loopback store with canned replies for
 * login, the version check, the home and cart lists and the three cashier requests. The merchant
 * settings hold a WeChat app id and the Alipay fields, with an RSA key from TestKeys stored as its
 * one-line PEM body. Helpers launch the app, push a cashier, choose a method, read back what was
 * posted to a store key, and simulate WeChat returning to the app. nav() and tabBar() read the
 * live screens, so tests call launch() first, as the feedback tests do through openPage.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestKeys.h"
#include "app/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/QV_CallMethod.h"
#include "payment/KNCashierController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "support/AppHarness.h"

// Member 1024 of store 1 on the tab bar, with the merchant's settings (a
// throwaway 1024-bit key) and the cashier's three methods on the store.
class PaymentTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    // The same id goes into the settings, into provider() as appid, and into the URL scheme opened
    // by wechatReturns, so a change must stay in step in all three.
    static constexpr const char* kWeChatAppId = "wxfake00000000001";

    PaymentTest() : app([] { return AppDelegate::create(); }) {
        // Kit and push state lives in singletons that outlive each test. It is cleared here, after
        // the harness member is built and before anything launches.
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().reply("login/aotu_login",
                          {{"repCode", "00"},
                           {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        // Each of these keys answers success with an empty list.
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
                                "member_cart/cart_list",
                                "member_cart/cart_stat", "member_index/my_message_count",
                                "member_order/show_order"})
            app.store().reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        // The cashier's load gets the three methods, its save gets the WeChat provider fields, and
        // the payment report gets an empty list.
        app.store().reply("member_order/checkstand", ok(methods()));
        app.store().reply("member_order/checkstand_save", ok(provider()));
        app.store().reply("member_buy/call_pay_sn", ok(Json::array()));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        // Reduces the PEM file to its body on one line, the form the AlipayPrivateKey setting
        // holds.
        privateKey = TestKeys::oneLine(TestKeys::shared().rsa(1024));
        auto& settings = AppSettings::shared();
        settings.set("WeChatAppId", kWeChatAppId);
        settings.set("AlipayPartner", "2088000000000000");
        settings.set("AlipaySeller", "pay@shop.example");
        settings.set("AlipayPrivateKey", privateKey);
        settings.set("AlipayShowURL", "m.alipay.com");
    }
    ~PaymentTest() override {
        // The Alipay kit's waiting callback holds its screen: let go before the app goes.
        platform::resetKits();
    }

    // A store reply is a success when repCode is "00". refused() answers "01" with the message in
    // repMsg and no listData.
    static Json ok(Json listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}}; }
    static Json refused(const std::string& message) { return {{"repCode", "01"}, {"repMsg", message}}; }
    // is_default is a string flag. methods() marks only the first method as the default.
    static Json method(const std::string& id, const std::string& name, const std::string& isDefault) {
        return {{"payment_id", id},
                {"payment_name", name},
                {"payment_desc", name + "说明"},
                {"payment_img", "http://127.0.0.1:1/pay" + id + ".png"},  // no picture comes
                {"is_default", isDefault}};
    }
    static Json methods() {
        return Json::array({method("1", "微信支付", "1"), method("2", "支付宝", "0"), method("3", "货到付款", "0")});
    }
    // pay_sn "P2" here differs from the "P1" the cashier is opened with.
    static Json provider() {
        return {{"pay_sn", "P2"},
                {"order_total", "12.5"},
                {"order_title", "婴儿纸尿裤"},
                {"call_api_url", "https://shop.example/api/notify"},
                {"appid", kWeChatAppId},
                {"partnerid", "1900000109"},
                {"prepayid", "wx2015prepay"},
                {"noncestr", "5K8264ILTKCH16CQ"},
                {"timestamp", "1412000000"},
                {"package", "Sign=WXPay"},
                {"sign", "C380BEC2BFD727A4"}};
    }

    // A fatal assertion in a helper returns only from the helper, so the calling test goes on
    // unless it checks HasFatalFailure.
    void launch() { ASSERT_TRUE(app.launch()); }
    static std::shared_ptr<platform::TabBarController> tabBar() {
        // The root view controller is cast to a tab bar, and the result is null when the root is
        // of another type.
        return std::dynamic_pointer_cast<platform::TabBarController>(QV_CallMethod::rootViewController());
    }
    std::shared_ptr<platform::NavigationController> nav() {
        return app.topViewController()->navigationController();
    }
    // Pushes a cashier for pay_sn "P1" and 99.9 on the screen's stack.
    std::shared_ptr<KNCashierController> openCashier(long where = 1, const Json& amount = "99.90") {
        auto cashier = KNCashierController::create({{"pay_sn", "P1"}, {"payAmount", amount}}, where);
        nav()->pushViewController(cashier, false);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function and
        // this one returns the cashier.
        EXPECT_TRUE(app.settle());
        return cashier;
    }
    // Chooses the method in row `row` and presses "支  付".
    void payWith(long row) {
        ASSERT_TRUE(app.selectRow(1, row));
        ASSERT_TRUE(app.tap("支  付"));
    }
    // The fields of the requests of `key`, in order, as name=value texts.
    std::vector<std::string> sent(const std::string& key, std::size_t index = 0) {
        std::vector<std::string> out;
        // An index past the last request gives an empty list rather than a failure.
        const auto requests = app.store().requestsFor(key);
        if (index >= requests.size()) return out;
        // Form fields keep the order the request carried, so a whole vector can be compared with
        // reportFields, which lists pay_sn, userid, store_id and state in that order.
        for (const auto& [name, value] : requests[index].form) out.push_back(name + "=" + value);
        return out;
    }
    std::size_t reports() { return app.store().requestCount("member_buy/call_pay_sn"); }
    static std::vector<std::string> reportFields(const std::string& paySn, const std::string& state) {
        return {"pay_sn=" + paySn, "userid=1024", "store_id=1", "state=" + state};
    }
    static platform::AlipayKit& alipay() { return platform::AlipayKit::shared(); }
    static platform::WeChatKit& wechat() { return platform::WeChatKit::shared(); }
    // The WeChat app returns to the client with `ret`.
    void wechatReturns(int ret) {
        // Opens the WeChat app id as a URL scheme with the given ret. rfind at position 0 checks
        // that the reply begins with "ok:".
        EXPECT_EQ(app.command(std::string("open ") + kWeChatAppId + "://pay/?returnKey=&ret=" + std::to_string(ret))
                      .rfind("ok:", 0),
                  0u);
        app.settle();
    }
    // Whether any file of the app home holds `text`.
    bool homeHolds(const std::string& text) {
        // Reads each regular file under the app home in binary, whole, and returns on the first
        // file that contains the text.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(app.home())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            if (content.str().find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Declared first, so the constructor's init list builds the app before the body resets kits
    // and sets defaults on it.
    support::AppHarness app;
    std::string privateKey;
};
