/*
 * Exercises the goods list screen, which shows a category, a keyword search or a product's similar
 * goods according to the where value it is created with. Each test queues shop replies and opens
 * the screen on the home tab's stack. It then checks the form of the request the shop logged,
 * along with the controller's dataArray, pager page, sort buttons and laid-out cells. Sort taps,
 * pull-up and pull-down send further goods_list requests. Their empty, refused or failed answers
 * decide whether rows are kept and whether the page steps back. Each goods sits in a table section
 * of its own, so rows are addressed as IndexPath{n, 0}.
 */
#include "GoodsListsFixture.h"

#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/SearchGoodsViewController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "product/ProductViewController.h"
#include "support/StoreServer.h"

namespace {

using platform::IndexPath;

class GoodsSecondListTest : public GoodsListsTest {
protected:
    // Builds a category with only listID set and opens the list for the given origin.
    std::shared_ptr<GoodsSecondListViewController> openCategory(const std::string& id, long where) {
        auto category = GoodsFirstListVo::create();
        category->listID = id;
        return open(GoodsSecondListViewController::create(category, where));
    }
    // A keyword search is origin 3, with the text in listTitle and no listID.
    std::shared_ptr<GoodsSecondListViewController> openKeyword(const std::string& text) {
        auto keyword = GoodsFirstListVo::create();
        keyword->listTitle = text;
        return open(GoodsSecondListViewController::create(keyword, 3));
    }
};

TEST_F(GoodsSecondListTest, EachOriginAsksForItsOwnGoods) {
    ASSERT_TRUE(app.launch());
    struct Case {
        long where;
        const char* key;
        support::Fields fields;
    };
    // Origins 1, 2 and 5 send the same first-page request, sorted by key 1 and order 2.
    const Case cases[] = {
        {1, "goods/goods_list",
         {{"gc_id", "31"}, {"curpage", "1"}, {"key", "1"}, {"store_id", "7"}, {"order", "2"}, {"userid", "1024"}}},
        {2, "goods/goods_list",
         {{"gc_id", "31"}, {"curpage", "1"}, {"key", "1"}, {"store_id", "7"}, {"order", "2"}, {"userid", "1024"}}},
        {5, "goods/goods_list",
         {{"gc_id", "31"}, {"curpage", "1"}, {"key", "1"}, {"store_id", "7"}, {"order", "2"}, {"userid", "1024"}}},
    };
    for (const auto& c : cases) {
        app.store().clearLog();
        openCategory("31", c.where);
        // The log is cleared before each opening, so this counts only the requests the screen sent
        // when it opened.
        ASSERT_EQ(app.store().requestCount(), 1u) << c.where;
        EXPECT_EQ(app.store().lastRequest(c.key)->form, c.fields) << c.where;
        app.back();
    }

    app.store().clearLog();
    // Origin 4 takes a product instead of a category and asks goods_similar_list with its
    // productID.
    auto similar = ProductModel::create();
    similar->productID = "88";
    open(GoodsSecondListViewController::create(similar, 4));
    ASSERT_TRUE(app.store().lastRequest("goods/goods_similar_list"));
    EXPECT_EQ(app.store().lastRequest("goods/goods_similar_list")->form,
              (support::Fields{{"goods_id", "88"}, {"curpage", "1"}, {"key", "1"}, {"store_id", "7"},
                               {"order", "2"}, {"userid", "1024"}}));
    app.back();

    app.store().clearLog();
    // Origin 6 opens the screen without asking the shop for anything.
    openCategory("31", 6);
    EXPECT_EQ(app.store().requestCount(), 0u);
    EXPECT_EQ(app.topScreen(), "GoodsSecondListViewController");
}

TEST_F(GoodsSecondListTest, TheKeywordArrivesAsTyped) {
    ASSERT_TRUE(app.launch());
    // Text holding &, =, %, + or surrounding spaces must reach the shop unchanged in the keyword
    // field, with gc_id 0.
    for (const std::string text : {"a&gc_id=9", "100%+", " 奶粉 "}) {
        openKeyword(text);
        auto request = app.store().lastRequest("goods/goods_list");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->form, (support::Fields{{"gc_id", "0"}, {"curpage", "1"}, {"key", "1"}, {"store_id", "7"},
                                                  {"order", "2"}, {"keyword", text}, {"userid", "1024"}}));
        app.back();
    }
}

