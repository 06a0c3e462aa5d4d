/*
 * Tests the discover tab (PromotionViewController on tab 1), which lists banner activities from
 * shop/faxian_list, and PromotionListViewController, which lists one activity's goods from
 * shop/faxian_goods_list. Replies are queued on the fixture's store. The tests check how refresh
 * and load-more merge rows, how refusals are shown, the row layout, and how back leaves each list.
 */
#include "GoodsListsFixture.h"

#include "app/MainViewController.h"
#include "catalogue/PromotionListViewController.h"
#include "catalogue/PromotionViewController.h"
#include "foundation/QV_CallMethod.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace {

using platform::IndexPath;

class PromotionTest : public GoodsListsTest {
protected:
    // Builds one banner row per id, each with an empty image.
    static Json banners(std::vector<std::string> ids) {
        Json rows = Json::array();
        for (const auto& id : ids) rows.push_back({{"xianshi_id", id}, {"xianshi_image", ""}});
        return rows;
    }
    std::shared_ptr<PromotionViewController> discover() {
        app.tapTab(1);
        return app.top<PromotionViewController>();
    }
    std::string emptyLabel(const std::shared_ptr<platform::TableView>& table) {
        auto label = std::dynamic_pointer_cast<platform::Label>(table->tableHeaderView());
        return label ? label->text() : "";
    }
};

TEST_F(PromotionTest, TheDiscoverTabMergesByItsOwnRule) {
    // Replies in order: empty initial load, a two-banner refresh, an empty load-more, a one-banner
    // load-more, then an empty refresh.
    app.store().replySequence("shop/faxian_list", {ok(Json::array()), ok(banners({"11", "12"})), ok(Json::array()),
                                                   ok(banners({"13"})), ok(Json::array())});
    ASSERT_TRUE(app.launch());
    app.store().clearLog();
    auto tab = discover();
    ASSERT_TRUE(tab);
    // The form lists its fields in a different order from the member lists, but sends the same
    // three.
    EXPECT_EQ(app.store().lastRequest("shop/faxian_list")->form,
              (support::Fields{{"userid", "1024"}, {"store_id", "7"}, {"curpage", "1"}}));
    EXPECT_EQ(emptyLabel(tab->tableView), "还没有开始的活动");

    app.pullDown();
    EXPECT_EQ(tab->imageURLs.size(), 2u);
    EXPECT_FALSE(tab->tableView->tableHeaderView());
    // A banner row is half the screen width plus 5 points tall.
    EXPECT_EQ(tab->tableView->rectForRowAtIndexPath(IndexPath{0, 1}).height(),
              platform::Screen::main().width() * 0.5 + 5);
    app.pullUp();  // an empty load-more keeps the banners and the page
    EXPECT_EQ(tab->imageURLs.size(), 2u);
    // The empty load-more still moves the page to "2", so the next pull-up asks for page "3".
    EXPECT_EQ(tab->pager.page, "2");
    app.pullUp();
    EXPECT_EQ(field("shop/faxian_list", "curpage"), "3");
    EXPECT_EQ(tab->imageURLs.size(), 3u);
    // Unlike the history list, where an empty refresh kept the rows, here it clears the banners
    // and restores the empty label.
    app.pullDown();  // an empty refresh empties the tab
    EXPECT_TRUE(tab->imageURLs.empty());
    EXPECT_EQ(emptyLabel(tab->tableView), "还没有开始的活动");
}

TEST_F(PromotionTest, TheDiscoverTabShowsRefusalsAsAlertsAndStepsBack) {
    // The same reply repeats, so the first load and two pull-ups give three banners and page 3.
    app.store().reply("shop/faxian_list", ok(banners({"11"})));
    ASSERT_TRUE(app.launch());
    auto tab = discover();
    app.pullUp();
    app.pullUp();
    ASSERT_EQ(tab->pager.page, "3");
    app.store().reply("shop/faxian_list", refused("03", "请重新登录"));
    // Here "03" is shown as an alert with its message, not the login prompt, and the page stays at
    // "3".
    app.pullUp();
    EXPECT_EQ(tab->pager.page, "3");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    app.tapAlertButton(0);
    // This refresh gets the same refusal, yet it resets the page to "1" and keeps all three
    // banners.
    app.pullDown();
    EXPECT_EQ(tab->pager.page, "1");
    EXPECT_EQ(tab->imageURLs.size(), 3u);
}

