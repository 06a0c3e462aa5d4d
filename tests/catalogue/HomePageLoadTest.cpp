/*
 * Drives the home tab's load chain through the fixture. Each test launches the app, lets the
 * scripted store answer, and checks the order and fields of requests, what the home controller
 * holds and what the screen shows. Loads are started by launch, imageURLsFromNetwork,
 * loadNewStatus, a pull-down, or reselecting a tab with titleButtonStatusChange. Store faults
 * (refusals, closed connections and held replies) test where a chain stops. Several tests clear
 * the store's log first, so request counts cover one load only.
 */
#include "HomePageFixture.h"

#include "catalogue/GoodsSecondListViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "product/ProductViewController.h"

namespace {

using support::Fields;
using Strings = std::vector<std::string>;

TEST_F(HomePageTest, AMembersLoadRunsTheChainThenAsksForTheFirstPageAgainOnceThePageHasLoaded) {
    ASSERT_TRUE(app.launch());
    // The chain in order; the cart count, the message flag and the page run beside it.
    EXPECT_EQ(chain(), (Strings{"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/web_detail",
                                "shop/web_detail"}));
    // web_detail appears twice because the tab's first page is asked for in the chain and again
    // after the page finishes. showslide leads everything, and the page fetch starts only after
    // the booth reply.
    EXPECT_EQ(position("shop/showslide"), 0u);
    EXPECT_GT(position("shop/showh5"), position("shop/booth_goods_list"));
    EXPECT_EQ(app.store().requestCount("member_cart/cart_stat"), 1u);
    EXPECT_EQ(app.store().requestCount("member_index/my_message_count"), 1u);
    // Every member request carries the store and member from the log-in reply.
    const Fields member{{"store_id", "7"}, {"userid", "1024"}};
    for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "member_cart/cart_stat",
                            "member_index/my_message_count"})
        EXPECT_EQ(app.store().lastRequest(key)->form, member) << key;
    // Both first-page requests name the first tab, 100, and page 1.
    for (const auto& r : app.store().requestsFor("shop/web_detail"))
        EXPECT_EQ(r.form, (Fields{{"web_id", "100"}, {"store_id", "7"}, {"curpage", "1"}, {"userid", "1024"}}));
    auto page = app.store().lastRequest("shop/showh5");
    // The page is fetched with GET, its fields in the query string rather than a form.
    EXPECT_EQ(page->method, "GET");
    EXPECT_EQ(page->query, (Fields{{"act", "shop"}, {"op", "showh5"}, {"store_id", "7"}, {"userid", "1024"}}));

    auto h = home();
    EXPECT_EQ(h->imageURLs.size(), 3u);
    EXPECT_EQ(h->buttonsArray.size(), 3u);
    EXPECT_EQ(*h->buttonsArray[1]->listID, "101");
    EXPECT_EQ(h->hcArray.size(), 6u);
    EXPECT_EQ(*h->hcArray[0]->productName, "推荐0");
    // With four goods and two categories, the category tile goes before the last goods.
    EXPECT_EQ(grid(), (Strings{"1", "2", "3", "tile", "4"}));
    // The first tab is selected: its image tag is 1000 + 0 and its label tag 3000 + 0.
    EXPECT_EQ(h->imageVTag, 1000);
    EXPECT_EQ(h->labelTag, 3000);
    EXPECT_FALSE(app.hud());
    // The reply's 2 and 19.9 are stored as text, the total to two places with the currency sign.
    // The count becomes the third tab's badge.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "2"}, {"totalAmount", "￥19.90"}}));
    EXPECT_EQ(app.tabBadges()[2], "2");
    // The page's two paragraphs read as two lines.
    EXPECT_EQ(h->webView->text(), "母婴节\n新品上市");
    for (const char* text : {"————————  精选推荐  ————————", "搜索超市商品", "推荐0", "推荐5"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The tab strip and grid sit below the sticking point, so they are checked after scrolling
    // there.
    stick();
    for (const char* text : {"分类0", "分类2", "商品1", "￥12.50", "￥20.00", "30人已购买", "类目1"})
        EXPECT_TRUE(app.isShowing(text)) << text;
}

TEST_F(HomePageTest, AGuestGetsEverythingButTheCartCountAndTheMessageFlag) {
    // A stored "0" leads to the log-in screen; the guest walks in from there, in store 1.
    app.setDefault("userid", "0");
    app.store().page(pagePath("1", "0"), "<html><body>母婴节</body></html>");
    ASSERT_TRUE(app.launch());
    // Clearing the log after launch leaves only what the guest's walk-in sends.
    app.store().clearLog();
    ASSERT_TRUE(app.tap("随便看看"));
    EXPECT_EQ(chain(), (Strings{"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/web_detail",
                                "shop/web_detail"}));
    EXPECT_EQ(app.store().requestCount("member_cart/cart_stat"), 0u);
    EXPECT_EQ(app.store().requestCount("member_index/my_message_count"), 0u);
    EXPECT_EQ(home()->webView->text(), "母婴节");
}

TEST_F(HomePageTest, ARefusedOrFailedStepAlertsAndStopsAndAPullDownLoadsAgain) {
    // Two steps are refused with a message and one has its connection closed. Each stops the chain
    // before the grid request and leaves no loading indicator.
    struct Case {
        const char* key;
        bool refuse;
    } cases[] = {{"shop/showslide", true}, {"shop/web_list", true}, {"shop/booth_goods_list", false}};
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.refuse) {
            app.store().reply(c.key, refused(std::string("停止于 ") + c.key));
        } else {
            app.store().fault(c.key, support::Fault::closeConnection());
        }
        app.store().clearLog();
        // The load is rerun directly, so each case starts from a settled screen with its fault in
        // place.
        home()->imageURLsFromNetwork();
        app.settle();
        EXPECT_EQ(app.store().requestCount("shop/web_detail"), 0u);
        EXPECT_FALSE(app.hud());
        if (c.refuse) {
            // A refusal shows its message in an alert. A closed connection shows a hint instead,
            // which is given three seconds to pass.
            ASSERT_TRUE(app.alert());
            EXPECT_EQ(app.alert()->message, std::string("停止于 ") + c.key);
            app.tapAlertButton(0);
        } else {
            EXPECT_EQ(app.hints(), Strings{"网络状况较差，加载失败，建议刷新试试"});
            app.advance(3);
        }
        // Mended: the pull-down stays, so the tab can be loaded again.
        app.store().reply("shop/showslide", ok(Json::array()));
        app.store().reply("shop/web_list", ok(tabs(3)));
        // Only the faulted key is cleared; the refused keys are rescripted, so all three answer
        // again before the pull.
        app.store().clearFault(c.key);
        app.store().reply("shop/booth_goods_list", ok(booth(6)));
        ASSERT_TRUE(app.pullDown());
        // The pull runs the whole chain again, so both grid requests follow.
        EXPECT_EQ(app.store().requestCount("shop/web_detail"), 2u);
        EXPECT_TRUE(home()->collectionView);
    }
}

