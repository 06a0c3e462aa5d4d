/*
 * Exercises the favourites screen (CollectionViewController) and the browsing-history screen
 * (FootprintViewController) against the fixture's scripted store, which records each form sent and
 * answers with queued pages, refusals or faults. Each test queues replies with reply or
 * replySequence before launch, or before the tap that sends the request. It then drives the UI
 * through taps, pulls and alert buttons. Finally it checks the screen's dataArray, its pager, its
 * table header and the recorded requests.
 */
#include "GoodsListsFixture.h"

#include "catalogue/CollectionViewController.h"
#include "catalogue/FootprintViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "product/ProductViewController.h"

namespace {

using platform::IndexPath;

// Favourites and history: the member's own goods.
class MemberGoodsTest : public GoodsListsTest {
protected:
    // Returns the header's text only when the header is a Label; a missing header and a non-label
    // header both give "", so one check covers both.
    std::string emptyLabel(const std::shared_ptr<platform::TableView>& table) {
        auto label = std::dynamic_pointer_cast<platform::Label>(table->tableHeaderView());
        return label ? label->text() : "";
    }
    std::vector<std::string> ids(const std::vector<std::shared_ptr<ProductModel>>& rows) {
        std::vector<std::string> out;
        // Each row becomes "productID/fav_id" through textOf, so a row with no fav_id reads like
        // "3/(null)" in the deletion test.
        for (const auto& r : rows) out.push_back(textOf(r->productID) + "/" + textOf(r->fav_id));
        return out;
    }
};

TEST_F(MemberGoodsTest, GuestsAreAskedToLogInAndNothingIsSent) {
    launchAsGuest();
    // Clearing the log after launch makes the zero request counts at the end cover only these two
    // screens.
    app.store().clearLog();
    auto favourites = open(CollectionViewController::create());
    EXPECT_TRUE(showsLoginPrompt());
    EXPECT_FALSE(app.hud());
    EXPECT_FALSE(favourites->tableView->tableHeaderView());
    // The first prompt is answered before history opens, so the second showsLoginPrompt check sees
    // history's own prompt.
    app.tapAlertButton(0);
    auto history = open(FootprintViewController::create());
    EXPECT_TRUE(showsLoginPrompt());
    EXPECT_FALSE(history->tableView->tableHeaderView());
    EXPECT_EQ(app.store().requestCount("member_favorites/favorites_list"), 0u);
    EXPECT_EQ(app.store().requestCount("member_index/goodsbrowse_list"), 0u);
}

TEST_F(MemberGoodsTest, EmptyListsSayWhatIsMissing) {
    ASSERT_TRUE(app.launch());
    auto favourites = open(CollectionViewController::create());
    EXPECT_EQ(favourites->navigationItem().title(), "收藏");
    // Both list requests send the same form: page 1 plus the user id and store id of the fixture's
    // launch.
    EXPECT_EQ(app.store().lastRequest("member_favorites/favorites_list")->form,
              (support::Fields{{"curpage", "1"}, {"userid", "1024"}, {"store_id", "7"}}));
    EXPECT_EQ(emptyLabel(favourites->tableView), "您还没有收藏任何商品");
    app.back();
    auto history = open(FootprintViewController::create());
    EXPECT_EQ(history->navigationItem().title(), "足迹");
    // Unlike favourites, whose edit item is checked later, history has no right bar item.
    EXPECT_FALSE(history->navigationItem().rightBarButtonItem());
    EXPECT_EQ(app.store().lastRequest("member_index/goodsbrowse_list")->form,
              (support::Fields{{"curpage", "1"}, {"userid", "1024"}, {"store_id", "7"}}));
    EXPECT_EQ(emptyLabel(history->tableView), "没有浏览任何商品");
}

TEST_F(MemberGoodsTest, AnEndedSessionAsksToLogInAndStepsBack) {
    for (const char* key : {"member_favorites/favorites_list", "member_index/goodsbrowse_list"}) {
        // Each key has its own queue: page 1 on open, page 2 on the first pull-up, the "03"
        // refusal on the second and the "99" refusal on the third, so the second screen replays
        // the same script.
        app.store().replySequence(key, {ok(page({"1"})), ok(page({"2"})), refused("03", "请重新登录"),
                                        refused("99", "暂停营业")});
    }
    ASSERT_TRUE(app.launch());
    std::vector<std::shared_ptr<GoodsRowsViewController>> screens{CollectionViewController::create(),
                                                                  FootprintViewController::create()};
    for (auto& screen : screens) {
        open(screen);
        app.pullUp();
        app.pullUp();
        // The refused third page leaves the pager at "2" instead of advancing to "3".
        EXPECT_EQ(screen->pager.page, "2") << screen->className();
        EXPECT_TRUE(showsLoginPrompt()) << screen->className();
        app.tapAlertButton(1);
        // This pull-up gets the "99" reply, which shows as a plain alert with its message instead
        // of a login prompt; the page and the two loaded rows are unchanged.
        app.pullUp();
        EXPECT_EQ(screen->pager.page, "2");
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->message, "暂停营业");
        app.tapAlertButton(0);
        ASSERT_EQ(screen->dataArray.size(), 2u);
        EXPECT_EQ(screen->dataArray[1]->productID, "2");
        app.back();
    }
}

