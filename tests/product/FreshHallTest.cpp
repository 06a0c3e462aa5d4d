/*
 * Covers FreshViewController, the category hall. The console command "screen fresh" with a title
 * opens it and sends 0200 for the categories. It then sends 0201 for page 1 of the first
 * category's goods. Category buttons carry tag 1000+index with labels at 2000+index; tapping one
 * recolours the strip, scrolls it and reloads the goods. Goods show as tiles whose cart image adds
 * one piece through 0301. Bundle tiles open the bundle page instead, and sold-out tiles offer
 * similar goods.
 */
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "product/FreshDetailsViewController.h"
#include "product/FreshViewController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// Category i has gcId 300+i, and backType 2 is sent back as categoryType.
Json categories(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"gcId", 300 + i}, {"gcName", "类" + std::to_string(i)}, {"gcPicpath", ""}, {"backType", 2}});
    return ok(list);
}

// nums is shown as the number of buyers, a type of "9" marks a bundle, and a stock of 0 makes a
// sold-out tile.
Json goodsRow(const std::string& id, const std::string& title, const std::string& type = "", int stock = 5) {
    return {{"gbId", id},       {"gbTitle", title},    {"gbCover", ""},       {"gbGbPrice", "12.5"},
            {"gbMarketPrice", 0}, {"shopId", "3"},      {"activityId", "21"}, {"nums", 8},
            {"bagIcon", ""},    {"goodsStock", stock}, {"modulecode", "m"},   {"goodsType", type}};
}

class FreshHallTest : public ::testing::Test {
protected:
    // The default goods are a plain tile, a bundle and a sold-out tile, in that order.
    FreshHallTest() : app([] { return AppDelegate::create(); }) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 0}, {"price_number", 0}}));
        app.store().reply("0200", categories(3));
        app.store().reply("0201", ok(Json::array({goodsRow("51", "车厘子"), goodsRow("52", "水果礼盒", "9"),
                                                  goodsRow("53", "苹果", "", 0)})));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        addAppCommands(app.console());
    }

    // Launches on every call, so each test opens the hall once.
    std::shared_ptr<FreshViewController> open() {
        EXPECT_TRUE(app.launch());
        app.store().clearLog();
        EXPECT_EQ(app.command("screen fresh 生鲜").rfind("ok:", 0), 0u);
        return app.top<FreshViewController>();
    }
    std::vector<std::string> names(const std::string& key) {
        auto request = app.store().lastRequest(key);
        return request ? request->fieldNames() : std::vector<std::string>{};
    }
    std::string field(const std::string& key, const std::string& name) {
        auto request = app.store().lastRequest(key);
        return request ? request->field(name).value_or("<none>") : "<no request>";
    }

    support::AppHarness app;
};

TEST_F(FreshHallTest, OpeningLoadsTheCategoriesThenTheFirstOnesGoods) {
    auto hall = open();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->navigationItem().title(), "生鲜馆");
    EXPECT_EQ(names("0200"), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "location",
                                                       "classify", "sign"}));
    // The categories are asked for with location "3".
    EXPECT_EQ(field("0200", "location"), "3");
    EXPECT_EQ(names("0201"), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "categoryType",
                                                       "categoryId", "pageNo", "user", "location", "orderType",
                                                       "sign"}));
    // The first category's backType and gcId go out as categoryType "2" and categoryId "300", with
    // orderType "1".
    EXPECT_EQ(field("0201", "categoryType"), "2");
    EXPECT_EQ(field("0201", "categoryId"), "300");
    EXPECT_EQ(field("0201", "pageNo"), "1");
    EXPECT_EQ(field("0201", "user"), "1024");
    EXPECT_EQ(field("0201", "orderType"), "1");
    for (const char* text : {"搜索超市商品", "类0", "类2", "车厘子", "8人已购买", "￥12.50"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // Three categories share the width; the first is chosen, green with a white name.
    auto first = hall->buttonScrollView->viewWithTag(1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().width(), platform::Screen::main().width() / 3);
    EXPECT_EQ(first->backgroundColor(), platform::Color::rgb(110, 185, 42));
    auto second = app.tap("类1");
    ASSERT_TRUE(second);
    EXPECT_EQ(field("0201", "categoryId"), "301");
    EXPECT_EQ(first->backgroundColor(), platform::Color::rgb(250, 250, 250));
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(hall->buttonScrollView->viewWithTag(2001))->textColor(),
              platform::Color::white());
}

TEST_F(FreshHallTest, PagesKeepTheirNumberOnAnEmptyPageAndStepBackOnARefusal) {
    auto hall = open();
    ASSERT_TRUE(hall);
    app.store().reply("0201", ok(Json::array({goodsRow("54", "香蕉")})));
    // Page 2 adds one tile to the three.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(field("0201", "pageNo"), "2");
    EXPECT_EQ(hall->dataArray.size(), 4u);
    app.store().reply("0201", ok(Json::array()));
    // An empty page adds nothing and only shows the end hint.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(hall->dataArray.size(), 4u);
    EXPECT_EQ(app.hints().back(), "没有商品了");
    app.store().reply("0201", {{"repCode", "05"}, {"repMsg", "活动已结束"}});
    // repCode "05" is refused like "03", with an alert and the page stepped back to 3.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(field("0201", "pageNo"), "4");  // the empty page 3 was not taken back
    EXPECT_EQ(hall->pager.page, "3");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "活动已结束");
    app.tapAlertButton(0);
    // A refresh asks for the categories again and empties the grid on an empty first page.
    app.store().clearLog();
    // Pull-down asks for categories again, and an empty first page empties the grid.
    app.store().reply("0201", ok(Json::array()));
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(app.store().requestCount("0200"), 1u);
    EXPECT_EQ(field("0201", "pageNo"), "1");
    EXPECT_TRUE(hall->dataArray.empty());
}

