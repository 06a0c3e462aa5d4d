/*
 * Tests the two lists opened from the settlement screen: the goods being settled, from section 1,
 * and the coupon chooser, from section 3. Each test first settles the fixture's cart, which gives
 * cart_show_ids "11,12", goods worth 100.00 and a coupon on offer. It then stubs the
 * cart_show_list or buy_voucher_list reply. A chosen coupon is written back onto the settlement
 * screen, so its couponsId, amount and bottom-bar total can be checked. Tests that change the
 * device time zone have it reset after each test.
 */
#include "SettlementFixture.h"

#include "cart/AvailableCouponsListViewController.h"
#include "cart/ShopCartGoodsListViewController.h"
#include "member/CouponsListCell.h"
#include "orders/FXMyOrderDetailCell.h"
#include "platform/text/DateFormat.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::IndexPath;

// The goods being settled and the coupon chooser, opened from the settlement.
class SettlementListsTest : public SettlementTest {
protected:
    // Price, sum and count are Json so a test can send numbers, strings or null.
    static Json goodsLine(const Json& price, const Json& sum, const Json& num) {
        return {{"goods_name", "婴儿纸尿裤"}, {"goods_image_url", "http://127.0.0.1:1/n.png"},
                {"goods_price", price},       {"goods_sum", sum},
                {"goods_num", num}};
    }
    // end is the server's timestamp, shown as a date in the device's time zone.
    static Json coupon(const Json& id, const Json& price, const Json& end) {
        return {{"voucher_t_id", id}, {"voucher_price", price}, {"voucher_title", "满100减10"}, {"voucher_end_date", end}};
    }
    std::shared_ptr<ShopCartGoodsListViewController> openGoods() {
        settle();
        EXPECT_TRUE(app.selectRow(1, 0));
        return app.top<ShopCartGoodsListViewController>();
    }
    std::shared_ptr<AvailableCouponsListViewController> openCoupons() {
        settle();
        EXPECT_TRUE(app.selectRow(3, 0));
        return app.top<AvailableCouponsListViewController>();
    }
    template <class Cell, class Screen>
    std::shared_ptr<Cell> row(Screen& screen, long section) {
        // Each entry of these lists sits alone in its own section at row 0.
        return std::dynamic_pointer_cast<Cell>(screen.cellForRowAtIndexPath(*screen.tableView, IndexPath::forRow(0, section)));
    }
    // Resets the time zone after each test, since some tests here change it.
    void TearDown() override { platform::DateFormat::setCurrentTimeZone(""); }
};

// A price of 12.5 shows as ￥12.50, a count of 3 as x3 and a sum of 37.5 as ￥37.50. A null price
// shows as ￥0.00.
TEST_F(SettlementListsTest, TheGoodsRowListsTheLinesBeingSettled) {
    app.store().reply("member_cart/cart_show_list",
                      ok({{"cart_list", Json::array({goodsLine("12.5", "37.5", 3), goodsLine(Json(), Json(), "1")})}}));
    auto list = openGoods();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), "详情");
    // cart_show_ids is taken from buy_step1's reply.
    EXPECT_EQ(sent("member_cart/cart_show_list"),
              (std::vector<std::string>{"cart_show_ids=11,12", "userid=1024", "store_id=1"}));
    ASSERT_EQ(list->goodsArray.size(), 2u);
    auto first = row<FXMyOrderDetailCell>(*list, 0);
    EXPECT_EQ(first->reuseIdentifier(), "OrderDetailCell");
    EXPECT_EQ((std::vector<std::string>{first->GoodsPrice->text(), first->GoodsCount->text(),
                                        first->preferentialDescribeLabel->text()}),
              (std::vector<std::string>{"￥12.50", "x3", "小计：￥37.50"}));
    EXPECT_TRUE(first->GoodsDetail->isHidden());  // no goods kind comes with these lines
    auto second = row<FXMyOrderDetailCell>(*list, 1);
    EXPECT_EQ(second->GoodsPrice->text(), "￥0.00");
    EXPECT_EQ(list->heightForRowAtIndexPath(*list->tableView, IndexPath::forRow(0, 0)), 120);
    // A plain line's tap only deselects it.
    ASSERT_TRUE(app.selectRow(0, 0));
    // No bundle overlay is built for a plain line.
    EXPECT_FALSE(list->BGView);
}

