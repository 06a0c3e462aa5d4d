/*
 * Runs the launch and three submitting steps (提交订单, 支付, 兑换) against a loopback store that drops
 * connections, in one instance after every reply and in the other while they sit idle between the
 * member's steps. The constructor gives the home screen non-empty replies and sends every log line
 * into `console`. Each step opens its screen on the home tab's navigation stack, scripts its
 * operation's reply, taps once, and checks that the store saw exactly one request and that the
 * screen shows acceptance. At the end, no network-failure hint may have shown and no log line may
 * mention a lost connection or a time-out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubmittingScreens.h"
#include "foundation/ShopRequest.h"
#include "member/CouponsListViewController.h"
#include "platform/core/Log.h"

// A store that lets its connections go, right after every reply without a
// word or while they wait idle, costs the member nothing: the launch's
// requests (the home's chain among them) are all answered, and 提交订单, 支付
// and 兑换 each arrive once and are accepted, with no network hint.
namespace {

using Json = nlohmann::ordered_json;
using submitting::ok;

// One parameter row; its name labels the test instance through PrintTo and the naming lambda
// below.
struct Closing {
    const char* name;
    bool afterEveryReply;  // else while idle, between the member's steps
};

// Lets gtest print a row by its name rather than by its raw bytes.
void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }

class ClosingStoreTest : public submitting::MemberTest<Closing> {
  protected:
    // Non-empty replies make the launch walk the home's whole chain: the test then expects
    // shop/web_detail to have been asked for, and the booth list's 推荐纸尿裤 to be on screen.
    ClosingStoreTest() {
        app.store().reply("shop/showslide", ok(Json::array({{{"img_url", ""}, {"type", "2"}, {"goods_id", 88}}})));
        app.store().reply("shop/web_list", ok(Json::array({{{"title", "奶粉"}, {"web_id", 100}, {"imgurl", ""}}})));
        app.store().reply("shop/booth_goods_list", ok(Json::array({{{"gc_name", "推荐纸尿裤"}, {"gc_id", 500}}})));
        app.store().reply("shop/web_detail",
                          ok({{"recommend_list", Json::array({{{"goods_id", 1},
                                                               {"goods_name", "婴儿奶粉"},
                                                               {"goods_pic", ""},
                                                               {"goods_price", 12.5},
                                                               {"goods_stork", 5}}})},
                              {"category_list", Json::array()}}));
        // The destructor sets the sink back to nullptr, so no later test writes into this
        // fixture's vector after the fixture is gone.
        platform::Log::setSink([this](const std::string& line) { console.push_back(line); });
    }
    ~ClosingStoreTest() override { platform::Log::setSink(nullptr); }

    // The store lets the idle connections go, as a store whose keep-alive ran out.
    void idle() {
        // In the AfterEveryReply case the store already drops each connection itself, so idle()
        // does nothing.
        if (!GetParam().afterEveryReply) app.store().closeConnections();
    }

    std::vector<std::string> console;
};

TEST_P(ClosingStoreTest, TheLaunchAndThePurchaseRoadLoseNoRequest) {
    // Set before launch, so that even the launch's own requests travel on connections the store
    // then closes.
    if (GetParam().afterEveryReply) app.store().closeAfterEveryReply(true);
    ASSERT_TRUE(app.launch());
    // At least once per key: this checks only that the chain reached every link, not how many
    // times a read went.
    for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/web_detail"})
        EXPECT_GE(app.store().requestCount(key), 1u) << key;
    EXPECT_TRUE(app.isShowing("推荐纸尿裤"));

    // One submitting step: the request key, the helper that pushes its screen, the driver command
    // of the tap, the reply scripted for it, and the check that the screen took the store's
    // acceptance.
    struct Step {
        const char* key;
        void (*open)(support::AppHarness&, platform::NavigationController&);
        const char* tap;
        Json reply;
        bool (*accepted)(support::AppHarness&);
    };
    // Settlement and cashier both count as accepted once the order list is on top.
    const auto showsOrders = [](support::AppHarness& app) { return app.topScreen() == "FXMyorderController"; };
    const Step road[] = {
        {"member_buy/buy_step2", submitting::openSettlement, "tap 提交订单",
         ok({{"pay_sn", "P1"}, {"order_total", "20"}, {"goods_count", "0"}, {"price_number", "0"}}), showsOrders},
        {"member_order/checkstand_save", submitting::openCashier, "tap \"支  付\"",
         ok({{"pay_sn", "P1"}, {"order_total", "99.90"}}), showsOrders},
        {"member_index/voucherexchange_save", submitting::openCouponExchange, "row 0 0", ok(Json::array()),
         [](support::AppHarness& app) {
             // A coupon exchange counts as accepted once the first coupon in the list has status
             // 1.
             auto list = app.top<CouponsListViewController>();
             return list && !list->dataArray.empty() && list->dataArray.front()->status == 1;
         }},
    };
    for (const Step& step : road) {
        SCOPED_TRACE(step.key);
        // Called twice per step: here it drops what the previous step left in the pool, and before
        // the tap it drops the connections that opening the screen used.
        idle();
        auto nav = app.topViewController()->navigationController();
        ASSERT_TRUE(nav);
        step.open(app, *nav);
        ASSERT_FALSE(HasFatalFailure());
        app.store().reply(step.key, step.reply);
        idle();
        const std::string said = app.command(step.tap);
        // rfind with position 0 tests for the prefix: the driver's reply must begin with "ok:".
        EXPECT_EQ(said.rfind("ok:", 0), 0u) << said;
        ASSERT_TRUE(app.settle());
        // Exactly one: a dropped connection must not make the client send the promise a second
        // time.
        EXPECT_EQ(app.store().requestCount(step.key), 1u);
        EXPECT_TRUE(step.accepted(app)) << app.topScreen();
    }

    EXPECT_THAT(app.hints(), ::testing::Not(::testing::Contains(kNetworkFailureHint)));
    for (const std::string& line : console) {
        EXPECT_EQ(line.find("no connection"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    }
}

// Two instances, named AfterEveryReply and WhileIdle after their rows.
INSTANTIATE_TEST_SUITE_P(StoreLetsConnectionsGo, ClosingStoreTest,
                         ::testing::Values(Closing{"AfterEveryReply", true}, Closing{"WhileIdle", false}),
                         [](const ::testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

}  // namespace