TEST_F(HomePageTest, TheCategoryTileGoesBeforeThePagesLastGoodsAndPagesAppendWithRollback) {
    // Each case reloads the first tab with its own page. The tile goes before the last goods
    // whatever their count: with ten goods it is tenth of eleven. No categories means no tile, and
    // no goods means no tile either.
    struct Case {
        int goods, categories;
        Strings grid;
    } cases[] = {
        {10, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "tile", "10"}},
        {1, 3, {"tile", "1"}},
        {2, 0, {"1", "2"}},
        {0, 3, {}},
    };
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        app.store().reply("shop/web_detail", ok(detail(c.goods, c.categories)));
        // Tags 2000, 3000 and 1000 are the first tab's button, label and image, so this reselects
        // tab 0 and asks for page 1.
        home()->titleButtonStatusChange(2000, 3000, 1000);
        app.settle();
        EXPECT_EQ(grid(), c.grid) << c.goods << " goods, " << c.categories << " categories";
    }
    stick();
    // The last case left the grid empty, so the end-of-list footer shows.
    EXPECT_TRUE(app.isShowing("没有更多商品了"));

    app.store().reply("shop/web_detail", ok(detail(2, 0, 1)));
    home()->titleButtonStatusChange(2000, 3000, 1000);
    app.settle();
    EXPECT_FALSE(app.isShowing("没有更多商品了"));
    stick();
    app.store().reply("shop/web_detail", ok(detail(3, 2, 11)));
    // Page 2 is appended after the first page's goods, with its own tile before its last goods: 1,
    // 2, 11, 12, tile, 13.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(app.store().lastRequest("shop/web_detail")->field("curpage"), "2");
    EXPECT_EQ(grid(), (Strings{"1", "2", "11", "12", "tile", "13"}));
    // A refused third page steps back, so the next pull asks for it again.
    app.store().reply("shop/web_detail", refused("没有了"));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(app.alert()->message, "没有了");
    app.tapAlertButton(0);
    // The refused third page steps the page back to "2", so the next pull asks for "3" again.
    EXPECT_EQ(home()->page, "2");
    app.store().reply("shop/web_detail", ok({{"recommend_list", Json::array()}}));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(app.store().lastRequest("shop/web_detail")->field("curpage"), "3");
    // An empty goods list adds nothing to the grid.
    EXPECT_EQ(grid(), (Strings{"1", "2", "11", "12", "tile", "13"}));
    // A first page that fails stays on page "1".
    app.store().fault("shop/web_detail", support::Fault::closeConnection());
    home()->titleButtonStatusChange(2000, 3000, 1000);
    app.settle();
    // A failed first page leaves the page at "1".
    EXPECT_EQ(home()->page, "1");
}