TEST_F(MemberGoodsTest, APullDownThatFindsNothingKeepsTheRows) {
    // The second reply is an empty array, so the pull-down refresh finds nothing.
    app.store().replySequence("member_index/goodsbrowse_list", {ok(page({"1", "2"})), ok(Json::array())});
    ASSERT_TRUE(app.launch());
    auto history = open(FootprintViewController::create());
    app.pullDown();
    EXPECT_EQ(history->dataArray.size(), 2u);
    // The kept first row still carries shopId "7" and no bagIcon.
    EXPECT_EQ(history->dataArray[0]->shopId, "7");
    EXPECT_EQ(history->dataArray[0]->bagIcon, std::nullopt);
    EXPECT_FALSE(history->tableView->tableHeaderView());
}

TEST_F(MemberGoodsTest, HistoryRowsShowNoBadgeAndAddToTheCartWithoutAGate) {
    Json rows = page({"1"});
    // The badge URL is set under both keys, so the null image shows that history cells ignore it
    // under either key.
    rows[0]["bagIcon"] = "http://img/badge.png";
    rows[0]["goods_img_laber"] = "http://img/badge.png";
    app.store().reply("member_index/goodsbrowse_list", ok(rows));
    // Unlike the list loads, the cart add shows its "03" refusal as a plain alert with the
    // message.
    app.store().replySequence("member_cart/cart_add", {cartAdded(), refused("03", "登录已过期")});
    ASSERT_TRUE(app.launch());
    auto history = open(FootprintViewController::create());
    auto cell = row(history->tableView, IndexPath{0, 0});
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->bagIcon->image().isNull());
    EXPECT_EQ(history->tableView->rectForRowAtIndexPath(IndexPath{0, 0}).height(), 150);
    const double W = platform::Screen::main().width();
    // With the cart button shown, the similar button sits 100 points in from the right edge;
    // sold-out rows later put it at W - 50.
    EXPECT_EQ(cell->similarBtnY->frame().x(), W - 100);
    tapView(cell->shoppingcartButton);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"添加成功"});
    // A successful add stores the reply's cart count in defaults under cartNumAndTotalPrice.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"]["cartNum"], "3");
    app.advance(3);
    tapView(cell->shoppingcartButton);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "登录已过期");
}

TEST_F(MemberGoodsTest, EditModeShowsOnlyDeleteButtons) {
    app.store().reply("member_favorites/favorites_list",
                      ok(Json::array({goods("1", "5"), goods("2", "0")})));
    ASSERT_TRUE(app.launch());
    auto favourites = open(CollectionViewController::create());
    auto item = favourites->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), "编辑");
    EXPECT_EQ(item->tintColor(), platform::Color::rgb(251, 124, 175));
    const double W = platform::Screen::main().width();
    struct Expect {
        bool sellOut, cart, similar, remove;
        double similarX;
    };
    // For one row, compares the visibility of each of the four views and the similar button's x,
    // tagging failures with the row index.
    auto check = [&](long index, Expect e) {
        auto cell = row(favourites->tableView, IndexPath{0, index});
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->sellOutImageView->isHidden(), e.sellOut) << index;
        EXPECT_EQ(!cell->shoppingcartButton->isHidden(), e.cart) << index;
        EXPECT_EQ(!cell->similarBtnY->isHidden(), e.similar) << index;
        EXPECT_EQ(!cell->deleteBtn->isHidden(), e.remove) << index;
        EXPECT_EQ(cell->similarBtnY->frame().x(), e.similarX) << index;
    };
    check(0, {false, true, true, false, W - 100});
    check(1, {true, false, true, false, W - 50});
    // Edit mode hides the cart and similar buttons and shows delete, but keeps the sell-out image
    // and the similar button's x.
    ASSERT_TRUE(app.tap("编辑"));
    EXPECT_EQ(item->title(), "取消");
    check(0, {false, false, false, true, W - 100});
    check(1, {true, false, false, true, W - 50});
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_EQ(item->title(), "编辑");
    check(0, {false, true, true, false, W - 100});
    // Row taps open the product in either mode.
    app.tap("编辑");
    // Selecting row 1 while in edit mode still opens product "2".
    app.selectRow(0, 1);
    auto product = app.top<ProductViewController>();
    ASSERT_TRUE(product);
    // The page keeps only the goods id; its goods request names the store.
    EXPECT_EQ(product->goodsId, "2");
    auto detail = app.store().lastRequest("goods/goods_detail");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->field("store_id"), "7");
}

