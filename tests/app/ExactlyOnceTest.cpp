#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "SubmittingScreens.h"
#include "foundation/ShopRequest.h"
#include "member/CouponsListViewController.h"
#include "orders/AfterListViewController.h"
#include "orders/ApplyAfterSalesViewController.h"
#include "orders/FXMyOrderModel.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "product/FreshViewController.h"
#include "product/ProductModel.h"
#include "product/ProductViewController.h"
#include "support/AppHarness.h"

// Whatever the store does with a connection, one tap of a button that makes
// a promise to the store arrives there once, whatever the request's method:
// the client never sends a promise again once the store may have received
// it. Where the store may have it without an answer, the screen says the
// network failed, and the member's next tap sends it again, once. A tap that
// only reads (a list) loads its screen whatever the store did with the
// connection: a read that died unanswered on a kept connection goes again.
namespace {

using Json = nlohmann::ordered_json;
using submitting::ok;
using support::Fault;
using support::StoreServer;

struct Operation {
    const char* name;
    bool promise;  // else a read
    const char* key;
    std::function<void(support::AppHarness&, platform::NavigationController&)> open;
    const char* tap;  // the driver command of one tap
    Json reply;
    // Whether the screen shows the store's acceptance.
    std::function<bool(support::AppHarness&)> accepted;
};

bool showsOrders(support::AppHarness& app) {
    return app.topScreen() == "FXMyorderController";
}

const Operation kOperations[] = {
    {"SubmitOrder", true, "member_buy/buy_step2", submitting::openSettlement, "tap 提交订单",
     ok({{"pay_sn", "P1"}, {"order_total", "20"}, {"goods_count", "0"}, {"price_number", "0"}}),
     showsOrders},
    {"Pay", true, "member_order/checkstand_save", submitting::openCashier, "tap \"支  付\"",
     ok({{"pay_sn", "P1"}, {"order_total", "99.90"}}), showsOrders},
    {"ExchangeCoupon", true, "member_index/voucherexchange_save", submitting::openCouponExchange,
     "row 0 0", ok(Json::array()),
     [](support::AppHarness& app) {
         auto list = app.top<CouponsListViewController>();
         return list && !list->dataArray.empty() && list->dataArray.front()->status == 1;
     }},
    {"AddToCart", true, "member_cart/cart_add",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("goods/goods_detail", ok({{"goods_info",
                                                      {{"goods_id", "101"},
                                                       {"goods_name", "婴儿连体衣"},
                                                       {"goods_price", "68"},
                                                       {"goods_storage", 20}}}}));
         auto goods = ProductModel::create();
         goods->productID = "101";
         submitting::push(app, nav, ProductViewController::create(goods, 1));
     },
     "tap 加入购物车", ok({{"goods_count", 1}, {"price_number", 68}}),
     [](support::AppHarness& app) {
         auto page = app.top<ProductViewController>();
         return page && page->shopcartLabel->text() == "1";
     }},
    // The second interface's promises go as GETs.
    {"FreshHallAddToCart", true, "0301",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("0200", ok(Json::array({{{"gcId", 300}, {"gcName", "水果"}, {"backType", 2}}})));
         app.store().reply("0201", ok(Json::array({{{"gbId", "51"},
                                                    {"gbTitle", "车厘子"},
                                                    {"gbGbPrice", "12.5"},
                                                    {"shopId", "3"},
                                                    {"activityId", "21"},
                                                    {"goodsStock", 5},
                                                    {"goodsType", ""}}})));
         submitting::push(app, nav, FreshViewController::create("生鲜", 1));
     },
     "tap-image gwc", Json{{"repCode", "00"}, {"repMsg", ""}, {"cartNum", 1}, {"totalAmount", "12.5"}},
     [](support::AppHarness& app) {
         const auto hints = app.hints();
         return std::find(hints.begin(), hints.end(), "添加成功") != hints.end();
     }},
    {"ApplyForAfterSales", true, "0413",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("0409", Json{{"repCode", "00"},
                                        {"refundTotal", "10.50"},
                                        {"productList", Json::array({{{"goodsName", "婴儿湿巾"},
                                                                      {"goodsId", "101"},
                                                                      {"orderDetailId", "1021"},
                                                                      {"goodsPrice", "10.50"},
                                                                      {"goodsNum", "1"}}})},
                                        {"refundTypeList", Json::array({{{"bdId", "1"}, {"bdName", "退货退款"}}})}});
         auto order = FXMyOrderModel::create();
         order->orderId = "88";
         submitting::push(app, nav, ApplyAfterSalesViewController::create(order));
         app.swipe(187, 200, 0, 2000);  // the footer with the types and the button
         ASSERT_TRUE(app.tap("退货退款"));
     },
     "tap 提交申请", Json{{"repCode", "00"}, {"repMsg", "申请已提交"}},
     [](support::AppHarness& app) { return app.topScreen() == "AfterListViewController"; }},
    // Reads: the cart (a POST) and the after-sales cases (a GET).
    {"CartList", false, "member_cart/cart_list", [](support::AppHarness&, platform::NavigationController&) {},
     "tab 2",
     ok({{"cart_list", Json::array({{{"goods_id", "101"},
                                     {"goods_name", "婴儿连体衣"},
                                     {"goods_price", "68.00"},
                                     {"goods_sum", "68.00"},
                                     {"cart_id", "11"},
                                     {"goods_num", "1"}}})},
         {"sum", "68.00"},
         {"count", "1"}}),
     [](support::AppHarness& app) { return app.isShowing("婴儿连体衣"); }},
    {"AfterSalesCases", false, "0414",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("0414", Json{{"repCode", "00"}, {"refundlist", Json::array()}});
         submitting::push(app, nav, AfterListViewController::create(1));
     },
     "pull down", Json{{"repCode", "00"}, {"refundlist", Json::array({{{"rbId", "7"}, {"rbRefundCode", "R7"}}})}},
     [](support::AppHarness& app) {
         auto list = app.top<AfterListViewController>();
         return list && list->dataArray.size() == 1;
     }},
};