TEST_F(FreshHallTest, TheStripKeepsTheChosenCategoryInView) {
    // Eight categories at W/5 each make the strip 8W/5, so it can scroll at most 3W/5.
    app.store().reply("0200", categories(8));
    auto hall = open();
    ASSERT_TRUE(hall);
    const double W = platform::Screen::main().width();
    EXPECT_EQ(hall->buttonScrollView->contentSize().width, 8 * W / 5);
    struct Case {
        long index;
        double offset;
    } cases[] = {{5, 3 * W / 5}, {2, 0}, {6, 3 * W / 5}, {7, 3 * W / 5}, {3, W / 5}, {7, W / 5}};
    // The cases run in order, and each offset depends on where the strip already is. Tapping 7
    // gives 3W/5 after 6 but W/5 after 3.
    for (const auto& c : cases) {
        auto button = std::dynamic_pointer_cast<platform::Button>(hall->buttonScrollView->viewWithTag(1000 + c.index));
        ASSERT_TRUE(button);
        hall->titleButtonsClick(*button);
        app.settle();
        EXPECT_DOUBLE_EQ(hall->buttonScrollView->contentOffset().x, c.offset) << c.index;
        EXPECT_EQ(field("0201", "categoryId"), std::to_string(300 + c.index));
    }
}

TEST_F(FreshHallTest, WithoutCategoriesNothingIsAskedForAndAPullUpSendsNothing) {
    // No categories means no goods request.
    app.store().reply("0200", ok(Json::array()));
    auto hall = open();
    ASSERT_TRUE(hall);
    EXPECT_EQ(app.store().requestCount("0201"), 0u);
    EXPECT_TRUE(app.isShowing("搜索超市商品"));
    ASSERT_TRUE(hall->collectionView->footer());
    // Calls the load-more handler directly; with no category it sends nothing and the page stays
    // "1".
    hall->loadMoreStatus();
    app.settle();
    EXPECT_EQ(app.store().requestCount("0201"), 0u);
    EXPECT_EQ(hall->pager.page, "1");
}

TEST_F(FreshHallTest, TilesOpenBundlesTheProductPageAndAddOnePieceOnTheSecondInterface) {
    auto hall = open();
    ASSERT_TRUE(hall);
    app.store().reply("0301", {{"repCode", "00"}, {"repMsg", ""}, {"cartNum", 120}, {"totalAmount", "88.5"}});
    // Tile 0's cart image adds one piece of goods 51; totalAmount "88.5" is stored as "￥88.50".
    ASSERT_TRUE(app.tapImage("gwc", 0));
    auto add = app.store().lastRequest("0301");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "user",
                                                           "goodsId", "shop", "goodsNum", "activityId", "sign"}));
    EXPECT_EQ(add->field("goodsId"), "51");
    EXPECT_EQ(add->field("shop"), "3");
    EXPECT_EQ(add->field("goodsNum"), "1");
    EXPECT_EQ(add->field("activityId"), "21");
    EXPECT_EQ(app.hints().back(), "添加成功");
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "120"}, {"totalAmount", "￥88.50"}}));
    // "03" is an ordinary refusal here.
    app.store().reply("0301", {{"repCode", "03"}, {"repMsg", "请先登录"}});
    // Unlike the sale screen, "03" here shows the server's message.
    ASSERT_TRUE(app.tapImage("gwc", 0));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请先登录");
    app.tapAlertButton(0);

    // The bundle's cart button opens its page instead of adding.
    app.store().clearLog();
    // The bundle tile's cart image sends no add and opens the bundle page. That page holds the
    // same record object as the hall, and its 0202 asks for id 52.
    ASSERT_TRUE(app.tapImage("gwc", 1));
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
    auto bundle = app.top<FreshDetailsViewController>();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->goodsVo, hall->dataArray[1]);
    EXPECT_EQ(field("0202", "goodsId"), "52");
    app.back();
    ASSERT_TRUE(app.tap("车厘子"));
    EXPECT_EQ(app.topScreen(), "ProductViewController");
    app.back();
    // The sold-out tile (below the fold) offers similar goods.
    hall->collectionView->scrollToItemAtIndexPath({0, 2});
    app.settle();
    ASSERT_TRUE(app.tapImage("similar1"));
    EXPECT_EQ(app.topScreen(), "GoodsSecondListViewController");
    // Back on the tab bar, the cart tab shows the count the add brought.
    app.back();
    app.back();
    ASSERT_EQ(app.tabBadges().size(), 4u);
    EXPECT_EQ(app.tabBadges()[2], "120");
}

TEST_F(FreshHallTest, AGuestAddsWithMemberZero) {
    app.setDefault("userid", "0");
    ASSERT_TRUE(app.launch());
    // After going past the first screen as a guest, the hall still sends the add, with user "0"
    // rather than asking to log in.
    ASSERT_TRUE(app.tap("随便看看"));
    ASSERT_EQ(app.command("screen fresh").rfind("ok:", 0), 0u);
    ASSERT_TRUE(app.tapImage("gwc", 0));
    EXPECT_EQ(field("0301", "user"), "0");
}

}  // namespace
