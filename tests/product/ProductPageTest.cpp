/*
 * Tests the product page, ProductViewController, through a harness whose store answers the goods,
 * recommendation, cart, favourite, share and comment operations with set replies. The fixture sets
 * up the login, an empty cart, goods 101 and two recommendations. open() launches, clears the
 * request log and opens the page with the "screen product" console command; form() then reads the
 * form fields of the last request of an operation. Tests check the request fields, the texts and
 * table layout, the options sheet, cart adds, favourites, sharing, the detail web page, paged
 * evaluations, and what failed or odd replies leave on the page.
 */
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "product/ProductViewController.h"
#include "render/PictureChecks.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;
using support::Fields;

// Wraps a payload in a successful reply: repCode "00", an empty repMsg and the payload as
// listData.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

Json spec(const char* name, const char* goodsId, int defaults) {
    // One option value, the goods id it leads to, and whether it is this goods' own value (1 or
    // 0).
    return {{"specvalname", name}, {"defaults", defaults}, {"goods_id", goodsId}};
}

// Goods 101 (red, M) of three combinations: red M 101, blue M 102, red L 103.
Json goodsDetail(const char* id, const char* colour, const char* size, const char* price, int stock = 20) {
    // Each value leads to the goods that combines it with this goods' other value. For red L
    // (103), medium is false, so 红色 leads to 103, 蓝色 to 102, M to 101 and L to 103, and 红色 and L
    // are marked 1.
    const bool red = std::string(colour) == "红色", medium = std::string(size) == "M";
    Json data = {
        {"goods_info",
         {{"goods_id", id}, {"goods_name", std::string("婴儿连体衣 ") + colour + " " + size}, {"goods_price", price},
          {"goods_marketprice", "99"}, {"goods_jingle", "纯棉透气"}, {"goods_storage", stock},
          {"goods_desc_url", "http://shop.example/body/" + std::string(id)},
          {"goods_url", "http://shop.example/goods/" + std::string(id)}}},
        {"store_info", {{"store_id", 7}}},
        {"is_fav", 0},
        {"goods_image", {"http://127.0.0.1:1/101a.png", "http://127.0.0.1:1/101b.png"}},
        {"specs",
         {{{"specname", "颜色"}, {"value", {spec("红色", medium ? "101" : "103", red), spec("蓝色", "102", !red)}}},
          {{"specname", "尺码"}, {"value", {spec("M", red ? "101" : "102", medium), spec("L", "103", !medium)}}}}},
        {"store_server",
         {{{"title", "正品保障"}, {"message", "官方直采"}, {"imgurl", ""}},
          {{"title", "七天退换"}, {"message", "无理由退换"}, {"imgurl", ""}}}},
        {"mansong_server_list", {"满99减10"}},
        {"share_title", "好衣服"},
        {"share_content", "快来看看"},
        {"share_link_url", "http://shop.example/s/" + std::string(id)},
    };
    Json reply = ok(data);
    // This key sits at the top of the reply, beside listData rather than inside it; the first test
    // expects it as goodsVo->bagIcon.
    reply["goods_promotion_type"] = "http://127.0.0.1:1/hot.png";
    return reply;
}

Json recommendations() {
    // Goods 201 has a market price of "0", 12 sold, stock 3 and store 7; goods 202 has stock 0 and
    // no store_id. The tiles test expects "12人已购买", "￥59.00" and "￥45.00".
    return ok(Json::array({{{"goods_id", "201"}, {"goods_name", "纸尿裤"}, {"goods_price", "59"}, {"goods_marketprice", "0"},
                            {"goods_salenum", 12}, {"goods_storage", 3}, {"shopId", "9"}, {"store_id", 7}},
                           {{"goods_id", "202"}, {"goods_name", "奶瓶"}, {"goods_price", "39.5"},
                            {"goods_marketprice", "45"}, {"goods_salenum", 4}, {"goods_storage", 0}, {"shopId", "9"}}}));
}