TEST_F(PromotionTest, TheTabBarsRefreshBeforeTheTabWasShownKeepsTheBanners) {
    ASSERT_TRUE(app.launch());
    // Queued after launch: the direct call gets two banners and the load when the tab appears is
    // refused.
    app.store().replySequence("shop/faxian_list", {ok(banners({"11", "12"})), refused("99", "稍后再试")});
    auto main = std::dynamic_pointer_cast<MainViewController>(app.ui().visibleTabBarController());
    ASSERT_TRUE(main);
    ASSERT_FALSE(main->promotionVC->isViewLoaded());
    // Loading before the view exists fills imageURLs without loading the view.
    main->promotionVC->getTableArrayFromNetwork();
    app.settle();
    EXPECT_FALSE(main->promotionVC->isViewLoaded());
    EXPECT_EQ(main->promotionVC->imageURLs.size(), 2u);
    auto tab = discover();
    EXPECT_EQ(tab->tableView->numberOfRowsInSection(0), 2);  // the first load was refused
    EXPECT_FALSE(tab->tableView->tableHeaderView());
}

TEST_F(PromotionTest, ABannerOpensItsGoodsUnderTheirTitle) {
    app.store().reply("shop/faxian_list", ok(banners({"11", "12"})));
    // The first goods has string prices, no sales count and stock; the second has numeric prices,
    // a sales count, zero storage and a zero goods_price.
    app.store().reply("shop/faxian_goods_list",
                      ok({{"xianshi_title", "限时特惠"},
                          {"xianshi_list", Json::array({{{"goods_id", "1"}, {"goods_name", "奶瓶"}, {"goods_image", ""},
                                                         {"xianshi_price", "9.9"}, {"goods_price", 12.5},
                                                         {"image_url", ""}, {"goods_storage", "5"}},
                                                        {{"goods_id", "2"}, {"goods_name", "湿巾"}, {"goods_image", ""},
                                                         {"xianshi_price", 3}, {"goods_price", 0},
                                                         {"goods_salenum", 8}, {"goods_storage", "0"}}})}}));
    ASSERT_TRUE(app.launch());
    discover();
    // Row 1 is banner "12", so the list opens with activityId "12" and where 1.
    app.selectRow(0, 1);
    auto list = app.top<PromotionListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->activityId, "12");
    EXPECT_EQ(list->where, 1);
    EXPECT_EQ(app.store().lastRequest("shop/faxian_goods_list")->form,
              (support::Fields{{"userid", "1024"}, {"store_id", "7"}, {"xianshi_id", "12"}, {"curpage", "1"}}));
    EXPECT_EQ(list->navigationItem().title(), "限时特惠");

    const double W = platform::Screen::main().width();
    auto inStock = row(list->tableView, IndexPath{0, 0});
    ASSERT_TRUE(inStock);
    EXPECT_EQ(inStock->countLabel->text(), "") << "no sales count, no 月销…笔";
    // Prices are shown with two decimals after "￥" whether the reply gives a string or a number:
    // "9.9" becomes "￥9.90" and 12.5 becomes "￥12.50".
    EXPECT_EQ(inStock->priceLabel->text(), "￥9.90");
    EXPECT_EQ(inStock->priceoriginalLabel->text(), "￥12.50");
    EXPECT_FALSE(inStock->similarBtnY->isHidden());
    EXPECT_EQ(inStock->similarBtnY->frame().x(), W - 100);
    EXPECT_FALSE(inStock->shoppingcartButton->isHidden());
    auto soldOut = row(list->tableView, IndexPath{0, 1});
    ASSERT_TRUE(soldOut);
    // A zero goods_price shows no original price.
    EXPECT_EQ(soldOut->priceoriginalLabel->text(), "");
    EXPECT_EQ(soldOut->similarBtnY->frame().x(), W - 50);
    EXPECT_TRUE(soldOut->shoppingcartButton->isHidden());
    EXPECT_FALSE(soldOut->sellOutImageView->isHidden());

    app.back();
    EXPECT_EQ(app.topScreen(), "PromotionViewController");
}