// What the store does with the connection the request travels on. The
// client's pool holds one kept connection when the member taps: the one of a
// request just answered (a warm-up).
struct StoreBehaviour {
    const char* name;
    std::optional<Fault> afterWarmUp;  // what the warm-up's connection meets
    bool closesIdle;                   // the store lets the kept connection go before the tap
    std::optional<Fault> onTap;        // what the tapped request meets (once)
    bool closesEveryConnection = false;  // after every reply, from the warm-up on
};

const StoreBehaviour kBehaviours[] = {
    {"ClosesRightAfterAReply", Fault::closeAfterReply(), false, std::nullopt},
    {"ResetsRightAfterAReply", Fault::resetAfterReply(), false, std::nullopt},
    {"ClosesAnIdleConnection", std::nullopt, true, std::nullopt},
    {"ClosesUnanswered", std::nullopt, false, Fault::closeUnanswered()},
    {"ResetsUnanswered", std::nullopt, false, Fault::resetUnanswered()},
    {"ClosesAfterEveryReply", std::nullopt, false, std::nullopt, true},
};

// Launches the member's client and brings up the operation's screen, its
// request scripted with the operation's reply.
void openFor(support::AppHarness& app, const Operation& operation) {
    ASSERT_TRUE(app.launch());
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    operation.open(app, *nav);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    app.store().reply(operation.key, operation.reply);
}

// One tap of the operation's button, settled.
void tap(support::AppHarness& app, const Operation& operation) {
    const std::string said = app.command(operation.tap);
    EXPECT_EQ(said.rfind("ok:", 0), 0u) << said << app.dumpText();
    ASSERT_TRUE(app.settle());
}

using Row = std::tuple<Operation, StoreBehaviour>;
void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}
void PrintTo(const StoreBehaviour& behaviour, std::ostream* out) {
    *out << behaviour.name;
}

class ExactlyOnceTest : public submitting::MemberTest<Row> {
  protected:
    // A read of the test's own through the client's pool, answered.
    void warmUp() {
        bool answered = false;
        auto client = platform::HttpClient::create();
        client->kind = platform::RequestKind::Read;
        client->POST(
            app.store().baseURL() + "api/index.php?act=index&op=warm_up", {},
            [&](const Json&) { answered = true; },
            [&](const platform::HttpError&) { answered = true; });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered; }, 10.0));
    }
};

