/*
 * Tests what taps on the home screen open, using the same scripted store and launch as the load
 * tests. HomePageTapsTest adds opened, which reads the screen on top and the value it was given,
 * then goes back so the next case starts from home. tile fetches a grid cell by index, and tapView
 * taps a view and settles. The cases cover links in the embedded page, carousel entries, grid
 * tiles and their buttons, the menu, the search bar, and the tab strip's scrolling and sticking.
 */
#include "HomePageFixture.h"

#include "app/HomeWebViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/HomePageSelectionCell.h"
#include "catalogue/PromotionListViewController.h"
#include "foundation/Value.h"
#include "product/ProductViewController.h"

namespace {

using support::Fields;
using Strings = std::vector<std::string>;

// What a tap opened: the screen's class and the value it was given.
struct Opened {
    std::string screen;
    std::string value;  // goods id, promotion id, address, category id
    std::string extra;  // store id of goods, title of a page, where of a list
};

class HomePageTapsTest : public HomePageTest {
protected:
    Opened opened() {
        // Screens of other classes are reported by name only, with an empty value and extra.
        Opened o{app.topScreen(), "", ""};
        if (auto product = app.top<ProductViewController>()) {
            // The page keeps only the goods id; its goods request names the store.
            o.value = textOf(product->goodsId);
            auto request = app.store().lastRequest("goods/goods_detail");
            o.extra = request ? request->field("store_id").value_or("") : "";
        } else if (auto promotion = app.top<PromotionListViewController>()) {
            o.value = promotion->activityId;
        } else if (auto page = app.top<HomeWebViewController>()) {
            o.value = page->url;
            o.extra = page->navigationItem().title();
        } else if (auto list = app.top<GoodsSecondListViewController>()) {
            // A similar-goods list carries the goods and a category list the category; where tells
            // which kind was opened.
            o.value = list->goods ? textOf(list->goods->productID) : textOf(list->category->listID);
            o.extra = std::to_string(list->where);
        }
        // Going back only when something opened leaves home on top for the next case.
        if (o.screen != "HomePageViewController") app.back();
        return o;
    }
    std::shared_ptr<HomePageCell> tile(long index) {
        // Tests scroll the grid before asking for a tile further down.
        auto cell = home()->collectionView->cellForItemAtIndexPath(platform::IndexPath{0, index});
        return std::dynamic_pointer_cast<HomePageCell>(cell);
    }
    void tapView(const std::shared_ptr<platform::View>& view) {
        EXPECT_TRUE(app.ui().tapView(view));
        app.settle();
    }
};

TEST_F(HomePageTapsTest, MarkedLinksOfThePageOpenTheirScreensAndEveryTappedLinkStaysOut) {
    ASSERT_TRUE(app.launch());
    // A link opens a screen only in an exact form, and the marker may sit inside a longer address.
    // Kind 1 takes subtype 1 for goods or 2 for a promotion, then an id. Kind 2 takes a
    // percent-encoded title, then an http address. A missing or empty id, other subtypes or kinds,
    // a script address and plain addresses open nothing. A title whose bytes are not valid text is
    // left empty.
    struct Case {
        std::string link;
        std::string screen, value, extra;
    } cases[] = {
        {"HLBB1,1,88", "ProductViewController", "88", "7"},
        {"http://127.0.0.1/api/HLBB1,2,6", "PromotionListViewController", "6", ""},
        {"HLBB2,%E6%AF%8D%E5%A9%B4%E8%8A%82,http://127.0.0.1/p?a=1", "HomeWebViewController", "http://127.0.0.1/p?a=1",
         "母婴节"},
        {"HLBB2,%FF%FE,http://127.0.0.1/p", "HomeWebViewController", "http://127.0.0.1/p", ""},
        {"HLBB2,title,javascript:alert(1)", "HomePageViewController", "", ""},
        {"HLBB1,1", "HomePageViewController", "", ""},
        {"HLBB1,1,", "HomePageViewController", "", ""},
        {"HLBB1,3,88", "HomePageViewController", "", ""},
        {"HLBB3,1,88", "HomePageViewController", "", ""},
        {"http://127.0.0.1/other.html", "HomePageViewController", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto pages = home()->webView->navigations().size();
        // tapLink returns false for every link in the table: the page itself does not follow one.
        EXPECT_FALSE(home()->webView->tapLink(c.link));
        app.settle();
        const Opened o = opened();
        EXPECT_EQ(o.screen, c.screen);
        EXPECT_EQ(o.value, c.value);
        EXPECT_EQ(o.extra, c.extra);
        // Each tap still adds one navigation to the page's record, not loaded.
        EXPECT_EQ(home()->webView->navigations().size(), pages + 1);
        EXPECT_FALSE(home()->webView->navigations().back().loaded);
    }
}

TEST_F(HomePageTapsTest, TheLinkCommandSaysWhatATappedLinkDid) {
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(app.command("link HLBB1,1,88"), "ok: opened ProductViewController\n");
    app.back();
    EXPECT_EQ(app.command("link http://127.0.0.1/other.html"),
              "ok: the page did not follow the link and nothing else happened\n");
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(HomePageTapsTest, CarouselEntriesOpenByTheirType) {
    // The type may be a number or text, even with a space. Type 1 opens the address as a web page
    // with escapes undone twice over, so "&amp;lt;" becomes "<"; a script address opens nothing.
    // Type 2 opens goods by goods_id, type 3 a promotion by activity_id, and an unreadable type
    // opens nothing.
    struct Case {
        Json entry;
        std::string screen, value;
    } cases[] = {
        {{{"url", "http://127.0.0.1/a?x=1&amp;y=2&amp;lt;3"}, {"type", 1}}, "HomeWebViewController",
         "http://127.0.0.1/a?x=1&y=2<3"},
        {{{"url", "javascript:alert(1)"}, {"type", "1"}}, "HomePageViewController", ""},
        {{{"goods_id", 88}, {"type", "2"}}, "ProductViewController", "88"},
        {{{"activity_id", 6}, {"type", " 3"}}, "PromotionListViewController", "6"},
        {{{"goods_id", 88}, {"type", "x"}}, "HomePageViewController", ""},
    };
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        Json entry = c.entry;
        entry["img_url"] = "";
        // Each entry becomes the only slide, and the load is rerun so the carousel holds it.
        app.store().reply("shop/showslide", ok(Json::array({entry})));
        home()->imageURLsFromNetwork();
        app.settle();
        tapView(home()->imagePlayerView);
        const Opened o = opened();
        EXPECT_EQ(o.screen, c.screen);
        EXPECT_EQ(o.value, c.value);
    }
    // The second of three entries after one automatic move.
    app.store().reply("shop/showslide", ok(Json::array({{{"type", 3}, {"activity_id", 1}},
                                                         {{"type", 3}, {"activity_id", 2}},
                                                         {{"type", 3}, {"activity_id", 3}}})));
    home()->imageURLsFromNetwork();
    app.settle();
    app.advance(2);
    tapView(home()->imagePlayerView);
    EXPECT_EQ(opened().value, "2");
}

TEST_F(HomePageTapsTest, TilesOpenTheGoodsAddToTheCartOrOpenSimilarGoodsAndCategoryButtonsOpenTheirLists) {
    Json page = detail(3, 2);
    // The third goods is sold out, so its tile shows the similar button instead of the cart
    // button. The grid is 1, 2, tile, 3.
    page["recommend_list"][2]["goods_stork"] = "0";
    app.store().reply("shop/web_detail", ok(page));
    app.store().reply("member_cart/cart_add", ok({{"goods_count", 3}, {"price_number", 36.8}}));
    ASSERT_TRUE(app.launch());
    ASSERT_EQ(grid(), (Strings{"1", "2", "tile", "3"}));
    stick();

    // The cart add sends member, goods id, quantity 1 and store, and the badge takes the new count
    // from the reply. The hint gets three seconds to clear.
    tapView(tile(0)->joinShopCarbutton);
    EXPECT_EQ(app.store().lastRequest("member_cart/cart_add")->form,
              (Fields{{"userid", "1024"}, {"goods_id", "1"}, {"quantity", "1"}, {"store_id", "7"}}));
    EXPECT_EQ(app.hints(), Strings{"添加成功"});
    EXPECT_EQ(app.tabBadges()[2], "3");
    app.advance(3);

    // Scrolling the grid down brings the fourth cell, the sold-out goods, into view.
    home()->collectionView->setContentOffset(platform::Point{0, 250});
    app.settle();
    auto soldOut = tile(3);
    EXPECT_TRUE(soldOut->joinShopCarbutton->isHidden());
    tapView(soldOut->similarbutton);
    const Opened similar = opened();
    EXPECT_EQ(similar.screen, "GoodsSecondListViewController");
    EXPECT_EQ(similar.value, "3");
    // where 4 marks a similar-goods list; below, 5 marks a category list, and category 1 has id
    // 901.
    EXPECT_EQ(similar.extra, "4");

    home()->collectionView->setContentOffset(platform::Point{0, 0});
    ASSERT_TRUE(app.tap("类目1"));
    const Opened category = opened();
    EXPECT_EQ(category.value, "901");
    EXPECT_EQ(category.extra, "5");

    ASSERT_TRUE(app.tap("商品2"));
    EXPECT_EQ(opened().value, "2");
    // Tapping the category tile's cell itself opens nothing.
    app.ui().tapView(home()->collectionView->cellForItemAtIndexPath(platform::IndexPath{0, 2}));
    app.settle();
    EXPECT_EQ(app.topScreen(), "HomePageViewController");

    // The booth strip's tiles open their goods by the booth's id.
    home()->scrollView->setContentOffset(platform::Point{0, 0});
    ASSERT_TRUE(app.tap("推荐4"));
    EXPECT_EQ(opened().value, "504");
}

TEST_F(HomePageTapsTest, TheTileCartAddAsksAGuestToLogInAndSessionEndPromptsToo) {
    ASSERT_TRUE(app.launch());
    stick();
    // A "03" reply to the cart add prompts for log-in.
    app.store().reply("member_cart/cart_add", {{"repCode", "03"}, {"repMsg", "登录超时"}});
    tapView(tile(0)->joinShopCarbutton);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);

    // With the stored userid "0", the tap prompts without sending the add.
    app.setDefault("userid", "0");
    app.store().clearLog();
    tapView(tile(0)->joinShopCarbutton);
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 0u);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
}

