#include "SettlementFixture.h"

#include "cart/AvailableCouponsListViewController.h"
#include "cart/ShopCartGoodsListViewController.h"
#include "orders/FXMyOrderDetailCell.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::IndexPath;

// The goods being settled, opened from the settlement.
class SettlementListsTest : public SettlementTest {
protected:
    static Json goodsLine(const Json& price, const Json& sum, const Json& num) {
        return {{"goods_name", "婴儿纸尿裤"}, {"goods_image_url", "http://127.0.0.1:1/n.png"},
                {"goods_price", price},       {"goods_sum", sum},
                {"goods_num", num}};
    }
    std::shared_ptr<ShopCartGoodsListViewController> openGoods() {
        settle();
        EXPECT_TRUE(app.selectRow(1, 0));
        return app.top<ShopCartGoodsListViewController>();
    }
    template <class Cell, class Screen>
    std::shared_ptr<Cell> row(Screen& screen, long section) {
        return std::dynamic_pointer_cast<Cell>(screen.cellForRowAtIndexPath(*screen.tableView, IndexPath::forRow(0, section)));
    }
};

TEST_F(SettlementListsTest, TheGoodsRowListsTheLinesBeingSettled) {
    app.store().reply("member_cart/cart_show_list",
                      ok({{"cart_list", Json::array({goodsLine("12.5", "37.5", 3), goodsLine(Json(), Json(), "1")})}}));
    auto list = openGoods();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), "详情");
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
    EXPECT_FALSE(list->BGView);
}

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
    list->goodsArray[0]->goodsType = "9";
    list->goodsArray[0]->planDetailInfo = std::string(400, 'x');
    list->tableView->reloadData();
    EXPECT_FALSE(row<FXMyOrderDetailCell>(*list, 0)->GoodsDetail->isHidden());
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_TRUE(app.isShowing("套餐详情"));
    ASSERT_TRUE(list->visualEffectView);
    // A long plan is cut at 140 points.
    double planHeight = 0;
    for (const auto& view : list->BGView->subviews()) planHeight = std::max(planHeight, view->frame().height());
    EXPECT_EQ(planHeight, 140);
    list->visualEffectView->gestureRecognizers()[0]->recognize();
    EXPECT_FALSE(list->BGView);
    EXPECT_FALSE(app.isShowing("套餐详情"));
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_TRUE(app.back());
    EXPECT_FALSE(app.isShowing("套餐详情"));
    EXPECT_TRUE(app.top<KNShopCarSettleController>());
}

}  // namespace