class ProductPageTest : public ::testing::Test {
protected:
    // The phone model is handed to the harness and defaults to iPhone6.
    explicit ProductPageTest(support::AppHarness::Phone phone = support::AppHarness::Phone::iPhone6)
        : app([] { return AppDelegate::create(); }, {phone}) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login",
                          ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        // The cart starts empty.
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 0}, {"price_number", 0}}));
        app.store().reply("goods/goods_detail", goodsDetail("101", "红色", "M", "68"));
        app.store().reply("goods/goods_commend", recommendations());
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        addAppCommands(app.console());
    }

    void open(const std::string& goodsId = "101") {
        // A failing ASSERT here returns only from open(), not from the test that called it.
        ASSERT_TRUE(app.launch());
        app.store().clearLog();
        EXPECT_EQ(app.command("screen product " + goodsId).rfind("ok:", 0), 0u);
        ASSERT_EQ(app.topScreen(), "ProductViewController");
    }
    std::shared_ptr<ProductViewController> page() { return app.top<ProductViewController>(); }
    Fields form(const std::string& key) {
        auto request = app.store().lastRequest(key);
        // Gives empty Fields when the operation was never requested.
        return request ? request->form : Fields{};
    }
    // The cart totals the app keeps in its stored defaults.
    Json totals() { return app.defaults()["cartNumAndTotalPrice"]; }
    // Opens the options sheet from the "已选择" row.
    void openSheet() { ASSERT_TRUE(app.tap("已选择")); }

    support::AppHarness app;
};

TEST_F(ProductPageTest, OpeningLoadsTheGoodsThenItsRecommendations) {
    open();
    // The detail and recommendation requests carry the same three fields in different orders:
    // store 7 from the login reply, the goods id and user 1024.
    EXPECT_EQ(form("goods/goods_detail"), (Fields{{"store_id", "7"}, {"goods_id", "101"}, {"userid", "1024"}}));
    EXPECT_EQ(form("goods/goods_commend"), (Fields{{"goods_id", "101"}, {"store_id", "7"}, {"userid", "1024"}}));
    for (const char* text : {"婴儿连体衣 红色 M", "￥68.00", "原价￥99.00", "收 藏", "分 享", "加入购物车", "正品保障",
                             "七天退换", "满99减10", "已选择", "红色 M", "去结算"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    auto screen = page();
    EXPECT_EQ(screen->lookAgainLookArray.size(), 2u);
    EXPECT_EQ(screen->goodsVo->bagIcon, "http://127.0.0.1:1/hot.png");
    // Five sections: head, service, activity, choice and recommendations, because the goods has
    // both services and activities.
    EXPECT_EQ(screen->tableView->numberOfSections(), 5);
}

TEST_F(ProductPageTest, RecommendationTilesOpenTheirGoodsAndAddOnePiece) {
    open();
    auto screen = page();
    // Section 4 is the recommendations, as the section count above shows.
    screen->tableView->scrollToRowAtIndexPath({4, 0}, platform::TableViewScrollPosition::Bottom);
    app.settle();
    for (const char* text : {"相关推荐商品", "纸尿裤", "12人已购买", "￥59.00", "￥45.00"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 2}, {"price_number", 127}}));
    // The first cart image is tile 201's.
    ASSERT_TRUE(app.tapImage("gwc"));
    EXPECT_EQ(form("member_cart/cart_add"),
              (Fields{{"userid", "1024"}, {"goods_id", "201"}, {"quantity", "1"}, {"store_id", "7"}}));
    // The badge takes goods_count 2 from the add reply.
    EXPECT_EQ(screen->shopcartLabel->text(), "2");
    ASSERT_TRUE(app.tap("纸尿裤"));
    EXPECT_EQ(app.topScreen(), "ProductViewController");
    EXPECT_NE(page(), screen);
    // Index 1 is goods_id, because the detail form's order is store_id, goods_id, userid.
    EXPECT_EQ(form("goods/goods_detail").at(1).second, "201");
    app.back();
    // Going back returns to the same page object, not a reloaded one.
    EXPECT_EQ(page(), screen);
}