TEST_F(GoodsSecondListTest, ThePriceDirectionFlipsOnEveryPriceTap) {
    ASSERT_TRUE(app.launch());
    app.store().reply("goods/goods_list", ok(page({"1", "2"})));
    auto list = openCategory("31", 5);
    struct Step {
        const char* tap;
        const char* key;
        const char* order;
        const char* image;
    };
    // The price direction flips on every price tap, whatever is tapped in between. The price taps
    // give orders 1, 2, 1, 2 even though 综合 and 销量 each send order 2. Those two buttons set the
    // arrow image to salaryNo.
    const Step steps[] = {{"价格", "3", "1", "salary"},  {"价格", "3", "2", "salary1"}, {"综合", "1", "2", "salaryNo"},
                          {"价格", "3", "1", "salary"},  {"销量", "2", "2", "salaryNo"}, {"价格", "3", "2", "salary1"}};
    const platform::Color red = platform::Color::rgb(224, 3, 5);
    for (const auto& step : steps) {
        ASSERT_TRUE(app.tap(step.tap)) << step.tap;
        EXPECT_EQ(field("goods/goods_list", "key"), step.key) << step.tap;
        EXPECT_EQ(field("goods/goods_list", "order"), step.order) << step.tap;
        // Every sort tap restarts at page 1.
        EXPECT_EQ(field("goods/goods_list", "curpage"), "1") << step.tap;
        EXPECT_EQ(list->priceButton->image(platform::ControlState::Normal).name(), step.image) << step.tap;
        const long key = std::stol(step.key);
        // Only the button of the active key has the red title.
        EXPECT_EQ(list->comprehensiveButton->titleColor(platform::ControlState::Normal) == red, key == 1);
        EXPECT_EQ(list->salesButton->titleColor(platform::ControlState::Normal) == red, key == 2);
        EXPECT_EQ(list->priceButton->titleColor(platform::ControlState::Normal) == red, key == 3);
    }
    // The chosen sort stays for paging.
    app.pullUp();
    EXPECT_EQ(field("goods/goods_list", "key"), "3");
    EXPECT_EQ(field("goods/goods_list", "order"), "2");
    EXPECT_EQ(field("goods/goods_list", "curpage"), "2");
}

TEST_F(GoodsSecondListTest, AnEmptyPageKeepsTheRowsAndThePage) {
    ASSERT_TRUE(app.launch());
    // Replies come in order: the opening page, the 销量 sort, two pull-ups with nothing usable, then
    // page 4 with one goods.
    app.store().replySequence("goods/goods_list", {ok(page({"1", "2"})), ok(Json::array()), ok(Json::array()),
                                                   ok("not a list"), ok(page({"3"}))});
    auto list = openCategory("31", 5);
    ASSERT_EQ(list->dataArray.size(), 2u);
    // One section per goods.
    EXPECT_EQ(list->tableView->numberOfSections(), 2);
    app.tap("销量");
    // An empty answer to a sort keeps the old rows, shows the 没有商品了 hint and adds no header view.
    EXPECT_EQ(list->dataArray.size(), 2u);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"没有商品了"});
    EXPECT_FALSE(list->tableView->tableHeaderView());
    app.advance(3);
    app.pullUp();
    // An empty pull-up still counts. The page stays at 2 rather than stepping back, so the next
    // pull-up asks for page 3.
    EXPECT_EQ(list->pager.page, "2");
    app.pullUp();  // a list of the wrong shape is an empty page too
    EXPECT_EQ(list->pager.page, "3");
    EXPECT_EQ(list->dataArray.size(), 2u);
    app.pullUp();
    EXPECT_EQ(field("goods/goods_list", "curpage"), "4");
    // The new goods is appended after the rows that were kept.
    ASSERT_EQ(list->dataArray.size(), 3u);
    EXPECT_EQ(list->dataArray[2]->productID, "3");
}