TEST_F(HomePageTapsTest, TheMenuOpensItsScreensForAMemberAndAsksAGuestToLogIn) {
    ASSERT_TRUE(app.launch());
    auto h = home();
    // The menu button toggles the pop-up; with no new messages its marker stays hidden.
    tapView(h->rightBarButton);
    EXPECT_FALSE(h->popUpView->isHidden());
    EXPECT_TRUE(h->messageNewView->isHidden());
    tapView(h->rightBarButton);
    EXPECT_TRUE(h->popUpView->isHidden());

    const std::pair<const char*, const char*> rows[] = {
        {"消 息", "MessageCenterViewController"}, {"收 藏", "CollectionViewController"}, {"足 迹", "FootprintViewController"}};
    for (const auto& [row, screen] : rows) {
        tapView(h->rightBarButton);
        ASSERT_TRUE(app.tap(row));
        EXPECT_TRUE(h->popUpView->isHidden());
        EXPECT_EQ(opened().screen, screen);
    }
    // With new messages flagged, opening the menu shows the marker, even to a guest.
    app.setDefault("myNewMessages", true);
    app.setDefault("userid", "0");
    tapView(h->rightBarButton);
    EXPECT_FALSE(h->messageNewView->isHidden());
    // A guest is stopped by the menu itself: the screen behind a row would ask
    // for the same log-in, so the home page must still be on top, having sent nothing.
    for (const auto& [row, screen] : rows) {
        // Each row closes the menu, so it is reopened when hidden.
        if (h->popUpView->isHidden()) tapView(h->rightBarButton);
        const auto sent = app.store().requestCount();
        ASSERT_TRUE(app.tap(row));
        EXPECT_TRUE(h->popUpView->isHidden());
        ASSERT_TRUE(app.alert()) << row;
        EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
        app.tapAlertButton(0);
        EXPECT_EQ(app.topViewController(), h) << row;
        EXPECT_EQ(app.store().requestCount(), sent) << row;
    }
}