TEST_P(ExactlyOnceTest, EachPromiseArrivesOnceAndEachReadLoads) {
    const auto& [operation, store] = GetParam();
    ASSERT_NO_FATAL_FAILURE(openFor(app, operation));

    // Only the warm-up's connection stays in the pool.
    app.store().closeConnections();
    app.store().clearLog();
    if (store.closesEveryConnection) app.store().closeAfterEveryReply(true);
    if (store.afterWarmUp) app.store().fault("index/warm_up", *store.afterWarmUp, 1);
    const std::size_t hangUps = app.store().hangUps();
    warmUp();
    if (store.afterWarmUp || store.closesEveryConnection) {
        ASSERT_TRUE(app.store().awaitHangUps(hangUps + 1));
    }
    if (store.closesIdle) app.store().closeConnections();
    if (store.onTap) app.store().fault(operation.key, *store.onTap, 1);

    ASSERT_NO_FATAL_FAILURE(tap(app, operation));
    const auto sent = app.store().requestsFor(operation.key);
    if (!operation.promise) {
        ASSERT_GE(sent.size(), 1u);
        if (store.onTap) {
            // It died on the kept connection and went again, once, on a new one.
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_TRUE(sent[0].reusedConnection);
            EXPECT_FALSE(sent[1].reusedConnection);
        } else {
            EXPECT_LE(sent.size(), 2u);
        }
        EXPECT_THAT(app.hints(), ::testing::Not(::testing::Contains(kNetworkFailureHint)));
    } else {
        ASSERT_EQ(sent.size(), 1u);
        // On a connection opened for it: never one the store may have let go.
        EXPECT_FALSE(sent[0].reusedConnection);
        if (store.onTap) {
            EXPECT_THAT(app.hints(), ::testing::Contains(kNetworkFailureHint));
            EXPECT_FALSE(operation.accepted(app));
            app.advance(3);
            ASSERT_NO_FATAL_FAILURE(tap(app, operation));
            EXPECT_EQ(app.store().requestCount(operation.key), 2u);
        } else {
            EXPECT_THAT(app.hints(), ::testing::Not(::testing::Contains(kNetworkFailureHint)));
        }
    }
    EXPECT_TRUE(operation.accepted(app)) << app.topScreen() << "\n" << app.dumpText();
}

// The store sends the tapped request to another store. What carries the
// member's values (a form's body, a promise's address) goes no further: the
// screen shows the network hint, and the other store hears nothing. A read
// sent as a GET carries nothing but its new address, and loads from there.
class RedirectElsewhereTest : public submitting::MemberTest<Operation> {};

TEST_P(RedirectElsewhereTest, WhatCarriesTheMembersValuesStaysAtItsStore) {
    const Operation& operation = GetParam();
    support::StoreServer other;
    other.reply(operation.key, operation.reply);
    ASSERT_NO_FATAL_FAILURE(openFor(app, operation));
    app.store().clearLog();
    // The same operation at the other store, without the member's values.
    const std::string key = operation.key;
    const std::size_t slash = key.find('/');
    const std::string elsewhere =
        other.baseURL() + (slash == std::string::npos ? actionPath(key) + "?reqCode=" + key
                                                      : apiPath(key.substr(0, slash), key.substr(slash + 1)));
    app.store().fault(operation.key, Fault::redirect(307, elsewhere), 1);

    ASSERT_NO_FATAL_FAILURE(tap(app, operation));
    const auto sent = app.store().requestsFor(operation.key);
    ASSERT_EQ(sent.size(), 1u);
    if (!operation.promise && sent[0].method == "GET") {
        for (const auto& r : other.requests()) EXPECT_FALSE(r.has("user")) << r.key;
        EXPECT_TRUE(operation.accepted(app)) << app.dumpText();
        return;
    }
    EXPECT_EQ(other.requestCount(), 0u);
    EXPECT_THAT(app.hints(), ::testing::Contains(kNetworkFailureHint));
    EXPECT_FALSE(operation.accepted(app));
}

INSTANTIATE_TEST_SUITE_P(StoreSendsItElsewhere, RedirectElsewhereTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(StoreLosesTheConnection, ExactlyOnceTest,
                         ::testing::Combine(::testing::ValuesIn(kOperations),
                                            ::testing::ValuesIn(kBehaviours)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