// An empty or missing cart_list gives the "没有商品" hint. A refusal gives an alert with its repMsg
// instead. The goods array stays empty in every case.
TEST_F(SettlementListsTest, NoLinesOrAFailureLeaveTheListEmpty) {
    const struct {
        const char* name;
        Json reply;
        const char* hint;
        const char* alert;
    } cases[] = {
        {"empty", ok({{"cart_list", Json::array()}}), "没有商品", nullptr},
        {"missing", ok(Json::object()), "没有商品", nullptr},
        {"refused", refused("03", "请重新登录"), nullptr, "请重新登录"},
    };
    settle();
    for (const auto& c : cases) {
        app.store().reply("member_cart/cart_show_list", c.reply);
        ASSERT_TRUE(app.selectRow(1, 0));
        auto list = app.top<ShopCartGoodsListViewController>();
        ASSERT_TRUE(list) << c.name;
        EXPECT_TRUE(list->goodsArray.empty()) << c.name;
        if (c.hint) {
            // Only the latest hint is checked, since earlier ones may still be showing.
            EXPECT_EQ(app.hints().back(), c.hint) << c.name;
        }
        if (c.alert) {
            ASSERT_TRUE(app.alert()) << c.name;
            EXPECT_EQ(app.alert()->message, c.alert) << c.name;
            app.tapAlertButton(0);
        }
        ASSERT_TRUE(app.back());
    }
}

TEST_F(SettlementListsTest, ABundleLineShowsItsPlanOverTheDimmedList) {
    app.store().reply("member_cart/cart_show_list", ok({{"cart_list", Json::array({goodsLine("99", "99", "1")})}}));
    auto list = openGoods();
    ASSERT_TRUE(list);
    // goodsType "9" marks a bundle line. It is set directly and the table reloaded, so the cell
    // shows its detail button.
    list->goodsArray[0]->goodsType = "9";
    list->goodsArray[0]->planDetailInfo = std::string(400, 'x');
    list->tableView->reloadData();
    EXPECT_FALSE(row<FXMyOrderDetailCell>(*list, 0)->GoodsDetail->isHidden());
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_TRUE(app.isShowing("套餐详情"));
    ASSERT_TRUE(list->visualEffectView);
    // A long plan is cut at 140 points.
    double planHeight = 0;
    // The tallest subview is taken as the plan's text height; 400 characters would overflow
    // without the 140-point cap.
    for (const auto& view : list->BGView->subviews()) planHeight = std::max(planHeight, view->frame().height());
    EXPECT_EQ(planHeight, 140);
    // Fires the blurred view's tap recognizer, which dismisses the plan.
    list->visualEffectView->gestureRecognizers()[0]->recognize();
    EXPECT_FALSE(list->BGView);
    EXPECT_FALSE(app.isShowing("套餐详情"));
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_TRUE(app.back());
    // Leaving the list while a plan is shown must not carry the plan over to the settlement.
    EXPECT_FALSE(app.isShowing("套餐详情"));
    EXPECT_TRUE(app.top<KNShopCarSettleController>());
}