TEST_F(ProductPageTest, GoodsTableSectionsAndHeightsFollowServicesAndActivities) {
    open();
    auto screen = page();
    using S = ProductViewController::Section;
    struct Case {
        Json services, activities;
        std::vector<S> sections;
    };
    const Json one = Json::array({{{"title", "正品"}}});
    // Head, Choice and Recommendations always appear; Service and Activity appear only when their
    // arrays are not empty.
    const Case cases[] = {
        {Json::array(), Json::array(), {S::Head, S::Choice, S::Recommendations}},
        {Json::array(), {"满减"}, {S::Head, S::Activity, S::Choice, S::Recommendations}},
        {one, Json::array(), {S::Head, S::Service, S::Choice, S::Recommendations}},
        {one, {"满减"}, {S::Head, S::Service, S::Activity, S::Choice, S::Recommendations}},
    };
    const double W = platform::Screen::main().width();
    for (const auto& c : cases) {
        // The arrays are set directly and the table is reloaded, so no request is involved.
        screen->dataArray = c.services;
        screen->activityArray = c.activities;
        screen->tableView->reloadData();
        ASSERT_EQ(screen->goodsSections(), c.sections);
        auto& table = *screen->tableView;
        const long last = static_cast<long>(c.sections.size()) - 1;
        // The first header is kept above zero but below 1e-6.
        EXPECT_LT(table.heightOfHeaderInSection(0), 1e-6);
        EXPECT_GT(table.heightOfHeaderInSection(0), 0);
        EXPECT_EQ(table.heightOfHeaderInSection(last), 40);
        EXPECT_EQ(table.heightOfHeaderInSection(last - 1), 10);  // the "已选择" row
        EXPECT_EQ(table.heightOfFooterInSection(last - 1), 10);
        // The recommendations row is half the width less 5, plus 100; a 375-wide screen would give
        // 182.5 + 100 = 282.5.
        EXPECT_EQ(table.rectForRowAtIndexPath({last, 0}).height(), (W - 10) * 0.5 + 100);
        if (c.sections[1] == S::Service) {
            // A service section, when present, also gets an almost zero header.
            EXPECT_LT(table.heightOfHeaderInSection(1), 1e-6);
        }
    }
}

TEST_F(ProductPageTest, AValueTapLoadsThatCombinationIntoTheOpenSheet) {
    open();
    openSheet();
    // The sheet shows the stock 20 of goods 101.
    EXPECT_TRUE(app.isShowing("库存20件"));
    // The reply for 103 is set before the tap, because L in the red row leads to goods 103.
    app.store().reply("goods/goods_detail", goodsDetail("103", "红色", "L", "72", 5));
    app.store().clearLog();
    ASSERT_TRUE(app.tap("L"));
    EXPECT_EQ(form("goods/goods_detail"), (Fields{{"store_id", "7"}, {"goods_id", "103"}, {"userid", "1024"}}));
    for (const char* text : {"￥72.00", "库存5件", "红色 L"}) EXPECT_TRUE(app.isShowing(text)) << text;
    // The new reply's services replace the old ones.
    EXPECT_EQ(page()->dataArray.size(), 2u);
    // The chosen values look selected.
    auto cell = std::dynamic_pointer_cast<KHStandarableViewCell>(page()->standardTabView->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(cell);
    auto large = std::dynamic_pointer_cast<platform::Button>(cell->backView->subviews().at(1));
    EXPECT_EQ(large->backgroundColor(), platform::Color::red());
    // Either a close caption or a close image dismisses the sheet.
    ASSERT_TRUE(app.tap("关 闭").ok || app.tapImage("shutDown").ok);
}

TEST_F(ProductPageTest, AnOpenSheetDimsTheWholeWindowEvenly) {
    open();
    const platform::Picture before = picture_checks::keyWindowPicture();
    openSheet();
    const platform::Picture after = picture_checks::keyWindowPicture();
    // Keeps the dimmed picture under the name "options-sheet".
    picture_checks::keep(after, "options-sheet");
    const double W = platform::Screen::main().width();
    // The window's top corners, the status bar's strip, the back arrow and
    // the middle of the page above the panel: each half as bright as before.
    const platform::Point points[] = {{0.25, 0.25}, {W - 0.25, 0.25}, {W / 2, 10}, {18, 42}, {W / 2, 120}};
    for (const auto& point : points)
        EXPECT_TRUE(picture_checks::halfAsBright(before.pixelAt(point), after.pixelAt(point)))
            << point.x << "," << point.y;
}

TEST_F(ProductPageTest, TheSheetsQuantityNeverOrdersLessThanOne) {
    open();
    openSheet();
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 3}, {"price_number", 36.8}}));
    auto screen = page();
    // Subtracting at 1 leaves the quantity at 1.
    ASSERT_TRUE(app.tapImage("subtractButton"));
    EXPECT_EQ(screen->numberText->text(), "1");
    ASSERT_TRUE(app.tapImage("addButton"));
    ASSERT_TRUE(app.tapImage("addButton"));
    EXPECT_EQ(screen->numberText->text(), "3");
    // Empty, zero, negative and non-numeric texts are all sent as 1, while "4" is sent as is.
    const std::pair<const char*, const char*> typed[] = {{"", "1"}, {"0", "1"}, {"-3", "1"}, {"abc", "1"}, {"4", "4"}};
    for (const auto& [text, sent] : typed) {
        screen->numberText->setText(text);
        ASSERT_TRUE(app.tap("加入购物车"));
        EXPECT_EQ(form("member_cart/cart_add"),
                  (Fields{{"userid", "1024"}, {"goods_id", "101"}, {"quantity", sent}, {"store_id", "7"}}))
            << text;
    }
    // The sheet stays open; the bottom bar, stored totals and badge follow the reply.
    EXPECT_TRUE(app.isShowing("购买数量"));
    EXPECT_EQ(screen->shopcartLabel->text(), "3");
    EXPECT_EQ(screen->totalPrice->text(), "￥36.80");
    // The reply's count 3 is stored as "3" and the price 36.8 as "￥36.80".
    EXPECT_EQ(totals(), (Json{{"cartNum", "3"}, {"totalAmount", "￥36.80"}}));
    EXPECT_TRUE(app.hints().size() >= 1 && app.hints().back() == "添加成功");
}

