/*
 * Tests the goods-search screen through the shared goods-list fixture. Blank or null-looking
 * search text is refused with a hint and sends no request. A real search pushes a goods list and
 * keeps the typed text. Hot tags are loaded only on request, laid out in two columns, and a tapped
 * tag opens a list filtered by its id.
 */
#include "GoodsListsFixture.h"

#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/SearchGoodsViewController.h"
#include "platform/ui/Screen.h"

namespace {

class SearchGoodsTest : public GoodsListsTest {};

TEST_F(SearchGoodsTest, BlankTextsAreRefused) {
    ASSERT_TRUE(app.launch());
    auto search = open(SearchGoodsViewController::create());
    EXPECT_EQ(search->navigationItem().title(), "搜索商品");
    // Every entry is empty after trimming whitespace or is the literal "(null)" or "<null>", and
    // each must be refused the same way.
    for (const std::string text : {"", "   ", " \n ", "(null)", "<null>"}) {
        search->textField->setText(text);
        ASSERT_TRUE(app.tap("搜 索")) << text;
        EXPECT_EQ(app.hints(), std::vector<std::string>{"搜索内容为空"}) << text;
        EXPECT_EQ(app.topScreen(), "SearchGoodsViewController");
        // Advancing three seconds lets the hint run out, so each pass sees only its own hint
        // instead of an accumulating list.
        app.advance(3);
    }
    // None of the five refused texts may reach the goods-list endpoint.
    EXPECT_EQ(app.store().requestCount("goods/goods_list"), 0u);
}

TEST_F(SearchGoodsTest, EachSearchOpensAListAndTheTextStays) {
    ASSERT_TRUE(app.launch());
    auto search = open(SearchGoodsViewController::create());
    // The surrounding spaces are kept: the keyword sent is the raw text, not a trimmed copy.
    ASSERT_TRUE(app.type("搜索商品", " 奶粉 "));
    ASSERT_TRUE(app.tap("搜 索"));
    auto list = app.top<GoodsSecondListViewController>();
    ASSERT_TRUE(list);
    // A list opened from a search carries where 3, while the tag path below gives 2.
    EXPECT_EQ(list->where, 3);
    EXPECT_EQ(field("goods/goods_list", "keyword"), " 奶粉 ");
    // The list's search box comes back here.
    list->searchButtonClick();
    app.settle();
    EXPECT_EQ(app.topScreen(), "SearchGoodsViewController");
    EXPECT_EQ(search->textField->text(), " 奶粉 ");
    ASSERT_TRUE(app.tap("搜 索"));
    // Searching again pushes a new list instance instead of returning to the earlier one.
    EXPECT_NE(app.top<GoodsSecondListViewController>(), list);
}

TEST_F(SearchGoodsTest, HotTagsMakeTwoColumnsAndOpenTheirGoods) {
    Json tags = Json::array();
    for (int i = 0; i < 5; ++i) tags.push_back({{"tagName", "标签" + std::to_string(i)}, {"tagId", 70 + i}});
    app.store().reply("0210", ok(tags));
    ASSERT_TRUE(app.launch());
    auto search = open(SearchGoodsViewController::create());
    // The tag request goes out only when getBaseTagFromNetwork is called, so the test triggers it
    // by hand.
    EXPECT_EQ(app.store().requestCount("0210"), 0u);  // the screen never asks by itself
    search->getBaseTagFromNetwork();
    app.settle();
    auto request = app.store().lastRequest("0210");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/app/tag/getBaseTag.action");
    EXPECT_FALSE(request->has("community"));
    EXPECT_FALSE(request->has("user"));
    EXPECT_EQ(request->field("sign"), "");
    ASSERT_EQ(search->baseTagArray.size(), 5u);
    // listID holds the tagId as text: the second tag's tagId 71 becomes "71".
    EXPECT_EQ(search->baseTagArray[1]->listID, "71");

    const double W = platform::Screen::main().width();
    auto last = std::dynamic_pointer_cast<platform::Button>(search->contentView->viewWithTag(4));
    ASSERT_TRUE(last);
    // Buttons are (W - 30) / 2 wide. On a 375-wide screen that is 172.5, and tag 4, the fifth,
    // starts a third row at y 160 in the left column at x 10.
    EXPECT_EQ(last->frame(), platform::Rect(10, 160, (W - 30) / 2, 40));
    auto second = search->contentView->viewWithTag(1);
    ASSERT_TRUE(second);
    // Tag 1 sits in the right column, 10 points past the left column's edge: 20 + 172.5 = 192.5 on
    // a 375-wide screen.
    EXPECT_EQ(second->frame().x(), 20 + (W - 30) / 2);

    ASSERT_TRUE(app.tap("标签3"));
    auto list = app.top<GoodsSecondListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->where, 2);
    EXPECT_EQ(search->baseTagArray[3]->backType, "1");
    // Tapping the tag at index 3 sends its tagId 73 as gc_id and sets its backType to "1".
    EXPECT_EQ(field("goods/goods_list", "gc_id"), "73");
}

TEST_F(SearchGoodsTest, ARefusedTagLoadLeavesTheGrid) {
    app.store().reply("0210", refused("99", "没有标签"));
    ASSERT_TRUE(app.launch());
    auto search = open(SearchGoodsViewController::create());
    search->getBaseTagFromNetwork();
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "没有标签");
    EXPECT_TRUE(search->baseTagArray.empty());
}

}  // namespace