TEST_F(HomePageTest, BadGridRepliesChangeNothingAndBadValuesReadAsTheirDefaults) {
    ASSERT_TRUE(app.launch());
    const Strings before = grid();
    // listData that is an array, text, an empty object or null holds no goods list, and each
    // leaves the grid as it was.
    for (const Json& data : {Json::array({1, 2}), Json("text"), Json::object(), Json(nullptr)}) {
        app.store().reply("shop/web_detail", ok(data));
        home()->titleButtonStatusChange(2000, 3000, 1000);
        app.settle();
        EXPECT_EQ(grid(), before) << data.dump();
    }
    // The row that is not an object is skipped. The other keeps its id, and its bad values read as
    // defaults: price "abc" as "0.00", market price -3 as "-3.00", the missing name as "(null)",
    // the empty stock as empty text. A category list given as text yields no tile.
    app.store().reply("shop/web_detail",
                      ok({{"recommend_list", Json::array({"not a row", {{"goods_id", 5}, {"goods_price", "abc"},
                                                                        {"market_price", -3}, {"goods_stork", ""}}})},
                          {"category_list", "not a list"}}));
    home()->titleButtonStatusChange(2000, 3000, 1000);
    app.settle();
    ASSERT_EQ(grid(), Strings{"5"});
    const auto& goods = std::get<std::shared_ptr<ProductModel>>(home()->dataArray[0]);
    EXPECT_EQ(goods->productPrice, "0.00");
    EXPECT_EQ(goods->productOldprice, "-3.00");
    EXPECT_EQ(goods->productName, "(null)");
    EXPECT_EQ(goods->goodsStock, "");
}

// Grid goods and booth names, pictures and counts that come as lists or
// dictionaries read as values the store left out: the tiles show nothing of
// them, however deep they go.
TEST_F(HomePageTest, GridTextsThatAreListsOrDictionariesShowNothingOfThem) {
    // A name buried three hundred arrays deep, and a dictionary, go into both booth names. They
    // also go into the first two goods' name, picture, buyer count and stock, and into the first
    // category's name.
    const Json deep = Json::parse(std::string(300, '[') + "\"奶粉\"" + std::string(300, ']'));
    const Json dictionary{{"name", "奶粉"}, {"list", {1, 2}}};
    Json booths = booth(2);
    booths[0]["gc_name"] = deep;
    booths[1]["gc_name"] = dictionary;
    Json page = detail(3, 2);
    for (const char* key : {"goods_name", "goods_pic", "buy_count", "goods_stork"}) {
        page["recommend_list"][0][key] = deep;
        page["recommend_list"][1][key] = dictionary;
    }
    page["category_list"][0]["gc_name"] = deep;
    app.store().reply("shop/booth_goods_list", ok(booths));
    app.store().reply("shop/web_detail", ok(page));
    // The markers are what a printed list, dictionary or escaped character would show, plus
    // "(null)". The size cap catches a long printed form.
    const auto showsNoneOfThem = [this](const char* where) {
        for (const char* description : {"(\n", "{\n", "\\U", "(null)"})
            EXPECT_FALSE(app.isShowing(description, true)) << where << ": " << description;
        EXPECT_LT(app.dumpText().size(), 20000u) << where;
    };
    ASSERT_TRUE(app.launch());
    ASSERT_EQ(home()->hcArray.size(), 2u);
    EXPECT_EQ(support::brief(home()->hcArray[0]->productName), "(null)");
    showsNoneOfThem("booth");
    stick();
    // The goods keep their ids and their places in the grid; only their bad fields read as left
    // out.
    ASSERT_EQ(grid(), (Strings{"1", "2", "tile", "3"}));
    for (std::size_t i : {0u, 1u}) {
        const auto& goods = std::get<std::shared_ptr<ProductModel>>(home()->dataArray[i]);
        EXPECT_EQ(support::brief(goods->productName), "(null)") << i;
        EXPECT_EQ(support::brief(goods->productImage), "(null)") << i;
    }
    // The second category was not touched and shows its name.
    EXPECT_TRUE(app.isShowing("类目1"));
    showsNoneOfThem("grid");
}