// Goods texts and cart counts that come as lists or dictionaries read as
// values the store left out: the page shows nothing of them, a share link
// falls back to the goods' own, the bottom bar shows no count, and the stored
// totals keep what a missing count leaves.
TEST_F(ProductPageTest, TextsAndCountsThatAreListsOrDictionariesShowNothingOfThem) {
    // The string "3" nested 300 arrays deep.
    const Json deep = Json::parse(std::string(300, '[') + "\"3\"" + std::string(300, ']'));
    const Json dictionary{{"name", "连体衣"}, {"count", 3}};
    Json reply = goodsDetail("101", "红色", "M", "68");
    reply["listData"]["goods_info"]["goods_name"] = deep;
    reply["listData"]["goods_info"]["goods_jingle"] = dictionary;
    reply["listData"]["goods_info"]["goods_storage"] = deep;
    reply["listData"]["store_server"][0]["title"] = deep;
    reply["listData"]["mansong_server_list"] = Json::array({dictionary, "满99减10"});
    reply["listData"]["specs"][0]["specname"] = dictionary;
    reply["listData"]["share_link_url"] = dictionary;
    app.store().reply("goods/goods_detail", reply);
    open();
    EXPECT_EQ(page()->goodsVo->shareUrl, "http://shop.example/goods/101") << "a share key left out";
    for (const char* text : {"七天退换", "红色 M", "￥68.00"}) EXPECT_TRUE(app.isShowing(text)) << text;
    openSheet();
    // Both the nested value and the dictionary are tried as the cart count.
    for (const Json& count : {deep, dictionary}) {
        app.store().reply("member_cart/cart_add", ok({{"goods_count", count}, {"price_number", 36.8}}));
        ASSERT_TRUE(app.tap("加入购物车"));
        EXPECT_EQ(page()->shopcartLabel->text(), "");
        EXPECT_TRUE(page()->shopcartLabel->isHidden());
        EXPECT_EQ(page()->totalPrice->text(), "￥36.80");
        EXPECT_EQ(totals(), (Json{{"cartNum", "(null)"}, {"totalAmount", "￥36.80"}}));
    }
    // These are marks that a printed list, dictionary or escaped text would show.
    for (const char* description : {"(\n", "{\n", "\\U", "(null)"})
        EXPECT_FALSE(app.isShowing(description, true)) << description;
    // The screen text stays under 20000 characters, so the deep value was not printed into it.
    EXPECT_LT(app.dumpText().size(), 20000u);
}

