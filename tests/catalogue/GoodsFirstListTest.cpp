/*
 * Drives the two-level category screen against canned goods_class replies. The fixture's reply
 * sequence answers the first-level request, then the children of the marked category, so opening
 * the screen sends two requests unless the first is refused. Tests read back the form fields the
 * shop received, the controller's tableArray and collectionArray, and the laid-out rows and tiles.
 * A row tap marks its category through isClick and reloads the tiles, and a tile tap pushes the
 * goods list for that child. SmallCategoryTest repeats the tile geometry on an iPhone4.
 */
#include "GoodsListsFixture.h"

#include "catalogue/GoodsFirstListCollectionViewCell.h"
#include "catalogue/GoodsFirstListTableViewCell.h"
#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/SearchGoodsViewController.h"
#include "platform/ui/Screen.h"

namespace {

using platform::IndexPath;

class GoodsFirstListTest : public GoodsListsTest {
protected:
    // The first level mixes a numeric id, a string id with a numeric name, and a bare string. The
    // screen drops the string, keeps two categories and shows the name 404 as "404". The later
    // replies serve the children of category 1 on opening and of category 2 on the first row tap.
    GoodsFirstListTest() {
        app.store().replySequence("goods_class", {ok(Json::array({{{"gc_id", 1}, {"gc_name", "奶粉"}},
                                                                 {{"gc_id", "2"}, {"gc_name", 404}},
                                                                 "not a category"})),
                                                  ok(children("1", 4)), ok(children("2", 2))});
    }
    // Child ids are the parent id followed by the index, so children("1", 4) gives 10 to 13. Only
    // the first row lacks an image key, which the screen keeps as the string "(null)".
    static Json children(const std::string& parent, int n) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i) {
            Json row = {{"gc_id", parent + std::to_string(i)}, {"gc_name", "子类" + parent + std::to_string(i)}};
            if (i > 0) row["image"] = "";
            rows.push_back(row);
        }
        return rows;
    }
    // Lays the table out before asking for the cell, and yields null if the cell at that row is
    // not a GoodsFirstListTableViewCell.
    std::shared_ptr<GoodsFirstListTableViewCell> categoryRow(long row) {
        screen->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<GoodsFirstListTableViewCell>(
            screen->tableView->cellForRowAtIndexPath(IndexPath{0, row}));
    }
    std::shared_ptr<GoodsFirstListViewController> screen;
};

TEST_F(GoodsFirstListTest, TheFirstCategoryIsSelectedAndItsChildrenShow) {
    ASSERT_TRUE(app.launch());
    screen = open(GoodsFirstListViewController::create());
    auto requests = app.store().requestsFor("goods_class");
    ASSERT_EQ(requests.size(), 2u);
    // The first level is asked with gc_id 0, and the children with the first category's numeric id
    // 1 sent as the text "1".
    EXPECT_EQ(requests[0].query, (support::Fields{{"act", "goods_class"}}));
    EXPECT_EQ(requests[0].form, (support::Fields{{"gc_id", "0"}, {"store_id", "7"}, {"userid", "1024"}}));
    EXPECT_EQ(requests[1].form, (support::Fields{{"gc_id", "1"}, {"store_id", "7"}, {"userid", "1024"}}));
    EXPECT_FALSE(app.hud());

    ASSERT_EQ(screen->tableArray.size(), 2u);
    EXPECT_EQ(screen->tableArray[1]->listTitle, "404");
    auto first = categoryRow(0);
    ASSERT_TRUE(first);
    // Only the marked row shows its colour bar and the pink title.
    EXPECT_FALSE(first->colorView->isHidden());
    EXPECT_EQ(first->titleLabel->textColor(), platform::Color::rgb(251, 124, 175));
    EXPECT_TRUE(categoryRow(1)->colorView->isHidden());
    EXPECT_EQ(categoryRow(1)->titleLabel->textColor(), platform::Color::black());

    ASSERT_EQ(screen->collectionArray.size(), 4u);
    EXPECT_EQ(screen->collectionArray[0]->gcPicpath, "(null)");
    // Tiles sit three to a row, each a quarter of the screen width less 40, with 10-point gaps. On
    // a 320-point screen C is 70, the tiles sit at x 10, 90 and 170, and the fourth wraps to y 110
    // below the 100-point tiles.
    const double C = (platform::Screen::main().width() - 40) / 4;
    EXPECT_EQ(screen->collectionView->frameForItemAtIndexPath(IndexPath{0, 0}), platform::Rect(10, 0, C, 100));
    EXPECT_EQ(screen->collectionView->frameForItemAtIndexPath(IndexPath{0, 2}).x(), 10 + 2 * (C + 10));
    EXPECT_EQ(screen->collectionView->frameForItemAtIndexPath(IndexPath{0, 3}).y(), 110);
}