TEST_F(GoodsSecondListTest, RefusedAndFailedPagesStepBack) {
    ASSERT_TRUE(app.launch());
    // The same one-goods page answers every request until it is replaced, so two pull-ups reach
    // page 3 with three rows.
    app.store().reply("goods/goods_list", ok(page({"1"})));
    auto list = openCategory("31", 1);
    app.pullUp();
    app.pullUp();
    ASSERT_EQ(list->pager.page, "3");
    app.store().reply("goods/goods_list", refused("03", "请重新登录"));
    app.pullUp();
    // A refused page 4 leaves pager.page at 3, so the next pull-up asks for page 4 again.
    EXPECT_EQ(list->pager.page, "3");  // page 4 refused
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");  // "03" is an alert here
    app.tapAlertButton(0);

    // A 500 status and a body that is not JSON each leave the page at 3 and show the poor-network
    // hint.
    for (auto fault : {support::Fault::httpStatus(500), support::Fault::notJsonBody()}) {
        app.store().fault("goods/goods_list", fault, 1);
        app.pullUp();
        EXPECT_EQ(list->pager.page, "3");
        EXPECT_EQ(app.hints().back(), "网络状况较差，加载失败，建议刷新试试");
        app.advance(3);
    }
    app.store().reply("goods/goods_list", refused("99", "暂停营业"));
    // A refused refresh still resets the page to 1 but keeps all three rows.
    app.pullDown();
    EXPECT_EQ(list->pager.page, "1");
    EXPECT_EQ(list->dataArray.size(), 3u);
}

TEST_F(GoodsSecondListTest, RowsShowStockPriceAndSales) {
    ASSERT_TRUE(app.launch());
    // The first goods lacks goods_salenum. The second has stock "0", an old price of 0 and a
    // numeric price of 0.615. The third has stock "abc" and an empty old price.
    Json rows = Json::array({goods("1", "5", "20"), goods("2", "0", 0), goods("3", "abc", "")});
    rows[0].erase("goods_salenum");
    rows[1]["goods_price"] = 0.615;
    app.store().reply("goods/goods_list", ok(rows));
    auto list = openCategory("31", 5);
    const double W = platform::Screen::main().width();

    auto inStock = row(list->tableView, IndexPath{0, 0});
    ASSERT_TRUE(inStock);
    EXPECT_EQ(inStock->countLabel->text(), "") << "no sales count, no 月销…笔";
    // Prices show behind ￥ with two decimals, so 12.5 becomes ￥12.50 and 20 becomes ￥20.00.
    EXPECT_EQ(inStock->priceLabel->text(), "￥12.50");
    EXPECT_EQ(inStock->priceoriginalLabel->text(), "￥20.00");
    EXPECT_TRUE(inStock->sellOutImageView->isHidden());
    EXPECT_FALSE(inStock->shoppingcartButton->isHidden());
    EXPECT_TRUE(inStock->similarBtnY->isHidden());

    auto soldOut = row(list->tableView, IndexPath{1, 0});
    ASSERT_TRUE(soldOut);
    // 0.615 must show as ￥0.62, and an old price of 0 shows nothing.
    EXPECT_EQ(soldOut->priceLabel->text(), "￥0.62");
    EXPECT_EQ(soldOut->priceoriginalLabel->text(), "");
    EXPECT_FALSE(soldOut->sellOutImageView->isHidden());
    EXPECT_TRUE(soldOut->shoppingcartButton->isHidden());
    // A sold-out row swaps the cart button for the similar-goods button, placed 50 points from the
    // right edge.
    EXPECT_FALSE(soldOut->similarBtnY->isHidden());
    EXPECT_EQ(soldOut->similarBtnY->frame().x(), W - 50);

    auto notANumber = row(list->tableView, IndexPath{2, 0});
    ASSERT_TRUE(notANumber);
    // Stock that is not a number counts as sold out.
    EXPECT_FALSE(notANumber->sellOutImageView->isHidden());
    EXPECT_EQ(notANumber->priceoriginalLabel->text(), "");
}

TEST_F(GoodsSecondListTest, TheCartButtonGatesGuestsAndAsksAgainOnAnEndedSession) {
    // As a guest with userid 0, the cart button only prompts for login and sends nothing.
    launchAsGuest();
    app.store().reply("goods/goods_list", ok(page({"1"})));
    auto list = openCategory("31", 5);
    tapView(row(list->tableView, IndexPath{0, 0})->shoppingcartButton);
    EXPECT_TRUE(showsLoginPrompt());
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 0u);
}