TEST_F(ProductPageTest, TheLastPieceInStockCanStillBeAddedFromTheHead) {
    const struct {
        int stock;
        bool buyable;
    } cases[] = {{1, true}, {0, false}};
    // The app is launched once, and each case opens a fresh page with the console command.
    ASSERT_TRUE(app.launch());
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 1}, {"price_number", 68}}));
    for (const auto& c : cases) {
        app.store().reply("goods/goods_detail", goodsDetail("101", "红色", "M", "68", c.stock));
        app.store().clearLog();
        ASSERT_EQ(app.command("screen product 101").rfind("ok:", 0), 0u);
        const auto caption = app.ui().find("加入购物车");
        ASSERT_TRUE(caption && caption->view->superview()) << c.stock;
        // The caption's backing view is pink when the goods can be added and light grey when not.
        EXPECT_EQ(caption->view->superview()->backgroundColor(),
                  c.buyable ? platform::Color::rgb(251, 124, 175) : platform::Color::lightGray())
            << c.stock;
        app.tap("加入购物车");
        EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), c.buyable ? 1u : 0u) << c.stock;
        // Going back before the next case so that it opens a new page.
        app.back();
    }
}

TEST_F(ProductPageTest, CartAddRefusalsAndAGuest) {
    open();
    // Here code "03" shows the server's own message, not the login prompt.
    app.store().reply("member_cart/cart_add", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    ASSERT_TRUE(app.tap("加入购物车"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "登录已过期");
    app.tapAlertButton(0);

    app.store().reply("member_cart/cart_add", ok({{"goods_count", 120}, {"price_number", 999}}));
    ASSERT_TRUE(app.tap("加入购物车"));
    // A count of 120 switches the badge to the small font.
    EXPECT_EQ(page()->shopcartLabel->font().size, 9);
    EXPECT_EQ(app.tabBadges().size(), 0u);  // the page hides the tab bar

    app.setDefault("userid", "0");
    app.store().clearLog();
    openSheet();
    // A guest who buys now is asked to log in, no add is sent, and the sheet closes.
    ASSERT_TRUE(app.tap("立即购买"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 0u);
    EXPECT_FALSE(app.isShowing("购买数量"));
}

TEST_F(ProductPageTest, BuyingNowSelectsTheCartTabPopsAndTheCartReloadsAfterTheAdd) {
    open();
    openSheet();
    // The add lands only after the cart tab has loaded its cart.
    app.store().fault("member_cart/cart_add", support::Fault::hold());
    ASSERT_TRUE(app.driver().tap("立即购买"));
    // Waits until the held add has reached the store.
    ASSERT_TRUE(app.store().awaitRequests("member_cart/cart_add", 1));
    // Runs the main loop for up to 5 seconds until the cart tab has asked for its cart once and no
    // overlay shows.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return app.store().requestCount("member_cart/cart_list") == 1 && !app.hud(); }, 5.0));
    EXPECT_EQ(app.topScreen(), "KNShopCarController");
    // The replies are set before the release, so the add and the reload both see them.
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 1}, {"price_number", 68}}));
    app.store().reply("member_cart/cart_list", ok({{"count", 1}, {"sum", 68}}));
    app.store().release("member_cart/cart_add");
    app.settle();
    // A second cart request follows once the add lands.
    EXPECT_EQ(app.store().requestCount("member_cart/cart_list"), 2u);
    // The third tab's badge reads "1".
    EXPECT_EQ(app.tabBadges().at(2), "1");
    EXPECT_FALSE(app.isShowing("购买数量"));
}