TEST_F(GoodsFirstListTest, ARowTapMovesTheMarkAndLoadsItsChildren) {
    ASSERT_TRUE(app.launch());
    screen = open(GoodsFirstListViewController::create());
    auto marked = screen->tableArray[1];
    // Tapping row 1 sends its string id "2" as it came and moves isClick from row 0 to row 1.
    app.selectRow(0, 1);
    EXPECT_EQ(field("goods_class", "gc_id"), "2");
    EXPECT_EQ(screen->tableArray[0]->isClick, "0");
    EXPECT_EQ(marked->isClick, "1");
    EXPECT_FALSE(categoryRow(1)->colorView->isHidden());
    EXPECT_TRUE(categoryRow(0)->colorView->isHidden());
    ASSERT_EQ(screen->collectionArray.size(), 2u);

    // A refused load keeps the tiles and shows the message; the mark has moved.
    app.store().reply("goods_class", refused("03", "请重新登录"));
    // The refusal comes after the mark has moved, so row 0 is marked again while category 2's two
    // tiles stay.
    app.selectRow(0, 0);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    EXPECT_EQ(screen->tableArray[0]->isClick, "1");
    EXPECT_EQ(screen->collectionArray.size(), 2u);
    app.tapAlertButton(0);

    app.store().reply("goods_class", ok(Json::array()));
    // An empty children list clears the tiles.
    app.selectRow(0, 1);
    EXPECT_TRUE(screen->collectionArray.empty());
}

TEST_F(GoodsFirstListTest, ATileOpensTheGoodsOfItsCategory) {
    ASSERT_TRUE(app.launch());
    screen = open(GoodsFirstListViewController::create());
    screen->collectionView->layoutIfNeeded();
    ASSERT_TRUE(screen->collectionView->tapItem(IndexPath{0, 2}));
    app.settle();
    auto list = app.top<GoodsSecondListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->where, 1);
    EXPECT_EQ(list->category, screen->collectionArray[2]);
    // The third child of category 1 has the id 12.
    EXPECT_EQ(field("goods/goods_list", "gc_id"), "12");
    // The list's category icon returns here.
    list->rightBarButtonItemClick();
    app.settle();
    EXPECT_EQ(app.topScreen(), "GoodsFirstListViewController");
}

TEST_F(GoodsFirstListTest, AnEmptyFirstLevelStillAsksForChildren) {
    app.store().replySequence("goods_class", {ok(Json::array()), ok(children("x", 1))});
    ASSERT_TRUE(app.launch());
    screen = open(GoodsFirstListViewController::create());
    auto requests = app.store().requestsFor("goods_class");
    ASSERT_EQ(requests.size(), 2u);
    // With no first category, the children request goes out without any gc_id.
    EXPECT_EQ(requests[1].form, (support::Fields{{"store_id", "7"}, {"userid", "1024"}}));
    EXPECT_TRUE(screen->tableArray.empty());
    EXPECT_EQ(screen->collectionArray.size(), 1u);
}

TEST_F(GoodsFirstListTest, ARefusedFirstLevelAsksForNothingMore) {
    app.store().reply("goods_class", refused("03", "请重新登录"));
    ASSERT_TRUE(app.launch());
    screen = open(GoodsFirstListViewController::create());
    // A refused first level raises its alert and sends no children request.
    EXPECT_EQ(app.store().requestCount("goods_class"), 1u);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    EXPECT_FALSE(app.hud());
}

class SmallCategoryTest : public GoodsListsTest {
protected:
    SmallCategoryTest() : GoodsListsTest({.phone = support::AppHarness::Phone::iPhone4}) {}
};

// The children carry only ids. On the iPhone4's 320-point width the table takes 70 points and the
// three tiles fill the rest, so the fourth tile starts a new row at x 10.
TEST_F(SmallCategoryTest, ThreeTilesOf70PointsFillARow) {
    app.store().replySequence("goods_class", {ok(Json::array({{{"gc_id", 1}, {"gc_name", "奶粉"}}})),
                                              ok(Json::array({{{"gc_id", 1}}, {{"gc_id", 2}}, {{"gc_id", 3}}, {{"gc_id", 4}}}))});
    ASSERT_TRUE(app.launch());
    auto screen = open(GoodsFirstListViewController::create());
    EXPECT_EQ(screen->tableView->frame().width(), 70);
    EXPECT_EQ(screen->collectionView->frameForItemAtIndexPath(IndexPath{0, 2}), platform::Rect(170, 0, 70, 100));
    EXPECT_EQ(screen->collectionView->frameForItemAtIndexPath(IndexPath{0, 3}).x(), 10);
}

}  // namespace
