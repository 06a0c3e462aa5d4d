/*
 * Checks six shop screens against server replies that leave fields out. For each case it launches
 * a fresh AppHarness over a baseline of stubbed replies (login, version and a two-line cart), adds
 * the case's own replies, and runs the case's action to reach the screen. It then checks that
 * whole texts show, that fragments appear within no text, and runs any extra check. In every case
 * neither "(null)" nor "<null>" may appear anywhere.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "orders/AfterDetailViewController.h"
#include "orders/ApplyAfterSalesViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "orders/FXMyOrderModel.h"
#include "platform/kits/KitsState.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;
using support::AppHarness;

// Wraps a payload in the success envelope: repCode "00", an empty repMsg and the payload under
// listData. The two after-sales replies below skip it and put their lists at the top level.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// One cart row of 2 items at 10.00, totalling 20.00. Two such rows match the baseline count "4",
// which is why the settle button reads "结算(4)".
Json cartLine(const char* cartId, const char* goodsId) {
    return {{"goods_id", goodsId}, {"goods_name", std::string("商品") + goodsId}, {"goods_price", "10.00"},
            {"goods_sum", "20.00"}, {"cart_id", cartId}, {"goods_num", "2"}};
}

// `screen` pushed on the selected tab, as its opener would.
void push(AppHarness& app, const std::shared_ptr<platform::ViewController>& screen) {
    // The selected tab's top screen must sit in a navigation controller. ASSERT_TRUE in a void
    // helper returns only from the helper, so the case carries on after a failure.
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    nav->pushViewController(screen, false);
    // Lets the pushed screen load and receive its stubbed replies before the case checks it.
    ASSERT_TRUE(app.settle());
}

// Where the cart, the settlement, the orders and the after-sales screens show
// a value the server left out: nothing of it, and no fixed words around
// nothing; a caption before it stays.
TEST(MissingValues, ShopScreensShowNothingForALeftOutValue) {
    // One screen under test, with the replies that leave values out and what must and must not
    // show afterwards.
    struct Case {
        const char* where;
        std::map<std::string, Json> replies;
        std::function<void(AppHarness&)> act;
        std::vector<std::string> shows;  // whole texts
        std::vector<std::string> hides;  // not within any text
        // Left empty by cases that need no extra check; the loop skips an empty one.
        std::function<void(AppHarness&)> check = {};
    };
    const Case cases[] = {
        {"cart after a quantity change whose reply leaves out the count",
         {{"member_cart/cart_edit_quantity", ok({{"goods_price", "10.00"}, {"total_price", "30.00"}})}},
         [](AppHarness& app) {
             // Tab index 2 holds the cart, the same index whose badge the check reads.
             ASSERT_TRUE(app.tapTab(2));
             // Tapping the first "addButton" changes a quantity. The reply has no count, so no "（"
             // may appear and tab 2 must have no badge.
             ASSERT_TRUE(app.tapImage("addButton", 0));
         },
         {"购物车清单"},
         {"（"},
         [](AppHarness& app) { EXPECT_EQ(app.tabBadges().at(2), std::nullopt); }},
        {"settlement without the coupon count, the points or the goods count",
         {{"member_buy/buy_step1",
           ok({{"goods_total", "100"}, {"actual_price", "100.00"}, {"allow_offpay", "1"},
               {"address_info", {{"address_id", "21"}, {"true_name", "小禾妈妈"}, {"mob_phone", "13800138000"},
                                 {"address", "文三路 90 号"}}}})}},
         [](AppHarness& app) {
             ASSERT_TRUE(app.tapTab(2));
             ASSERT_TRUE(app.tap("结算(4)"));
             ASSERT_EQ(app.topScreen(), "KNShopCarSettleController");
         },
         {"文三路 90 号", "优惠劵"},
         {"可用积分", "可抵押", "共"}},
        {"order list row without its number and goods name",
         {{"member_order/order_list",
           ok(Json::array({{{"order_id", "1"}, {"state_type", "3"}, {"order_list", Json::array({{{"goods_id", "1000"}}})}}}))}},
         [](AppHarness& app) {
             // Tab 3 holds the member screen with the link to the whole order list.
             ASSERT_TRUE(app.tapTab(3));
             ASSERT_TRUE(app.tap("查看全部订单"));
         },
         {"订单号:"},
         {}},
        {"order detail without number, receiver, store, payment and delivery",
         {{"member_order/show_order", ok({{"state_type", "3"}, {"goods_list", Json::array({{{"goods_id", "1000"}}})}})}},
         [](AppHarness& app) { push(app, FXMyOrderDetailController::create("103", 1)); },
         {"订单号：", "支付方式", "配送方式"},
         {"x"}},
        {"after-sales case without number, state, receiver, store or time",
         {{"0415", {{"repCode", "00"}, {"refundList", Json::array({{{"goodsId", "101"}}})}}}},
         [](AppHarness& app) { push(app, AfterDetailViewController::create("7")); },
         {"退货单号：", "申请时间："},
         {"x"}},
        {"after-sales application without store, address, goods name, count and type name",
         {{"0409", {{"repCode", "00"}, {"productList", Json::array({{{"goodsId", "101"}, {"orderDetailId", "1021"}}})},
                    {"refundTypeList", Json::array({{{"bdId", "1"}}})}}}},
         [](AppHarness& app) { push(app, ApplyAfterSalesViewController::create(FXMyOrderModel::create())); },
         {"取货地址", "售后类型"},
         {"×"}},
    };
    // Each case runs on its own app, so one case's state and replies never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Clears kit state left by the previous case's app before a new app is built.
        platform::resetKits();
        AppHarness app([] { return AppDelegate::create(); });
        // Any operation without its own stub gets a success with an empty list.
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("index/app_version", ok({{"upgrade", 0}}));
        app.store().reply("member_cart/cart_list",
                          ok({{"cart_list", {cartLine("11", "101"), cartLine("12", "102")}}, {"sum", "40.00"},
                              {"count", "4"}}));
        for (const auto& [operation, reply] : c.replies) app.store().reply(operation, reply);
        // The preset userid matches the stubbed login's userid 1024.
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        ASSERT_TRUE(app.launch());
        c.act(app);
        for (const auto& text : c.shows) EXPECT_TRUE(app.isShowing(text)) << text;
        // The true argument matches within texts, so a fragment such as "共" fails wherever it
        // appears. The shows loop instead compares whole texts.
        for (const auto& text : c.hides) EXPECT_FALSE(app.isShowing(text, true)) << text;
        if (c.check) c.check(app);
        // On failure it prints every visible text, to find where a null placeholder leaked.
        for (const char* left : {"(null)", "<null>"}) EXPECT_FALSE(app.isShowing(left, true)) << app.dumpText();
    }
}

}  // namespace