TEST_F(HomePageTapsTest, TheSearchBarOpensCategoriesSearchAndTheScanner) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.tap("搜索超市商品"));
    EXPECT_EQ(opened().screen, "SearchGoodsViewController");
    auto bar = home()->searchView;
    // The bar's first subview opens categories and its last the scanner; the scanner screen shows
    // no tab badges.
    tapView(bar->subviews().front());
    EXPECT_EQ(opened().screen, "GoodsFirstListViewController");
    tapView(bar->subviews().back());
    EXPECT_EQ(app.topScreen(), "ScanningViewController");
    EXPECT_TRUE(app.tabBadges().empty());
}

TEST_F(HomePageTapsTest, ATabTapAsksForItsPageOneAndTheStripKeepsTheSelectedTabInTheMiddle) {
    app.store().reply("shop/web_list", ok(tabs(10)));
    ASSERT_TRUE(app.launch());
    stick();
    auto h = home();
    // Five slots fit the 375-point width, so each tab is 75 wide and ten tabs make 750.
    const double slot = 375.0 / 5;
    EXPECT_EQ(h->buttonScrollView->contentSize().width, 10 * slot);
    ASSERT_TRUE(app.pullUp());  // the first tab's second page
    EXPECT_EQ(app.store().lastRequest("shop/web_detail")->field("curpage"), "2");
    // Tapping a tab asks for its page 1, even after the first tab was paged to 2.
    ASSERT_TRUE(app.tap("分类1"));
    auto request = app.store().lastRequest("shop/web_detail");
    EXPECT_EQ(request->field("web_id"), "101");
    EXPECT_EQ(request->field("curpage"), "1");
    // Tab i's button, label and image carry tags 2000 + i, 3000 + i and 1000 + i. The selected
    // tab's image and label change, and the first tab returns to unselected.
    EXPECT_EQ(h->imageVTag, 1001);
    auto selected = std::dynamic_pointer_cast<platform::ImageView>(h->view()->viewWithTag(1001));
    EXPECT_EQ(selected->image().name(), "selectedButton");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ImageView>(h->view()->viewWithTag(1000))->image().name(),
              "unSelectedButton");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(h->view()->viewWithTag(3001))->textColor(),
              platform::Color::white());

    // The strip keeps the selected tab in the middle slot: the offset is (i − 2) slots, clamped
    // between 0 and 5 slots, the most ten tabs allow. Tab 5 gives 3 slots, and tabs 7 to 9 give 5.
    const std::pair<long, double> offsets[] = {{2, 0}, {5, 3 * slot}, {7, 5 * slot}, {8, 5 * slot}, {9, 5 * slot},
                                               {3, slot}, {9, slot}};
    for (const auto& [index, x] : offsets) {
        h->titleButtonStatusChange(2000 + index, 3000 + index, 1000 + index);
        EXPECT_DOUBLE_EQ(h->buttonScrollView->contentOffset().x, x) << index;
    }
    app.settle();
}