TEST_F(MemberGoodsTest, DeletingRemovesTheFavouriteThatWasDeleted) {
    // Rows 0 and 2 share product "1". Row 2 gets its own fav_id "second" and row 3 has none, so a
    // deletion must be matched by row and not by product id.
    Json rows = Json::array({goods("1"), goods("2"), goods("1"), goods("3")});
    rows[2]["fav_id"] = "second";
    rows[3].erase("fav_id");
    app.store().reply("member_favorites/favorites_list", ok(rows));
    app.store().reply("member_favorites/favorites_del", ok(Json::array()));
    ASSERT_TRUE(app.launch());
    auto favourites = open(CollectionViewController::create());
    app.tap("编辑");
    tapView(row(favourites->tableView, IndexPath{0, 2})->deleteBtn);
    // The request carries row 2's fav_id, and only that row leaves dataArray; a successful delete
    // shows no hint.
    EXPECT_EQ(app.store().lastRequest("member_favorites/favorites_del")->form,
              (support::Fields{{"fav_id", "second"}, {"userid", "1024"}, {"store_id", "7"}}));
    EXPECT_EQ(ids(favourites->dataArray), (std::vector<std::string>{"1/f1", "2/f2", "3/(null)"}));
    EXPECT_TRUE(app.hints().empty());

    tapView(row(favourites->tableView, IndexPath{0, 2})->deleteBtn);
    // Row 3, now at index 2, has no fav_id, so its product id "3" is sent as fav_id.
    EXPECT_EQ(field("member_favorites/favorites_del", "fav_id"), "3");
    EXPECT_EQ(ids(favourites->dataArray), (std::vector<std::string>{"1/f1", "2/f2"}));

    // A "99" refusal gives an alert, a "03" refusal gives the login prompt and a closed connection
    // gives a network hint; none of the three removes a row.
    app.store().reply("member_favorites/favorites_del", refused("99", "删除失败"));
    tapView(row(favourites->tableView, IndexPath{0, 0})->deleteBtn);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "删除失败");
    app.tapAlertButton(0);
    app.store().reply("member_favorites/favorites_del", refused("03", "请重新登录"));
    tapView(row(favourites->tableView, IndexPath{0, 0})->deleteBtn);
    EXPECT_TRUE(showsLoginPrompt());
    app.tapAlertButton(1);
    app.store().fault("member_favorites/favorites_del", support::Fault::closeConnection());
    tapView(row(favourites->tableView, IndexPath{0, 0})->deleteBtn);
    EXPECT_EQ(app.hints().back(), "网络状况较差，加载失败，建议刷新试试");
    EXPECT_EQ(favourites->dataArray.size(), 2u);

    app.store().clearFault("member_favorites/favorites_del");
    app.store().reply("member_favorites/favorites_del", ok(Json::array()));
    tapView(row(favourites->tableView, IndexPath{0, 0})->deleteBtn);
    tapView(row(favourites->tableView, IndexPath{0, 0})->deleteBtn);
    EXPECT_TRUE(favourites->dataArray.empty());
    // Removing the last rows leaves no empty-state header, and edit mode stays on.
    EXPECT_FALSE(favourites->tableView->tableHeaderView());  // until the next load
    EXPECT_TRUE(favourites->isEditor);
}

TEST_F(MemberGoodsTest, FavouritesOpenSimilarGoodsAndAddWithoutAGate) {
    app.store().reply("member_favorites/favorites_list", ok(page({"4"})));
    app.store().reply("member_cart/cart_add", cartAdded());
    launchAsGuest();
    // The user id is set only while the list opens; resetting it to "0" shows that the cart add
    // does not gate guests and sends userid "0".
    app.setDefault("userid", "1024");
    auto favourites = open(CollectionViewController::create());
    app.setDefault("userid", "0");
    tapView(row(favourites->tableView, IndexPath{0, 0})->shoppingcartButton);
    EXPECT_EQ(field("member_cart/cart_add", "userid"), "0");
    tapView(row(favourites->tableView, IndexPath{0, 0})->similarBtnY);
    auto similar = app.top<GoodsSecondListViewController>();
    ASSERT_TRUE(similar);
    // The similar-goods screen receives where 4 and the tapped row's goods.
    EXPECT_EQ(similar->where, 4);
    EXPECT_EQ(textOf(similar->goods->productID), "4");
}

}  // namespace
