/*
 * Drives the bundle product page (FreshDetailsViewController) through support::AppHarness, whose
 * fake store answers each request code with canned JSON. Each test launches the app and pushes the
 * page on the home tab. It then settles the run loop so the 0202 detail reply has been applied
 * before anything is checked. Items are chosen by calling the table's row-select handler with a
 * tier section and an item index. The page's extInfo string lists the chosen item keys in the
 * order they were chosen, and adding to the cart sends 0301 with that string. The add's totals
 * come back into the cart label, the total label and the stored defaults.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "catalogue/HomePageViewController.h"
#include "app/MainViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/NavigationController.h"
#include "product/FreshDetailsCell.h"
#include "product/FreshDetailsViewController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// Wraps listData in the success envelope, repCode "00" with an empty repMsg; used as the default
// reply and for login and the cart count.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// One offered item: required becomes gsprChangeType 1 (else 0), chosen becomes the string
// gsprIsDefault "1" (else "0"), and schemePriceInfo carries the key that appears in extInfo, e.g.
// "a" for the first item.
Json item(const std::string& key, const std::string& name, bool required, bool chosen) {
    return {{"gsprGbName", name},
            {"gsprGbCover", ""},
            {"gsprGbNum", 1},
            {"gsprChangeType", required ? 1 : 0},
            {"gsprIsDefault", chosen ? "1" : "0"},
            {"schemePriceInfo", key}};
}

// Tier A offers a (required, chosen), b (chosen) and c, two of them; tier B offers d and e, one of them.
Json bundle(int stock = 30) {
    // The 0202 detail reply, with its fields at the top level rather than under listData.
    // gbContent holds an already-escaped script tag that the description test expects to stay
    // text. gbMarketPrice "0" means no struck list price, and stock lets the out-of-stock test
    // pass 0. gspGoodsNum is how many items a tier offers and gspCheckNum how many may be chosen;
    // together they make the tier header checked below.
    return {{"repCode", "00"},
            {"repMsg", ""},
            {"gbId", "5003"},
            {"gbTitle", "水果礼盒"},
            {"gbContent", "<p>冷链配送</p><p>&lt;script&gt;alert(1)&lt;/script&gt; &amp; 更多</p>"},
            {"gpSalePrice", "99"},
            {"gbMarketPrice", "0"},
            {"shopId", "3"},
            {"activityId", "21"},
            {"activityName", "限时购"},
            {"activityTitle", "可自选"},
            {"goodsStock", stock},
            {"goodsType", "9"},
            {"imageList", {"http://127.0.0.1:1/a.png"}},
            {"shareTitle", "礼盒"},
            {"shareUrl", "http://shop.example/5003"},
            {"schemepriceList",
             {{{"gspId", 1}, {"gspTitle", "A"}, {"gspGoodsNum", 3}, {"gspCheckNum", "2"},
               {"schemeGoodsList", {item("a", "车厘子", true, true), item("b", "奇异果", false, true),
                                    item("c", "蓝莓", false, false)}}},
              {{"gspId", 2}, {"gspTitle", "B"}, {"gspGoodsNum", 2}, {"gspCheckNum", "1"},
               {"schemeGoodsList", {item("d", "山竹", false, false), item("e", "酥梨", false, false)}}}}}};
}

class BundlePageTest : public ::testing::Test {
protected:
    // The harness builds the app through the factory lambda, and every reply is registered before
    // launch. Codes with no reply of their own get an empty successful list. A userid of "1024"
    // starts each test signed in.
    BundlePageTest() : app([] { return AppDelegate::create(); }) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 0}, {"price_number", 0}}));
        app.store().reply("0202", bundle());
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    // The bundle pushed on the home tab, as a list row opens it.
    std::shared_ptr<FreshDetailsViewController> open(const std::shared_ptr<ProductModel>& goods) {
        // Builds the page for the given record and pushes it without animation. The settle lets
        // the 0202 reply fill the page before the caller looks at it.
        auto page = FreshDetailsViewController::create(goods, 1);
        auto home = AppDelegate::shared()->viewController()->homePageVC;
        home->navigationController()->pushViewController(page, false);
        app.settle();
        return page;
    }
    // Only id, shop and goodsType "9" are set; the rest of the record is filled from the 0202
    // reply into this same object, as the first test checks.
    std::shared_ptr<ProductModel> row() {
        auto goods = ProductModel::create();
        goods->productID = "5003";
        goods->shopId = "3";
        goods->goodsType = "9";
        return goods;
    }
    // Section 0 holds the product cell; sections 1 and 2 are tiers A and B, and index picks an
    // entry of that tier's schemeGoodsList, so (2, 1) is e.
    void tapItem(const std::shared_ptr<FreshDetailsViewController>& page, long section, long index) {
        page->didSelectRowAtIndexPath(*page->tableView, {section, index});
        app.settle();
    }

    // Owns the app under test; every helper above goes through it.
    support::AppHarness app;
};

TEST_F(BundlePageTest, TheReplyFillsTheOpenersRecordAndShowsTiersMarksAndTicks) {
    ASSERT_TRUE(app.launch());
    // Clearing the log after launch makes lastRequest see only the page's own 0202.
    app.store().clearLog();
    auto goods = row();
    auto page = open(goods);
    auto request = app.store().lastRequest("0202");
    ASSERT_TRUE(request);
    // The field order is compared exactly, not just the set of names.
    EXPECT_EQ(request->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "user",
                                                               "goodsId", "shop", "sign"}));
    EXPECT_EQ(request->field("goodsId"), "5003");
    EXPECT_EQ(request->field("shop"), "3");
    // The list row's own record now carries the bundle.
    EXPECT_EQ(goods->productName, "水果礼盒");
    // The reply's "99" is written back formatted to two decimals.
    EXPECT_EQ(goods->productPrice, "99.00");
    EXPECT_EQ(goods->schemepriceList.size(), 2u);
    for (const char* text : {"水果礼盒", "￥99.00", "可自选", "A     3选2", "车厘子", "加入购物车", "去结算"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // Without remainingTime the activity line stays empty; no list price is struck at 0.
    EXPECT_EQ(page->productcell->activityLabel->text(), "");
    EXPECT_EQ(page->productcell->oldpriceLabel->text(), "");
    EXPECT_TRUE(page->productcell->collectButton->isHidden());
    EXPECT_TRUE(page->productcell->shopcartBtn->isHidden());
    // Scrolling to tier B's first row makes its header laid out so isShowing can find it.
    page->tableView->scrollToRowAtIndexPath({2, 0}, platform::TableViewScrollPosition::Bottom);
    app.settle();
    EXPECT_TRUE(app.isShowing("B     2选1"));
    // Cherries are required and chosen and blueberries start unchosen, so the two cells show
    // opposite states of the mark and the tick.
    auto cherries = std::dynamic_pointer_cast<FreshDetailsCell>(page->tableView->cellForRowAtIndexPath({1, 0}));
    auto blueberries = std::dynamic_pointer_cast<FreshDetailsCell>(page->tableView->cellForRowAtIndexPath({1, 2}));
    ASSERT_TRUE(cherries && blueberries);
    EXPECT_FALSE(cherries->selectLabel->isHidden());
    EXPECT_FALSE(cherries->checkImageView->isHidden());
    EXPECT_TRUE(blueberries->selectLabel->isHidden());
    EXPECT_TRUE(blueberries->checkImageView->isHidden());
    // The starting choice comes from gsprIsDefault alone: a and b.
    EXPECT_EQ(page->extInfo(), "a,b");
}

TEST_F(BundlePageTest, ChoicesFollowTheTierLimitsAndTheRequiredItems) {
    ASSERT_TRUE(app.launch());
    auto page = open(row());
    // Tapping the required item only shows the refusal hint; a stays chosen.
    tapItem(page, 1, 0);  // required
    EXPECT_EQ(app.hints().back(), "此商品为必选商品，不可取消");
    EXPECT_EQ(page->extInfo(), "a,b");
    // Tier A allows two and already has a and b, so c is refused and nothing changes.
    tapItem(page, 1, 2);  // a third in a tier of two
    EXPECT_EQ(app.hints().back(), "此档位只可以选择2件商品哦");
    EXPECT_EQ(page->extInfo(), "a,b");
    tapItem(page, 1, 1);  // b out, c in, b in again: choice order
    // This tap adds e from tier B between the two tier A taps. The result a,e,c shows extInfo
    // keeps choice order across tiers, not tier order.
    tapItem(page, 2, 1);
    tapItem(page, 1, 2);
    EXPECT_EQ(page->extInfo(), "a,e,c");
    // Removes e, then adds d; e is then refused because tier B allows one. The final keys are
    // therefore a,c,d.
    tapItem(page, 2, 1);
    tapItem(page, 2, 0);
    tapItem(page, 2, 1);
    EXPECT_EQ(app.hints().back(), "此档位只可以选择1件商品哦");
    EXPECT_EQ(page->extInfo(), "a,c,d");

    // The 0301 reply puts cartNum and totalAmount at the top level, not under listData.
    app.store().reply("0301", {{"repCode", "00"}, {"repMsg", ""}, {"cartNum", 120}, {"totalAmount", 456.9}});
    ASSERT_TRUE(app.tap("加入购物车"));
    auto add = app.store().lastRequest("0301");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->field("extInfo"), "a,c,d");
    EXPECT_EQ(add->field("goodsId"), "5003");
    EXPECT_EQ(add->field("activityId"), "21");
    // The count 120 lands in the cart label, shown at 9 points.
    EXPECT_EQ(page->shopcartLabel->text(), "120");
    EXPECT_EQ(page->shopcartLabel->font().size, 9);
    // The number 456.9 is shown with a currency sign and two decimals, and the defaults store both
    // totals as strings.
    EXPECT_EQ(page->totalPrice->text(), "￥456.90");
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "120"}, {"totalAmount", "￥456.90"}}));

    // "03" asks the member to log in again.
    app.store().reply("0301", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    // A repCode of "03" opens an alert whose message is not the server's repMsg.
    ASSERT_TRUE(app.tap("加入购物车"));
    ASSERT_TRUE(app.alert());
    EXPECT_NE(app.alert()->message, "登录已过期");
}

TEST_F(BundlePageTest, AGuestIsAskedToLogInAndNothingChosenSendsNothing) {
    ASSERT_TRUE(app.launch());
    auto page = open(row());
    // Nothing chosen.
    tapItem(page, 1, 1);
    // b is tapped off first, leaving only the required a. Clearing selectedArray directly then
    // reaches the empty state that taps alone cannot.
    page->selectedArray.clear();
    app.store().clearLog();
    ASSERT_TRUE(app.tap("加入购物车"));
    // An empty choice stops at the hint, and no 0301 goes out.
    EXPECT_EQ(app.hints().back(), "商品选择不能为空");
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
    // Signed out: the add and the settle button ask to log in.
    app.setDefault("userid", "0");
    ASSERT_TRUE(app.tap("加入购物车"));
    ASSERT_TRUE(app.alert());
    app.tapAlertButton(0);
    ASSERT_TRUE(app.tap("去结算"));
    ASSERT_TRUE(app.alert());
    app.tapAlertButton(0);
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
    EXPECT_EQ(app.topScreen(), "FreshDetailsViewController");
}

TEST_F(BundlePageTest, OutOfStockGreysTheAddButSettlingStillWorks) {
    // The stock of 0 is registered before launch so the first 0202 already carries it.
    app.store().reply("0202", bundle(0));
    ASSERT_TRUE(app.launch());
    auto page = open(row());
    // Only the add button loses interaction; the settle button still opens the cart screen.
    EXPECT_FALSE(page->addShopCartButton->isUserInteractionEnabled());
    ASSERT_TRUE(app.tap("去结算"));
    EXPECT_EQ(app.topScreen(), "KNShopCarController");
}

TEST_F(BundlePageTest, TheDescriptionShowsItsTextAndRunsNothing) {
    ASSERT_TRUE(app.launch());
    auto page = open(row());
    // The description tab swaps the table for the web view, and the product tab swaps it back.
    ASSERT_TRUE(app.tap("详情"));
    EXPECT_FALSE(page->web->isHidden());
    EXPECT_TRUE(page->tableView->isHidden());
    const std::string html = page->web->html();
    // The HTML holds no raw script tag, the escaped entities survive as sent, and the rendered
    // text shows the tag's characters literally.
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; 更多"), std::string::npos) << html;
    EXPECT_NE(page->web->text().find("<script>alert(1)</script>"), std::string::npos) << page->web->text();
    ASSERT_TRUE(app.tap("商品"));
    EXPECT_TRUE(page->web->isHidden());
}

TEST_F(BundlePageTest, AnEarlyDetailTapStillGetsTheButtonsAndTheDescription) {
    ASSERT_TRUE(app.launch());
    // The hold fault keeps 0202 unanswered until release, so the description tab is tapped before
    // the page has any data.
    app.store().fault("0202", support::Fault::hold());
    auto page = FreshDetailsViewController::create(row(), 1);
    AppDelegate::shared()->viewController()->homePageVC->navigationController()->pushViewController(page, false);
    // Waits up to five seconds for the held request to be sent, so the tap really comes while it
    // is pending.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return app.store().requestCount("0202") == 1; }, 5.0));
    ASSERT_TRUE(app.driver().tap("详情"));
    app.store().release("0202");
    app.settle();
    // After the late reply, the web view exists, shows the description and the bottom buttons
    // appear.
    ASSERT_TRUE(page->web);
    EXPECT_FALSE(page->web->isHidden());
    EXPECT_NE(page->web->text().find("冷链配送"), std::string::npos);
    EXPECT_TRUE(app.isShowing("加入购物车"));
}

TEST_F(BundlePageTest, ShareHandsOverTheBundle) {
    ASSERT_TRUE(app.launch());
    open(row());
    // The share button passes the reply's shareTitle and shareUrl to ShareService as pending
    // parameters.
    ASSERT_TRUE(app.tapImage("share_btn"));
    auto params = platform::ShareService::shared().pendingShareParams();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->title, "礼盒");
    EXPECT_EQ(params->url, "http://shop.example/5003");
}

}  // namespace