TEST_F(ProductPageTest, FavouriteAddsAndRemovesByTheGoodsId) {
    open();
    app.store().reply("member_favorites/favorites_add", ok(Json::array()));
    app.store().reply("member_favorites/favorites_del", ok(Json::array()));
    ASSERT_TRUE(app.tapImage("bookmark"));
    // Adding sends the goods id as goods_id.
    EXPECT_EQ(form("member_favorites/favorites_add"), (Fields{{"goods_id", "101"}, {"userid", "1024"}, {"store_id", "7"}}));
    EXPECT_TRUE(app.isShowing("已收藏"));
    ASSERT_TRUE(app.tapImage("collect"));
    // Removing sends the same goods id, as fav_id.
    EXPECT_EQ(form("member_favorites/favorites_del"), (Fields{{"fav_id", "101"}, {"userid", "1024"}, {"store_id", "7"}}));
    EXPECT_TRUE(app.isShowing("收 藏"));
    auto hints = app.hints();
    EXPECT_NE(std::find(hints.begin(), hints.end(), "取消收藏成功"), hints.end());

    app.store().reply("member_favorites/favorites_add", {{"repCode", "05"}, {"repMsg", "收藏失败"}});
    ASSERT_TRUE(app.tapImage("bookmark"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "收藏失败");
    // After a refused add the goods stays not favourite.
    EXPECT_EQ(page()->goodsVo->isFavorite, "0");
}

TEST_F(ProductPageTest, ShareHandsOverTheGoodsAndFallsBackToTheBuiltInPicture) {
    auto& share = platform::ShareService::shared();
    // Clears any pending share left from elsewhere.
    share.reset();
    // The store serves one picture body as image/png and one text page.
    app.store().page("share.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest", "image/png");
    app.store().page("big.txt", "not a picture", "text/plain");
    const std::pair<std::string, bool> pictures[] = {
        {"{store}share.png", true}, {"{store}big.txt", false}, {"file:///etc/passwd", false}};
    open();
    for (const auto& [address, fetched] : pictures) {
        std::string url = address;
        // The 7 characters of "{store}" are replaced by the store's base address.
        if (url.starts_with("{store}")) url = app.store().baseURL() + url.substr(7);
        page()->goodsVo->shareImage = url;
        ASSERT_TRUE(app.tapImage("share_btn"));
        const auto* params = share.pendingShareParams();
        ASSERT_TRUE(params) << address;
        EXPECT_EQ(params->text, "快来看看");
        EXPECT_EQ(params->title, "好衣服");
        EXPECT_EQ(params->url, "http://shop.example/s/101");
        EXPECT_TRUE(params->useClientShare);
        ASSERT_EQ(params->images.size(), 1u);
        EXPECT_EQ(params->images[0].url(), fetched ? url : "") << address;
        if (!fetched) {
            // An image that is not fetched falls back to the built-in picture "HeadPortrait".
            EXPECT_EQ(params->images[0].name(), "HeadPortrait") << address;
        }
        EXPECT_EQ(params->qqParams.at(platform::SharePlatform::QZone).type, platform::ShareContentType::WebPage);
        // Cancelling a share shows no alert.
        share.answerPendingShare(platform::ShareResponseState::Cancel);
        app.settle();
        EXPECT_FALSE(app.alert());
    }
    ASSERT_TRUE(app.tapImage("share_btn"));
    share.answerPendingShare(platform::ShareResponseState::Fail, 0, "网络错误");
    app.settle();
    ASSERT_TRUE(app.alert());
    // A failed share shows an alert titled "分享失败" with the error text.
    EXPECT_EQ(app.alert()->title, "分享失败");
    EXPECT_EQ(app.alert()->message, "网络错误");
}

TEST_F(ProductPageTest, TheDetailPageCarriesTheMemberIdOnlyToTheStore) {
    open();
    const std::string store = app.store().baseURL();
    app.store().page("api/index.php", "<html><head></head><body>详情</body></html>");
    struct Case {
        std::string address, loaded;
    };
    // Store addresses get userid=1024 appended: after & when a query exists, otherwise after ? and
    // before any fragment. Other hosts load as given, and javascript, file and empty addresses
    // load nothing.
    const Case cases[] = {
        {store + "api/index.php?act=goods&op=goods_body", store + "api/index.php?act=goods&op=goods_body&userid=1024"},
        {store + "api/index.php#top", store + "api/index.php?userid=1024#top"},
        {"http://127.0.0.1:1/body.html", "http://127.0.0.1:1/body.html"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    auto screen = page();
    for (const auto& c : cases) {
        // Loading is stopped and the navigation count noted, so each case counts only its own
        // navigations.
        screen->web->stopLoading();
        const auto before = screen->web->navigations().size();
        screen->goodsVo->gbContent = c.address;
        ASSERT_TRUE(app.tap("详情"));
        if (c.loaded.empty()) {
            EXPECT_EQ(screen->web->navigations().size(), before) << c.address;
        } else {
            ASSERT_GT(screen->web->navigations().size(), before) << c.address;
            EXPECT_EQ(screen->web->navigations().back().url, c.loaded);
        }
    }
    screen->goodsVo->gbContent = store + "api/index.php?act=goods";
    ASSERT_TRUE(app.tap("详情"));
    ASSERT_FALSE(screen->web->evaluatedScripts().empty());
    // After a store page loads, the page runs its viewport script.
    EXPECT_EQ(screen->web->evaluatedScripts().back(), ProductViewController::kViewportScript);
}

Json comments(std::vector<Json> entries, Json star = 4) {
    // The average star is 4 unless given.
    return ok({{"goods_evaluate_info", {{"star_average", star}}}, {"comments", entries}});
}

Json comment(const std::string& name, Json scores, Json images = Json::array()) {
    // Every comment has the same content and dates; only the name, scores and images vary.
    return {{"geval_frommembername", name}, {"geval_content", "很好"}, {"geval_scores", scores},
            {"geval_addtime", "2026-12-01"}, {"buy_time", "2026-11-28"}, {"geval_image", images}};
}

TEST_F(ProductPageTest, EvaluationsPageAndRollBack) {
    open();
    app.store().reply("buycomments/comments_list",
                      comments({comment("小禾", "3", {"http://127.0.0.1:1/p1.png", "http://127.0.0.1:1/p2.png"}),
                                comment("阿岚", "4.5")}));
    ASSERT_TRUE(app.tap("评论"));
    // Opening the comments asks for page 1.
    EXPECT_EQ(form("buycomments/comments_list"),
              (Fields{{"goods_id", "101"}, {"curpage", "1"}, {"userid", "1024"}, {"store_id", "7"}}));
    auto screen = page();
    ASSERT_EQ(screen->evluateArray.size(), 2u);
    EXPECT_TRUE(app.isShowing("综合评分 : "));
    EXPECT_TRUE(app.isShowing("购买日期 : 2026-11-28"));
    auto header = screen->evauletaTabView->headerViewForSection(0);
    ASSERT_TRUE(header);
    // With an average of 4, the header image tagged 4 is evaluationY and the one tagged 5 is
    // evaluationN.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ImageView>(header->viewWithTag(4))->image().name(), "evaluationY");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ImageView>(header->viewWithTag(5))->image().name(), "evaluationN");
    auto row = std::dynamic_pointer_cast<KHEvalueListTableViewCell>(screen->evauletaTabView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    // A score of "3" fills the third star and leaves the fourth empty.
    EXPECT_EQ(row->stars[2]->image().name(), "evaluationYES");
    EXPECT_EQ(row->stars[3]->image().name(), "evaluationNO");
    // A fresh row is 320 wide: the name has room and the photos are (320 - 60) / 5 square.
    EXPECT_EQ(row->userName->frame().width(), 170);
    ASSERT_EQ(row->viewImage->subviews().size(), 2u);
    EXPECT_EQ(row->viewImage->subviews()[1]->frame(), platform::Rect(72, 5, 52, 52));
    auto second = std::dynamic_pointer_cast<KHEvalueListTableViewCell>(screen->evauletaTabView->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(second);
    // A score of "4.5" leaves the first star without an image.
    EXPECT_FALSE(second->stars[0]->image());
    // Each row is as high as its own content: the one with photos is taller.
    EXPECT_GT(screen->evauletaTabView->rectForRowAtIndexPath({0, 0}).height(),
              screen->evauletaTabView->rectForRowAtIndexPath({1, 0}).height());

    // Photos open the viewer; a tap on a picture closes it.
    row->tapShowImageView();
    EXPECT_FALSE(screen->collectionView->isHidden());
    EXPECT_EQ(screen->collectionDataArray.size(), 2u);
    screen->collectionView->tapItem({0, 0});
    EXPECT_TRUE(screen->collectionView->isHidden());

    // Page 2 fails: back to 1. An empty page 2 keeps its number and the rows.
    app.store().fault("buycomments/comments_list", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->pager.page, "1");
    EXPECT_EQ(screen->evluateArray.size(), 2u);
    app.store().reply("buycomments/comments_list", comments({}));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(form("buycomments/comments_list").at(1).second, "2");
    EXPECT_EQ(screen->pager.page, "2");
    EXPECT_EQ(screen->evluateArray.size(), 2u);
    app.store().reply("buycomments/comments_list", {{"repCode", "05"}, {"repMsg", "没有了"}});
    ASSERT_TRUE(app.pullUp());
    // A refusal keeps page 2 and shows an alert, which is then dismissed.
    EXPECT_EQ(screen->pager.page, "2");
    app.tapAlertButton(0);
    // Back to 评论: page 1 replaces the list.
    app.store().reply("buycomments/comments_list", comments({comment("新人", "5")}));
    ASSERT_TRUE(app.tap("商品"));
    ASSERT_TRUE(app.tap("评论"));
    ASSERT_EQ(screen->evluateArray.size(), 1u);
    EXPECT_EQ(screen->evluateArray[0].userName, "新人");
}

TEST_F(ProductPageTest, NoEvaluationsShowTheNoticeAndBadRepliesShowNoData) {
    open();
    // An average that is not a number still shows the notice when there are no comments.
    app.store().reply("buycomments/comments_list", comments({}, "x"));
    ASSERT_TRUE(app.tap("评论"));
    EXPECT_TRUE(app.isShowing("暂时还没有评论,快成为第一个评论的人吧 !"));
    EXPECT_EQ(page()->evauletaTabView->numberOfSections(), 0);
    // A string, an array and a comments value that is not a list each give no evaluations.
    for (const Json& data : {Json("list"), Json::array(), Json{{"comments", "none"}}}) {
        app.store().reply("buycomments/comments_list", ok(data));
        ASSERT_TRUE(app.pullDown());
        EXPECT_EQ(page()->evluateArray.size(), 0u) << data.dump();
    }
    app.store().reply("buycomments/comments_list",
                      comments({{{"geval_image", "photo.png"}, {"geval_scores", 4.5}}}));
    ASSERT_TRUE(app.pullDown());
    ASSERT_EQ(page()->evluateArray.size(), 1u);
    // A comment without a name keeps the text "(null)", and an image given as a string gives no
    // photos.
    EXPECT_EQ(page()->evluateArray[0].userName, "(null)");
    EXPECT_TRUE(page()->evluateArray[0].imageArray.empty());
}

TEST_F(ProductPageTest, GoodsRequestFailuresKeepThePage) {
    open();
    for (auto fault : {support::Fault::httpStatus(500), support::Fault::notJsonBody()}) {
        // Each fault applies to one request only, so the refusal below reaches the page.
        app.store().fault("goods/goods_detail", fault, 1);
        page()->tableArrayFromNetwork("102");
        app.settle();
        auto hints = app.hints();
        ASSERT_FALSE(hints.empty());
        EXPECT_EQ(hints.back(), "网络状况较差，加载失败，建议刷新试试");
        // A failed load keeps the goods already shown.
        EXPECT_EQ(page()->goodsVo->productID, "101");
    }
    app.store().reply("goods/goods_detail", {{"repCode", "05"}, {"repMsg", "商品已下架"}});
    page()->tableArrayFromNetwork("102");
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "商品已下架");
}

TEST_F(ProductPageTest, ScreenCommandNeedsAGoodsIdAndATabBar) {
    ASSERT_TRUE(app.launch());
    // The screen command needs a goods id, and an unknown screen is an error.
    EXPECT_EQ(app.command("screen product").rfind("error:", 0), 0u);
    EXPECT_EQ(app.command("screen nowhere 1").rfind("error:", 0), 0u);
    // An extra argument after the id is accepted.
    EXPECT_EQ(app.command("screen product 101 7").rfind("ok:", 0), 0u);
    EXPECT_EQ(app.topScreen(), "ProductViewController");
    EXPECT_EQ(app.tabBadges().size(), 0u);
    // Going back returns to the home screen.
    app.back();
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(ProductPageTest, SettleWithoutATabBarDoesNothingOnAPresentedPage) {
    ASSERT_TRUE(app.launch());
    auto goods = ProductModel::create();
    goods->productID = "101";
    // A page built directly and presented in its own navigation controller, not pushed in a tab.
    auto page = ProductViewController::create(goods, 2);
    auto tabs = app.top<platform::ViewController>()->tabBarController();
    ASSERT_TRUE(tabs);
    auto nav = platform::NavigationController::create(page);
    tabs->presentViewController(nav, false);
    app.settle();
    ASSERT_EQ(app.topScreen(), "ProductViewController");
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 2}, {"price_number", 10}}));
    ASSERT_TRUE(app.tap("已选择"));
    ASSERT_TRUE(app.tap("立即购买"));
    // Buying now still sends the add once.
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 1u);
    // It does not switch tabs, and the presented page stays on top.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(app.topScreen(), "ProductViewController");
    ASSERT_TRUE(app.tap("去结算"));
    // Settle also leaves tab 0 selected.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    app.back();
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

}  // namespace