TEST_F(HomePageTapsTest, FewTabsShareTheWidthAndFiveStopWithTheLastAtTheRightEdge) {
    // Up to five tabs share 375 points, so three get 125 each. Beyond five, each takes a 75-point
    // slot and the strip grows: seven make 525.
    struct Case {
        int tabs;
        double slot, content;
    } cases[] = {{3, 125, 375}, {5, 75, 375}, {7, 75, 525}};
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        app.store().reply("shop/web_list", ok(tabs(c.tabs)));
        home()->imageURLsFromNetwork();
        app.settle();
        auto h = home();
        EXPECT_DOUBLE_EQ(h->view()->viewWithTag(1001)->frame().width(), c.slot) << c.tabs;
        EXPECT_DOUBLE_EQ(h->buttonScrollView->contentSize().width, c.content) << c.tabs;
    }
    // With seven tabs, selecting tab 3 scrolls one slot, 75.
    home()->titleButtonStatusChange(2003, 3003, 1003);
    EXPECT_DOUBLE_EQ(home()->buttonScrollView->contentOffset().x, 75);
    app.store().reply("shop/web_list", ok(tabs(5)));
    home()->imageURLsFromNetwork();
    app.settle();
    // With five tabs, selection leaves the offset as it is: 0 for tab 3, and 20 after a scroll by
    // hand for tab 4.
    home()->titleButtonStatusChange(2003, 3003, 1003);
    EXPECT_DOUBLE_EQ(home()->buttonScrollView->contentOffset().x, 0);
    home()->buttonScrollView->setContentOffset(platform::Point{20, 0});
    home()->titleButtonStatusChange(2004, 3004, 1004);
    EXPECT_DOUBLE_EQ(home()->buttonScrollView->contentOffset().x, 20);
    app.settle();
}

