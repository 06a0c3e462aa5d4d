#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "SubmittingScreens.h"
#include "foundation/ShopRequest.h"
#include "member/CouponsListViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "product/ProductModel.h"
#include "product/ProductViewController.h"
#include "support/AppHarness.h"

// Whatever the store does with a connection, one tap of a button that makes
// a promise to the store arrives there once: the client never sends a
// request again once the store may have received it. Where the store may
// have it without an answer, the screen says the network failed, and the
// member's next tap sends it again, once.
namespace {

using Json = nlohmann::ordered_json;
using submitting::ok;
using support::Fault;
using support::StoreServer;

struct Operation {
    const char* name;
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
    {"SubmitOrder", "member_buy/buy_step2", submitting::openSettlement, "tap 提交订单",
     ok({{"pay_sn", "P1"}, {"order_total", "20"}, {"goods_count", "0"}, {"price_number", "0"}}),
     showsOrders},
    {"Pay", "member_order/checkstand_save", submitting::openCashier, "tap \"支  付\"",
     ok({{"pay_sn", "P1"}, {"order_total", "99.90"}}), showsOrders},
    {"ExchangeCoupon", "member_index/voucherexchange_save", submitting::openCouponExchange,
     "row 0 0", ok(Json::array()),
     [](support::AppHarness& app) {
         auto list = app.top<CouponsListViewController>();
         return list && !list->dataArray.empty() && list->dataArray.front()->status == 1;
     }},
    {"AddToCart", "member_cart/cart_add",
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
};

// What the store does with the connection the request travels on. The
// client's pool holds one kept connection when the member taps: the one of a
// request just answered (a warm-up).
struct StoreBehaviour {
    const char* name;
    std::optional<Fault> afterWarmUp;  // what the warm-up's connection meets
    bool closesIdle;                   // the store lets the kept connection go before the tap
    std::optional<Fault> onTap;        // what the tapped request meets (once)
};

const StoreBehaviour kBehaviours[] = {
    {"ClosesRightAfterAReply", Fault::closeAfterReply(), false, std::nullopt},
    {"ResetsRightAfterAReply", Fault::resetAfterReply(), false, std::nullopt},
    {"ClosesAnIdleConnection", std::nullopt, true, std::nullopt},
    {"ClosesUnanswered", std::nullopt, false, Fault::closeUnanswered()},
    {"ResetsUnanswered", std::nullopt, false, Fault::resetUnanswered()},
};

using Row = std::tuple<Operation, StoreBehaviour>;
void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}
void PrintTo(const StoreBehaviour& behaviour, std::ostream* out) {
    *out << behaviour.name;
}

class ExactlyOnceTest : public submitting::MemberTest<Row> {
  protected:
    // A request of the test's own through the client's pool, answered.
    void warmUp() {
        bool answered = false;
        platform::HttpClient::create()->POST(
            app.store().baseURL() + "api/index.php?act=index&op=warm_up", {},
            [&](const Json&) { answered = true; },
            [&](const platform::HttpError&) { answered = true; });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answered; }, 10.0));
    }
    void tap(const Operation& operation) {
        const std::string said = app.command(operation.tap);
        EXPECT_EQ(said.rfind("ok:", 0), 0u) << said << app.dumpText();
        ASSERT_TRUE(app.settle());
    }
};

TEST_P(ExactlyOnceTest, EachTapArrivesOnce) {
    const auto& [operation, store] = GetParam();
    ASSERT_TRUE(app.launch());
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    operation.open(app, *nav);
    ASSERT_FALSE(HasFatalFailure());
    app.store().reply(operation.key, operation.reply);

    // Only the warm-up's connection stays in the pool.
    app.store().closeConnections();
    if (store.afterWarmUp) app.store().fault("index/warm_up", *store.afterWarmUp, 1);
    const std::size_t hangUps = app.store().hangUps();
    warmUp();
    if (store.afterWarmUp) {
        ASSERT_TRUE(app.store().awaitHangUps(hangUps + 1));
    }
    if (store.closesIdle) app.store().closeConnections();
    if (store.onTap) app.store().fault(operation.key, *store.onTap, 1);

    tap(operation);
    const auto sent = app.store().requestsFor(operation.key);
    ASSERT_EQ(sent.size(), 1u);
    if (store.onTap) {
        // On the kept connection: the one the transport would have sent it again from.
        EXPECT_TRUE(sent[0].reusedConnection);
        EXPECT_THAT(app.hints(), ::testing::Contains(kNetworkFailureHint));
        EXPECT_FALSE(operation.accepted(app));
        app.advance(3);
        tap(operation);
        EXPECT_EQ(app.store().requestCount(operation.key), 2u);
    } else {
        // The kept connection was gone: a new one, at no cost to the member.
        EXPECT_FALSE(sent[0].reusedConnection);
        EXPECT_THAT(app.hints(), ::testing::Not(::testing::Contains(kNetworkFailureHint)));
    }
    EXPECT_TRUE(operation.accepted(app)) << app.topScreen() << "\n" << app.dumpText();
}

INSTANTIATE_TEST_SUITE_P(StoreLosesTheConnection, ExactlyOnceTest,
                         ::testing::Combine(::testing::ValuesIn(kOperations),
                                            ::testing::ValuesIn(kBehaviours)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