TEST_F(HomePageTest, NoTabsMeansNoGoodsRequestAndAnEmptyGrid) {
    app.store().reply("shop/web_list", ok(Json::array()));
    ASSERT_TRUE(app.launch());
    // With no tabs there is no web_id to ask with, so no grid request goes out and no tab image is
    // selected.
    EXPECT_EQ(app.store().requestCount("shop/web_detail"), 0u);
    EXPECT_EQ(home()->imageVTag, 0);
    stick();
    EXPECT_TRUE(app.isShowing("没有更多商品了"));
    // A pull-up with no tab still succeeds, but it sends nothing and keeps the page at "1".
    EXPECT_TRUE(app.pullUp());
    EXPECT_EQ(home()->page, "1");
    EXPECT_EQ(app.store().requestCount("shop/web_detail"), 0u);
}

TEST_F(HomePageTest, AnEmptyTabListKeepsTheTabsOfTheLastLoad) {
    ASSERT_TRUE(app.launch());
    // An empty tab list from a later load leaves the three tabs of the launch.
    app.store().reply("shop/web_list", ok(Json::array()));
    home()->imageURLsFromNetwork();
    app.settle();
    EXPECT_EQ(home()->buttonsArray.size(), 3u);
    stick();
    EXPECT_TRUE(app.isShowing("分类2"));
}

// Pull-downs in a row that show the same pictures again keep their fetches:
// the carousel's, the tabs' icons, the booth's and the grid's pictures are
// each asked for once, however many pulls come while they load.
TEST_F(HomePageTest, PullsInARowAskForEachPictureOnce) {
    ASSERT_TRUE(app.launch());
    support::StoreServer pictures;
    const std::vector<std::string> paths{"img/banner.png", "img/tab.png", "img/booth.png", "img/goods.png"};
    // Every picture is held unanswered, so each pull starts while the earlier pulls' fetches are
    // still open.
    for (const auto& path : paths) pictures.fault(path, support::Fault::hold());
    app.store().reply("shop/showslide", ok(Json::array({{{"img_url", pictures.baseURL() + paths[0]}, {"type", 1}}})));
    Json tabRows = tabs(3);
    for (auto& row : tabRows) row["imgurl"] = pictures.baseURL() + paths[1];
    app.store().reply("shop/web_list", ok(tabRows));
    Json boothRows = booth(6);
    for (auto& row : boothRows) row["gc_img"] = pictures.baseURL() + paths[2];
    app.store().reply("shop/booth_goods_list", ok(boothRows));
    Json grid = detail(4, 0);
    for (auto& row : grid["recommend_list"]) row["goods_pic"] = pictures.baseURL() + paths[3];
    app.store().reply("shop/web_detail", ok(grid));

    auto& loop = platform::RunLoop::main();
    auto& loader = platform::ImageLoader::shared();
    for (int pull = 1; pull <= 3; ++pull) {
        SCOPED_TRACE(pull);
        app.store().clearLog();
        // The log is cleared before each pull, so two grid requests mean this pull's chain is
        // done.
        home()->loadNewStatus();
        // The chain has run to its page's second grid request; only pictures are left.
        ASSERT_TRUE(loop.runUntil(
            [&] {
                // The wait ends once the second grid request is in and every open transfer is a
                // picture fetch.
                return app.store().requestCount("shop/web_detail") == 2 &&
                       loop.transfersInFlight() == loader.fetchesInFlight();
            },
            10.0));
        EXPECT_TRUE(app.isShowing("推荐0"));
        home()->scrollView->setContentOffset(platform::Point{0, static_cast<double>(home()->higetY)});
        EXPECT_TRUE(app.isShowing("商品1"));
    }
    // Each picture was asked for once across the three pulls; releasing them lets the app settle.
    for (const auto& path : paths) {
        EXPECT_TRUE(pictures.awaitRequests(path, 1)) << path;
        pictures.release(path);
    }
    ASSERT_TRUE(app.settle());
    for (const auto& path : paths) EXPECT_EQ(pictures.requestCount(path), 1u) << path;
}

TEST_F(HomePageTest, ThePageFailingLeavesTheLowerPartUnbuiltAndAHint) {
    // Store 8 has no page: its address meets a hang-up.
    app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "8"}, {"store_name", "禾岚宝贝"}}));
    // The page request hangs up, so the part below it is never built: no grid and no search bar.
    // The pull-down header stays.
    app.store().fault("shop/showh5", support::Fault::closeConnection());
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(app.hints(), Strings{"加载失败,请重试"});
    EXPECT_FALSE(app.hud());
    EXPECT_FALSE(home()->collectionView);
    EXPECT_FALSE(app.isShowing("搜索超市商品"));
    EXPECT_TRUE(home()->scrollView->header());
}