TEST_F(GoodsSecondListTest, TheCartButtonAddsOnePiece) {
    ASSERT_TRUE(app.launch());
    app.store().reply("goods/goods_list", ok(page({"1"})));
    // The first add succeeds and the second is refused with code 03.
    app.store().replySequence("member_cart/cart_add", {cartAdded(), refused("03", "登录已过期")});
    auto list = openCategory("31", 5);
    tapView(row(list->tableView, IndexPath{0, 0})->shoppingcartButton);
    EXPECT_EQ(app.store().lastRequest("member_cart/cart_add")->form,
              (support::Fields{{"userid", "1024"}, {"goods_id", "1"}, {"quantity", "1"}, {"store_id", "7"}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"添加成功"});
    // The reply's goods_count 3 and price_number 36.8 are stored as strings, the amount with ￥ and
    // two decimals.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "3"}, {"totalAmount", "￥36.80"}}));
    app.advance(3);
    tapView(row(list->tableView, IndexPath{0, 0})->shoppingcartButton);
    // A 03 refusal of the second add brings up the login prompt.
    EXPECT_TRUE(showsLoginPrompt());
}

TEST_F(GoodsSecondListTest, RowsOpenTheProductAndItsSimilarGoods) {
    ASSERT_TRUE(app.launch());
    app.store().reply("goods/goods_list", ok(Json::array({goods("1"), goods("2", "0")})));
    auto list = openCategory("31", 5);
    // Section 1 holds the second goods, so the product opens with id 2 and where 1.
    app.selectRow(1, 0);
    auto product = app.top<ProductViewController>();
    ASSERT_TRUE(product);
    EXPECT_EQ(product->goodsId, "2");
    EXPECT_EQ(product->where, 1);
    app.back();
    // The sold-out row's similar button pushes a new list with origin 4, which asks for goods
    // similar to id 2.
    tapView(row(list->tableView, IndexPath{1, 0})->similarBtnY);
    auto similar = app.top<GoodsSecondListViewController>();
    ASSERT_TRUE(similar);
    EXPECT_EQ(similar->where, 4);
    EXPECT_EQ(field("goods/goods_similar_list", "goods_id"), "2");
}

TEST_F(GoodsSecondListTest, SearchAndCategoryReturnToTheScreenThatOpenedTheList) {
    ASSERT_TRUE(app.launch());
    struct Case {
        long where;
        const char* afterSearch;
        const char* afterCategory;
    };
    // The origin decides where search and the category icon lead. Origin 3 sends search back to
    // the home screen, while 1 and 5 open the search screen. The category icon goes home for
    // origin 1 and to the category screen otherwise.
    const Case cases[] = {
        {1, "SearchGoodsViewController", "HomePageViewController"},
        {3, "HomePageViewController", "GoodsFirstListViewController"},
        {5, "SearchGoodsViewController", "GoodsFirstListViewController"},
    };
    for (const auto& c : cases) {
        auto list = openCategory("31", c.where);
        list->searchButtonClick();
        app.settle();
        EXPECT_EQ(app.topScreen(), c.afterSearch) << c.where;
        while (app.topScreen() != "HomePageViewController") app.back();
        // Each button leaves the list, so a fresh list is opened before the category icon is
        // tried.
        list = openCategory("31", c.where);
        list->rightBarButtonItemClick();
        app.settle();
        EXPECT_EQ(app.topScreen(), c.afterCategory) << c.where;
        while (app.topScreen() != "HomePageViewController") app.back();
    }
}

class SmallScreenGoodsListTest : public GoodsListsTest {
protected:
    SmallScreenGoodsListTest() : GoodsListsTest({.phone = support::AppHarness::Phone::iPhone4}) {}
};

TEST_F(SmallScreenGoodsListTest, TheOldPriceGoesUnderThePrice) {
    ASSERT_TRUE(app.launch());
    app.store().reply("goods/goods_list", ok(page({"1"})));
    auto category = GoodsFirstListVo::create();
    category->listID = "31";
    auto list = open(GoodsSecondListViewController::create(category, 5));
    auto cell = row(list->tableView, IndexPath{0, 0});
    ASSERT_TRUE(cell);
    // On the 320-point iPhone4 screen the old price sits in the same 70-point column as the price,
    // 20 points lower.
    EXPECT_EQ(cell->priceLabel->frame(), platform::Rect(140, 90, 70, 20));
    EXPECT_EQ(cell->priceoriginalLabel->frame(), platform::Rect(140, 110, 70, 20));
}

}  // namespace
