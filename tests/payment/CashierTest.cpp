#include "PaymentFixture.h"

#include "payment/PayCell.h"

namespace {

using Json = nlohmann::ordered_json;

class CashierTest : public PaymentTest {
protected:
    // Which method rows show the check mark, in order.
    std::vector<bool> marks(const std::shared_ptr<KNCashierController>& cashier) {
        std::vector<bool> out;
        cashier->tableView->layoutIfNeeded();
        for (long row = 1; row < cashier->tableView->numberOfRowsInSection(1); ++row) {
            auto cell = std::dynamic_pointer_cast<PayCell>(cashier->tableView->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 1)));
            out.push_back(cell && !cell->iconIV->isHidden());
        }
        return out;
    }
};

TEST_F(CashierTest, ListsTheStoresMethodsUnderTheAmount) {
    launch();
    auto cashier = openCashier();
    EXPECT_EQ(sent("member_order/checkstand"), (std::vector<std::string>{"store_id=1", "userid=1024"}));
    EXPECT_EQ(cashier->navigationItem().title(), "收银台");
    for (const char* text : {"订单金额", "99.90元", "支付方式", "微信支付", "微信支付说明", "支付宝", "货到付款", "支  付"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    EXPECT_EQ(marks(cashier), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(cashier->shopCarPayModel);
    EXPECT_EQ(cashier->shopCarPayModel->payId, "1");
    auto cell = std::dynamic_pointer_cast<PayCell>(cashier->tableView->cellForRowAtIndexPath({1, 1}));
    EXPECT_EQ(cell->payImgV->image().name(), "HeadPortrait");  // the icon could not be loaded
}

TEST_F(CashierTest, TheAcceptedTotalShowsExactlyAndWhatIsNoNumberAsZero) {
    const std::pair<Json, const char*> totals[] = {
        {"1234567.89", "1234567.89元"}, {16777217, "16777217.00元"}, {"99999999.99", "99999999.99元"},
        {"1e400", "0.00元"},           {"abc", "0.00元"},
    };
    app.store().reply("member_buy/call_pay_sn", refused("稍后"));
    launch();
    openCashier();
    for (const auto& [total, shown] : totals) {
        Json reply = provider();
        reply["order_total"] = total;
        app.store().reply("member_order/checkstand_save", ok(reply));
        payWith(1);
        EXPECT_TRUE(app.isShowing(shown)) << total;
    }
}

TEST_F(CashierTest, ATappedMethodIsTheOnlyOneMarkedAndTheOneSubmitted) {
    launch();
    auto cashier = openCashier();
    ASSERT_TRUE(app.selectRow(1, 3));
    EXPECT_EQ(marks(cashier), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(app.selectRow(1, 0));  // the "支付方式" row changes nothing
    EXPECT_EQ(marks(cashier), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(app.selectRow(1, 2));
    EXPECT_EQ(marks(cashier), (std::vector<bool>{false, true, false}));
    app.store().reply("member_order/checkstand_save", refused("订单已支付"));
    ASSERT_TRUE(app.tap("支  付"));
    EXPECT_EQ(sent("member_order/checkstand_save"),
              (std::vector<std::string>{"store_id=1", "userid=1024", "pay_sn=P1", "payment_id=2"}));
    EXPECT_EQ(app.alert()->message, "订单已支付");
    EXPECT_TRUE(alipay().orders().empty());
}

TEST_F(CashierTest, NoChosenMethodAsksForOneAndSendsNothing) {
    const struct {
        const char* name;
        Json listData;
    } cases[] = {
        {"empty list", Json::array()},
        {"no default", Json::array({method("1", "微信支付", "0"), method("2", "支付宝", "0")})},
        {"not a list", Json{{"payment_id", "1"}}},
    };
    launch();
    for (const auto& c : cases) {
        app.store().reply("member_order/checkstand", ok(c.listData));
        auto cashier = openCashier();
        EXPECT_TRUE(app.isShowing("支付方式")) << c.name;
        ASSERT_TRUE(app.tap("支  付"));
        ASSERT_TRUE(app.alert()) << c.name;
        EXPECT_EQ(app.alert()->message, "请选择支付方式") << c.name;
        EXPECT_EQ(app.store().requestCount("member_order/checkstand_save"), 0u) << c.name;
        app.tapAlertButton(0);
        app.back();
    }
}

TEST_F(CashierTest, OfTwoDefaultMethodsBothAreMarkedAndTheLaterIsSubmitted) {
    app.store().reply("member_order/checkstand",
                      ok(Json::array({method("1", "微信支付", "1"), method("2", "支付宝", "1")})));
    app.store().reply("member_order/checkstand_save", refused("稍后再试"));
    launch();
    auto cashier = openCashier();
    EXPECT_EQ(marks(cashier), (std::vector<bool>{true, true}));
    ASSERT_TRUE(app.tap("支  付"));
    EXPECT_EQ(sent("member_order/checkstand_save").back(), "payment_id=2");
}

TEST_F(CashierTest, AGuestIsAskedToLogInInsteadOfPaying) {
    launch();
    openCashier();
    app.setDefault("userid", "0");
    ASSERT_TRUE(app.tap("支  付"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(app.store().requestCount("member_order/checkstand_save"), 0u);
}

TEST_F(CashierTest, FailuresOfTheMethodListShowTheirMessageOrHint) {
    app.store().reply("member_order/checkstand", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    launch();
    openCashier();
    EXPECT_EQ(app.alert()->message, "登录已过期");  // "03" is an ordinary refusal here
    app.tapAlertButton(0);
    app.back();
    app.store().fault("member_order/checkstand", support::Fault::closeConnection());
    openCashier();
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
}

TEST_F(CashierTest, CashOnDeliveryEndsOnTheMemberTabsOrderList) {
    launch();
    openCashier();
    payWith(3);
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    auto tabs = tabBar();
    EXPECT_EQ(tabs->selectedIndex(), 3);
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers()[0]);
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_TRUE(wechat().sentRequests().empty());
    EXPECT_TRUE(alipay().orders().empty());
}

TEST_F(CashierTest, BackPopsOrFromTheSettlementGoesHome) {
    launch();
    openCashier(1);
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "HomePageViewController");

    ASSERT_TRUE(app.tapTab(2));
    openCashier(2);
    openCashier(2);
    ASSERT_TRUE(app.back());
    auto tabs = tabBar();
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
    auto cart = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers()[2]);
    EXPECT_EQ(cart->viewControllers().size(), 1u);
}

}  // namespace