TEST_F(HomePageTest, AMessageCountSetsTheMenuImageAtOnceAndNoneWaitsForTheNextAppearance) {
    // A count given as the text "3" reads as new messages and sets the menu image to "more1" at
    // once.
    app.store().reply("member_index/my_message_count", ok({{"message_count", "3"}}));
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(app.defaults()["myNewMessages"], true);
    EXPECT_EQ(home()->rightBarButton->currentBackgroundImage().name(), "more1");

    // A count that is not a number clears the flag. The image changes only when the home screen
    // appears again, here after coming back from search.
    app.store().reply("member_index/my_message_count", ok({{"message_count", "zero"}}));
    home()->imageURLsFromNetwork();
    app.settle();
    EXPECT_EQ(app.defaults()["myNewMessages"], false);
    EXPECT_EQ(home()->rightBarButton->currentBackgroundImage().name(), "more1");
    ASSERT_TRUE(app.tap("搜索超市商品"));
    ASSERT_TRUE(app.back());
    EXPECT_EQ(home()->rightBarButton->currentBackgroundImage().name(), "more");
}

// A load that a newer one replaced must not count, whenever its replies come:
// each case holds the first load at one step and lets that reply arrive
// either before the second load's first reply or after the second load has
// built the whole page.
TEST_F(HomePageTest, ASecondChainLeavesNoOverlayBehind) {
    // Each case gives the held step, whether its reply lands before the second load's first reply,
    // and the request counts of both loads.
    struct Case {
        const char* held;
        bool beforeSecondLoad;
        std::size_t slides, tabs, booths, grids;  // requests of both loads together
    };
    // When booth is held, both loads send showslide, tabs and booth, but only the second reaches
    // the grid, which makes two grid requests. Holding the page adds the first load's own first
    // grid request, for three.
    const Case cases[] = {
        {"shop/showslide", false, 2, 1, 1, 2},
        {"shop/web_list", false, 2, 2, 1, 2},
        {"shop/web_list", true, 2, 2, 1, 2},
        {"shop/booth_goods_list", false, 2, 2, 2, 2},
        {"shop/booth_goods_list", true, 2, 2, 2, 2},
        {"shop/showh5", false, 2, 2, 2, 3},
        {"shop/showh5", true, 2, 2, 2, 3},
    };
    auto& loop = platform::RunLoop::main();
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.beforeSecondLoad ? " before" : " after"));
        app.store().clearLog();
        // The hold catches one request only, so the second load's request to the same key is
        // answered.
        app.store().fault(c.held, support::Fault::hold(), 1);
        home()->imageURLsFromNetwork();
        ASSERT_TRUE(app.store().awaitRequests(c.held, 1));
        // In the "before" cases the second load's first reply is held too, so the first load's
        // held reply lands ahead of it.
        if (c.beforeSecondLoad) app.store().fault("shop/showslide", support::Fault::hold(), 1);
        home()->imageURLsFromNetwork();
        if (c.beforeSecondLoad) {
            ASSERT_TRUE(app.store().awaitRequests("shop/showslide", 2));
            app.store().release(c.held);
            // Everything has landed but the second load's first reply.
            ASSERT_TRUE(loop.runUntil([&] { return loop.transfersInFlight() == 1; }, 5));
            // The loading indicator belongs to the second load, which has not finished.
            EXPECT_EQ(app.hud(), "加载中...");
            app.store().release("shop/showslide");
        } else {
            // The second load's last request leaves from its finished page.
            ASSERT_TRUE(app.store().awaitRequests("shop/web_detail", c.grids));
            app.store().release(c.held);
        }
        ASSERT_TRUE(app.settle());
        EXPECT_FALSE(app.hud());
        // The first load went no further than the step it was held at.
        EXPECT_EQ(app.store().requestCount("shop/showslide"), c.slides);
        EXPECT_EQ(app.store().requestCount("shop/web_list"), c.tabs);
        EXPECT_EQ(app.store().requestCount("shop/booth_goods_list"), c.booths);
        EXPECT_EQ(app.store().requestCount("shop/web_detail"), c.grids);
        stick();
        // A replaced load that went on building would leave a second tab strip or search bar;
        // exactly one of each remains.
        EXPECT_EQ(app.ui().findAll("分类0").size(), 1u);
        EXPECT_EQ(app.ui().findAll("搜索超市商品").size(), 1u);
    }
}

}  // namespace
