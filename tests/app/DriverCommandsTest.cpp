/*
 * Drives the app through its text console as an outside script would: push payloads, malformed
 * commands, scanned text, and a screen command for screens no tap reaches. The fixture scripts an
 * auto-login for member 1024 and empty tab-bar loads, and stores isFirstLoad and userid 1024 as
 * defaults, so each launch lands on the tab bar with the home screen on top. Tests judge commands
 * by their "ok:" or "error:" prefix or their exact reply, then read the resulting state through
 * topScreen, dump and the store's request log.
 */
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "app/ScanningViewController.h"
#include "platform/ui/NavigationController.h"
#include "foundation/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/kits/PushService.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// The outside world's commands, walked as a script would walk them.
class DriverCommandsTest : public ::testing::Test {
protected:
    DriverCommandsTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        // The reply the launch's auto-login gets for the stored member: user 1024 at store 1.
        app.store().reply("login/aotu_login",
                          {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        // Empty first loads for the tabs, plus the order detail that the push in the first test
        // opens.
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
                                "member_cart/cart_list", "member_cart/cart_stat", "member_index/my_message_count",
                                "member_order/show_order"})
            app.store().reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }
    support::AppHarness app;
};

TEST_F(DriverCommandsTest, APushCommandOpensItsScreenAndDumpShowsIt) {
    ASSERT_TRUE(app.launch());
    EXPECT_NE(app.command("help").find("the app's fetch handler takes it"), std::string::npos);
    std::vector<std::string> log;
    // The sink is set only around the push, so the first captured line belongs to the fetch
    // handler that took it.
    platform::Log::setSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(app.command(R"(push {"type":1,"key":5,"order_id":7})"), "ok: push delivered\n");
    platform::Log::setSink(nullptr);
    // As on the phone, the app's fetch handler took it.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("收到iOS7以上通知"), std::string::npos) << log.front();
    auto dump = app.dump();
    // The dump shows the tab bar as root and the order detail inside a presented navigation
    // controller.
    EXPECT_EQ(dump["root"], "MainViewController");
    EXPECT_EQ(dump["presented"].back(), "NavigationController");
    EXPECT_EQ(dump["screen"]["class"], "FXMyOrderDetailController");
    EXPECT_TRUE(dump["kits"].contains("push"));
    // Going back from the detail returns to the home screen underneath.
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(DriverCommandsTest, BadCommandsSayErrorAndTheDriverGoesOn) {
    ASSERT_TRUE(app.launch());
    // Each line either lacks its argument or carries one that is malformed or not understood; each
    // must answer "error:".
    for (const char* line : {"push", "push {not json", "scan", "wechat-resp payment", "share-result maybe",
                             "alipay-result {\"resultStatus\":\"9000\"}"}) {
        EXPECT_EQ(app.command(line).rfind("error:", 0), 0u) << line;
    }
    // A good command after the bad ones shows that the driver still works.
    EXPECT_EQ(app.command("open HLBB://home"), "ok: the app took the address\n");
}

TEST_F(DriverCommandsTest, AScannedTextOpensItsPageFromTheScanner) {
    app.store().page("scan/welcome", "<html><head><title>欢迎</title></head><body>扫码专享</body></html>");
    ASSERT_TRUE(app.launch());
    // Nothing scans while no scanner is on screen.
    EXPECT_EQ(app.command("scan TEXT:" + app.store().baseURL() + "scan/welcome").rfind("ok:", 0), 0u);
    EXPECT_EQ(app.topScreen(), "HomePageViewController");

    // Pushes the scanner without animation, then settles so that it is on top before the scan.
    app.topViewController()->navigationController()->pushViewController(ScanningViewController::create(), false);
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(app.command("scan TEXT:" + app.store().baseURL() + "scan/welcome").rfind("ok:", 0), 0u);
    // The scanned address opens in AgreementViewController, and the nav title stays empty even
    // though the page has a title element.
    EXPECT_EQ(app.topScreen(), "AgreementViewController");
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "");
}

// The screens no tap reaches open by name, each with the argument it loads by.
TEST_F(DriverCommandsTest, ScreenOpensTheScreensNoTapReaches) {
    // Replies for the loads of the screens below, so that each one shows the text the loop
    // expects.
    app.store().reply("member_invoice/invoice_content_list",
                      {{"repCode", "00"}, {"listData", Json::array({"明细", "母婴用品"})}});
    app.store().reply("0409", {{"repCode", "00"}, {"shopName", "禾岚宝贝"}, {"productList", Json::array()}});
    app.store().reply("0414", {{"repCode", "00"}, {"refundlist", Json::array()}});
    app.store().reply("0415", {{"repCode", "00"}, {"refundCode", "TH1"}});
    app.store().page("pay/result.html", "<html><body><h2>支付成功</h2><p><a href=\"/WKPE3\">返回首页</a></p></body></html>");
    // Registers the screen command on the console before launch.
    addAppCommands(app.console());
    ASSERT_TRUE(app.launch());
    struct Case {
        std::string command, screen, shows;
    };
    for (const Case& c : std::vector<Case>{
             {"screen invoice", "KHInvoceViewController", "母婴用品"},
             {"screen relationship", "BabyRelationshipViewController", "母亲"},
             {"screen aftersales-apply 1021", "ApplyAfterSalesViewController", "禾岚宝贝"},
             {"screen aftersales-list", "AfterListViewController", "我的售后"},
             {"screen aftersales-detail 31", "AfterDetailViewController", "退货单号：TH1"},
             // A path is a page below the store's own address.
             {"screen payfeedback pay/result.html", "PayFeedbackWebViewController", "支付成功"},
         }) {
        // Each screen opens on top of home, shows its text, hides the tab bar, and leads back to
        // home.
        EXPECT_EQ(app.command(c.command), "ok: opened " + c.screen + "\n");
        EXPECT_EQ(app.topScreen(), c.screen) << c.command;
        EXPECT_EQ(app.command("expect " + c.shows), "ok: shows \"" + c.shows + "\"\n") << c.command;
        EXPECT_EQ(app.dump()["tabs"], nullptr) << c.command << ": the tab bar hides under a pushed screen";
        // The payment page has no back item: its home link leaves it.
        EXPECT_EQ(app.command(c.screen == "PayFeedbackWebViewController" ? "link /WKPE3" : "back").rfind("ok:", 0), 0u);
        EXPECT_EQ(app.topScreen(), "HomePageViewController") << c.command;
    }
    // The arguments given to the screen command reached the store as the request fields orderId
    // and refundId.
    EXPECT_EQ(app.store().lastRequest("0409")->field("orderId"), "1021");
    EXPECT_EQ(app.store().lastRequest("0415")->field("refundId"), "31");
    // The payment page is fetched exactly once, from below the store's own address.
    EXPECT_EQ(app.store().requestsFor("pay/result.html").size(), 1u);

    // Too few or too many arguments answer with the command's usage line.
    for (const char* line : {"screen invoice 1", "screen aftersales-apply", "screen aftersales-detail 1 2",
                             "screen payfeedback"})
        EXPECT_EQ(app.command(line).rfind("error: usage: screen ", 0), 0u) << line;
}

}  // namespace