TEST_F(SettlementListsTest, ATappedCouponGoesBackAsSentAndIsApplied) {
    platform::DateFormat::setCurrentTimeZone("Asia/Shanghai");
    app.store().reply("member_buy/buy_voucher_list",
                      ok(Json::array({coupon(31, 10, "1798761600"), coupon("32", "20", Json())})));
    auto chooser = openCoupons();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->navigationItem().title(), "可用优惠券");
    EXPECT_EQ(sent("member_buy/buy_voucher_list"),
              (std::vector<std::string>{"store_id=1", "userid=1024", "cart_id=11|2,12|1", "ifcart=1"}));
    auto first = row<CouponsListCell>(*chooser, 0);
    EXPECT_EQ(first->priceLabel->text(), "10");
    EXPECT_EQ(first->describeLabel->text(), "满100减10");
    EXPECT_EQ(first->validityLabel->text(), "有效期至：2027-01-01");  // midnight Greenwich, 8 hours east
    EXPECT_EQ(first->backView->backgroundColor(), platform::Color::rgb(251, 124, 175));
    EXPECT_EQ(row<CouponsListCell>(*chooser, 1)->validityLabel->text(), "有效期至：1970-01-01");

    ASSERT_TRUE(app.selectRow(0, 0));
    auto screen = app.top<KNShopCarSettleController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->couponsId, "31");
    EXPECT_EQ(screen->cbAmount, "10");
    // 100.00 minus the 10 coupon gives 90.00.
    EXPECT_EQ(screen->labelIntroduce->text(), "共3件    实付款：￥90.00");
}

TEST_F(SettlementListsTest, ACouponWithoutAnIdIsListedButCannotBeApplied) {
    // Null, empty, blank, "(null)", an array and a boolean all count as having no id, as does the
    // record with voucher_t_id removed.
    const Json ids[] = {Json(), "", "   ", "(null)", Json::array({31}), true};
    Json coupons = Json::array();
    for (const auto& id : ids) coupons.push_back(coupon(id, 10, "0"));
    coupons.push_back(coupon(7, "9.9", "0"));
    Json missing = coupon(31, 10, "0");
    missing.erase("voucher_t_id");
    coupons.push_back(missing);
    app.store().reply("member_buy/buy_voucher_list", ok(coupons));
    auto chooser = openCoupons();
    ASSERT_TRUE(chooser);
    // All eight coupons are listed, including the ones that cannot be applied.
    ASSERT_EQ(chooser->dataArray.size(), 8u);
    for (long section : {0, 1, 2, 3, 4, 5, 7}) {
        ASSERT_TRUE(app.selectRow(section, 0)) << section;
        EXPECT_EQ(app.topViewController(), chooser) << section;
    }
    ASSERT_TRUE(app.selectRow(6, 0));
    auto screen = app.top<KNShopCarSettleController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->couponsId, "7");
    // 100.00 minus 9.9 gives 90.10.
    EXPECT_EQ(screen->labelIntroduce->text(), "共3件    实付款：￥90.10");
}

TEST_F(SettlementListsTest, TheValidityDateFollowsTheDevicesZone) {
    app.store().reply("member_buy/buy_voucher_list", ok(Json::array({coupon("31", "10", "1798761600")})));
    const struct {
        const char* zone;
        const char* shown;
    } zones[] = {{"Europe/London", "有效期至：2027-01-01"}, {"Asia/Tokyo", "有效期至：2027-01-01"},
                 {"America/New_York", "有效期至：2026-12-31"}};
    auto chooser = openCoupons();
    ASSERT_TRUE(chooser);
    for (const auto& z : zones) {
        platform::DateFormat::setCurrentTimeZone(z.zone);
        EXPECT_EQ(row<CouponsListCell>(*chooser, 0)->validityLabel->text(), z.shown) << z.zone;
    }
}

TEST_F(SettlementListsTest, NoCouponsOrBackingOutChangesNothing) {
    app.store().reply("member_buy/buy_voucher_list", ok(Json::object()));
    auto chooser = openCoupons();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(app.hints().back(), "没有可用优惠券");
    ASSERT_TRUE(app.back());
    auto screen = app.top<KNShopCarSettleController>();
    // An empty reply leaves the coupon unset and the total at the step's 100.00.
    EXPECT_FALSE(screen->couponsId);
    EXPECT_EQ(screen->moneyM->totalAmount, "100.00");
}

}  // namespace