TEST_F(PromotionTest, PromotionRepliesOfLittleContent) {
    ASSERT_TRUE(app.launch());
    struct Case {
        Json listData;
        const char* title;
        const char* label;
    };
    // Only an object with xianshi_title sets the title. The empty label appears only when the
    // reply is an object holding xianshi_list, even a non-array one. An empty object, an array or
    // a bare string gives neither.
    const Case cases[] = {
        {Json::object(), "", ""},
        {Json::array({{{"xianshi_title", "x"}}}), "", ""},
        {"text", "", ""},
        {{{"xianshi_title", "春季特卖"}, {"xianshi_list", Json::array()}}, "春季特卖", "没有发现任何活动商品"},
        {{{"xianshi_list", "no"}}, "", "没有发现任何活动商品"},
    };
    for (const auto& c : cases) {
        app.store().reply("shop/faxian_goods_list", ok(c.listData));
        auto list = open(PromotionListViewController::create("5", 1));
        EXPECT_EQ(list->navigationItem().title(), c.title) << c.listData.dump();
        EXPECT_EQ(emptyLabel(list->tableView), c.label) << c.listData.dump();
        app.back();
    }
}

TEST_F(PromotionTest, PromotionGoodsPageByTheListConvention) {
    Json one = {{"xianshi_title", "t"}, {"xianshi_list", Json::array({{{"goods_id", "1"}}})}};
    Json none = {{"xianshi_title", "t"}, {"xianshi_list", Json::array()}};
    // Replies in order: one row on open, an empty refresh that keeps it, a load-more that appends,
    // then a "03" refusal.
    app.store().replySequence("shop/faxian_goods_list", {ok(one), ok(none), ok(one), refused("03", "请重新登录")});
    ASSERT_TRUE(app.launch());
    auto list = open(PromotionListViewController::create("5", 1));
    app.pullDown();  // an empty refresh keeps the rows
    EXPECT_EQ(list->dataArray.size(), 1u);
    app.pullUp();
    EXPECT_EQ(list->dataArray.size(), 2u);
    app.pullUp();
    // The refused load-more leaves the page at "2" and shows an alert instead of the login prompt.
    EXPECT_EQ(list->pager.page, "2");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
}

TEST_F(PromotionTest, TheCartButtonGatesGuestsAndShowsAnEndedSessionAsAnAlert) {
    Json data = {{"xianshi_title", "t"}, {"xianshi_list", Json::array({{{"goods_id", "1"}, {"goods_storage", "3"}}})}};
    app.store().reply("shop/faxian_goods_list", ok(data));
    // A logged-in user sees the "03" refusal as an alert; with userid "0" the tap raises the login
    // prompt and sends nothing, unlike on the favourites screen.
    app.store().reply("member_cart/cart_add", refused("03", "登录已过期"));
    ASSERT_TRUE(app.launch());
    auto list = open(PromotionListViewController::create("5", 1));
    tapView(row(list->tableView, IndexPath{0, 0})->shoppingcartButton);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "登录已过期");
    app.tapAlertButton(0);

    app.setDefault("userid", "0");
    app.store().clearLog();
    tapView(row(list->tableView, IndexPath{0, 0})->shoppingcartButton);
    EXPECT_TRUE(showsLoginPrompt());
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 0u);
}

TEST_F(PromotionTest, BackDismissesAPresentedListAndPopsAPushedOne) {
    ASSERT_TRUE(app.launch());
    auto home = app.topViewController();
    // When shown in its own navigation controller, the list is dismissed by back, which returns to
    // the home screen.
    auto nav = std::make_shared<platform::NavigationController>(PromotionListViewController::create("5", 2));
    home->presentViewController(nav, false);
    app.settle();
    EXPECT_EQ(app.topScreen(), "PromotionListViewController");
    app.back();
    EXPECT_EQ(app.topScreen(), "HomePageViewController");

    auto stays = open(PromotionListViewController::create("5", 7));
    // A list that was pushed with where 7 is still on top after leftBtnDidClick.
    stays->leftBtnDidClick();
    app.settle();
    EXPECT_EQ(app.topScreen(), "PromotionListViewController");
}

}  // namespace