TEST_F(HomePageTapsTest, TheStripSticksUnderTheSearchBarAndTheGridTakesOverTheScrolling) {
    ASSERT_TRUE(app.launch());
    auto h = home();
    // S = 56, B = 2 · (373 / 3 + 20): the sticking point and the content height.
    const double B = 2 * (373.0 / 3 + 20);
    // 373 / 3 + 20 ≈ 144.33, so B ≈ 288.67. The sticking point truncates 56 + 288.67 + 240 =
    // 584.67 to 584, and the content height is about 1138.67.
    EXPECT_EQ(h->higetY, static_cast<std::int64_t>(56 + B + 240));
    EXPECT_DOUBLE_EQ(h->scrollView->contentSize().height, 603 + B + 191 + 56);
    // The top button shows at the top, hides while scrolling between, and shows again once stuck.
    EXPECT_FALSE(h->topUpButton->isHidden());

    h->scrollView->setContentOffset(platform::Point{0, 10});
    EXPECT_TRUE(h->topUpButton->isHidden());
    EXPECT_FALSE(h->collectionView->isScrollEnabled());
    // The search bar moves down with the offset, keeping to the top of the visible area; at −30 it
    // stays at 0.
    EXPECT_DOUBLE_EQ(h->searchView->frame().y(), 10);

    stick();
    const double y = static_cast<double>(h->higetY);
    EXPECT_FALSE(h->topUpButton->isHidden());
    // Once stuck, the strip sits 40 below the sticking point, full width and 70 tall, and only now
    // does the grid scroll.
    EXPECT_EQ(h->buttonScrollView->frame(), platform::Rect(0, y + 40, 375, 70));
    EXPECT_TRUE(h->collectionView->isScrollEnabled());

    h->collectionView->setContentOffset(platform::Point{0, 100});
    // While the grid is scrolled, the outer view is locked at the sticking point. Back at the
    // grid's top, the outer view scrolls again.
    EXPECT_FALSE(h->scrollView->isScrollEnabled());
    EXPECT_DOUBLE_EQ(h->scrollView->contentOffset().y, y);
    h->collectionView->setContentOffset(platform::Point{0, 0});
    EXPECT_TRUE(h->scrollView->isScrollEnabled());

    tapView(h->topUpButton);
    // The top button returns the outer view to 0.
    EXPECT_DOUBLE_EQ(h->scrollView->contentOffset().y, 0);
    h->scrollView->setContentOffset(platform::Point{0, -30});
    EXPECT_DOUBLE_EQ(h->searchView->frame().y(), 0);

    // Another screen on top hides the button; coming back shows it again.
    ASSERT_TRUE(app.tap("搜索超市商品"));
    EXPECT_TRUE(h->topUpButton->isHidden());
    app.back();
    EXPECT_FALSE(h->topUpButton->isHidden());
}

}  // namespace
