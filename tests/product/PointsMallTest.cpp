/*
 * Tests the points mall screen, KHSpendViewController, through a harness whose store answers
 * requests with set replies. The fixture sets up the login, the cart count and the list operation
 * "0120" before each test. open() launches once, stores the cart totals, clears the request log
 * and opens the mall with the "screen spend" command, so later checks see only the mall's own
 * requests. Tests then read the mall's table rows, tab buttons and bottom bar. They also check the
 * list (0120) and add (0301) requests, alerts, hints and stored defaults.
 */
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "catalogue/HomePageViewController.h"
#include "catalogue/GoodsListCell.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "product/KHSpendViewController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// Wraps a payload in a successful reply: repCode "00", an empty repMsg and the payload as
// listData.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// Whatever the server lists, the mall shows its own two entries.
const Json kListed = ok(Json::array({{{"gbId", "6101"}, {"gbTitle", "口水巾"}}}));

class PointsMallTest : public ::testing::Test {
protected:
    // The replies set here hold until a test calls reply() again for the same operation, which
    // replaces them.
    PointsMallTest() : app([] { return AppDelegate::create(); }) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 3}, {"price_number", 36.8}}));
        app.store().reply("0120", kListed);
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        addAppCommands(app.console());
    }

    // The member launches (once), then the mall opens with these stored cart totals.
    std::shared_ptr<KHSpendViewController> open(const std::string& cartNum = "3") {
        // launched lets open() run more than once in a test, as the refusal cases do after each
        // back(); the app is launched only the first time.
        if (!launched) {
            EXPECT_TRUE(app.launch());
            launched = true;
        }
        // The totals are stored before the screen opens, because the bottom bar's badge and its
        // font follow the stored cartNum.
        app.setDefault("cartNumAndTotalPrice", Json{{"cartNum", cartNum}, {"totalAmount", "￥36.80"}});
        // Clearing the log makes lastRequest and requestCount count only what this opening sends.
        app.store().clearLog();
        EXPECT_EQ(app.command("screen spend").rfind("ok:", 0), 0u);
        // Settling lets the list request finish before the controller on top is returned.
        app.settle();
        return app.top<KHSpendViewController>();
    }
    std::shared_ptr<GoodsListCell> row(const std::shared_ptr<KHSpendViewController>& mall, long section) {
        // Laying out first makes the rows exist; each section holds one row, at index {section,
        // 0}.
        mall->tabView->layoutIfNeeded();
        // Gives null when the row is missing or is not a GoodsListCell.
        return std::dynamic_pointer_cast<GoodsListCell>(mall->tabView->cellForRowAtIndexPath({section, 0}));
    }
    std::vector<std::string> pointsTexts(const std::shared_ptr<KHSpendViewController>& mall) {
        std::vector<std::string> texts;
        // Skips sections without a cell, so the result can be shorter than the section count.
        for (long section = 0; section < mall->tabView->numberOfSections(); ++section)
            if (auto cell = row(mall, section)) texts.push_back(cell->intergal->text());
        return texts;
    }
    // A tab button's picture and title colour.
    static std::string tabLook(const std::shared_ptr<platform::Button>& button) {
        const auto color = button->currentTitleColor();
        // Any colour other than pure white or black reads as "other".
        const std::string name = color == platform::Color::white()   ? "white"
                                 : color == platform::Color::black() ? "black"
                                                                     : "other";
        // A button without a background image gives an empty name, so its look starts with a
        // space, as in " black".
        return button->currentBackgroundImage().name() + " " + name;
    }
    // The bottom bar: count badge and amount.
    std::pair<std::string, std::string> bottomBar(const std::shared_ptr<KHSpendViewController>& mall) {
        return {mall->shopcartLabel->text(), mall->totalPrice->text()};
    }

    support::AppHarness app;
    bool launched = false;
};

TEST_F(PointsMallTest, AnyListedGoodsShowTheTwoOwnEntriesAndTheTabsSwitchTheirPrices) {
    auto mall = open();
    ASSERT_TRUE(mall);
    // The opened screen is checked by its navigation title.
    EXPECT_EQ(mall->navigationItem().title(), "积分商城");
    auto request = app.store().lastRequest("0120");
    ASSERT_TRUE(request);
    // No page has been given, so no pageNo.
    EXPECT_EQ(request->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community",
                                                               "location", "user", "sign"}));
    // community is the store id 7 from the login reply, user is the stored userid 1024, location
    // is "2" and sign is empty.
    EXPECT_EQ(request->field("community"), "7");
    EXPECT_EQ(request->field("location"), "2");
    EXPECT_EQ(request->field("user"), "1024");
    EXPECT_EQ(request->field("sign"), "");

    // Two sections, although the server listed only one entry.
    ASSERT_EQ(mall->tabView->numberOfSections(), 2);
    auto first = row(mall, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLabel->text(), "商品名字名字我还得比我好不好使");
    EXPECT_EQ(first->priceoriginalLabel->text(), "￥1222");
    EXPECT_EQ(row(mall, 1)->priceoriginalLabel->text(), "￥12");
    // The first row shows no current price, hides its similar button and view1, and keeps its cart
    // button.
    EXPECT_EQ(first->priceLabel->text(), "");
    EXPECT_TRUE(first->similarBtnY->isHidden());
    EXPECT_TRUE(first->view1->isHidden());
    EXPECT_FALSE(first->shoppingcartButton->isHidden());
    // On the first tab each row's points text shows points only.
    EXPECT_EQ(pointsTexts(mall), (std::vector<std::string>{"12111000积分", "12000积分"}));
    for (const char* text : {"积分兑换", "积分加现金", "商品名字名字我还得比我好不好吧", "12000积分", "去结算"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The badge follows the stored cartNum "3", but the amount reads "￥0.00" rather than the
    // stored "￥36.80".
    EXPECT_EQ(bottomBar(mall), (std::pair<std::string, std::string>{"3", "￥0.00"}));
    EXPECT_EQ(mall->shopcartLabel->font().size, 12);
    // At first only the cash button has a background image; the points button has none, hence the
    // leading space.
    EXPECT_EQ(tabLook(mall->cashBtn), "selectedButton white");
    EXPECT_EQ(tabLook(mall->intergalBtn), " black");

    // The second tab sets buttonTag 2 and gives both rows the same "688+12000积分".
    ASSERT_TRUE(app.tap("积分加现金"));
    EXPECT_EQ(mall->buttonTag, 2);
    EXPECT_EQ(pointsTexts(mall), (std::vector<std::string>{"688+12000积分", "688+12000积分"}));
    EXPECT_EQ(tabLook(mall->intergalBtn), "selectedButton white");
    EXPECT_EQ(tabLook(mall->cashBtn), "unSelectedButton black");
    // Going back to the first tab restores tag 1, the first tab's looks and the original points
    // texts.
    ASSERT_TRUE(app.tap("积分兑换"));
    EXPECT_EQ(mall->buttonTag, 1);
    EXPECT_EQ(tabLook(mall->cashBtn), "selectedButton white");
    EXPECT_EQ(tabLook(mall->intergalBtn), "unSelectedButton black");
    EXPECT_EQ(pointsTexts(mall), (std::vector<std::string>{"12111000积分", "12000积分"}));
    // Nothing more was asked of the server.
    EXPECT_EQ(app.store().requestCount("0120"), 1u);
}

TEST_F(PointsMallTest, AnEmptyOrRefusedListLeavesTheTabsAndTheBarWithoutRows) {
    struct Case {
        const char* what;
        Json reply;
        std::optional<support::Fault> fault;
        const char* alertMessage;  // nullptr: none
        const char* hint;          // nullptr: none
    };
    // Covers a list that is empty, absent or an object, a refusal with a message, an ended
    // session, an HTTP 500 and a body that is not JSON. Refusals show an alert, while failures of
    // the transport show a hint instead.
    const Case cases[] = {
        {"empty list", ok(Json::array()), {}, nullptr, nullptr},
        {"no list", {{"repCode", "00"}, {"repMsg", ""}}, {}, nullptr, nullptr},
        {"not a list", ok(Json::object({{"a", 1}})), {}, nullptr, nullptr},
        {"refused", {{"repCode", "99"}, {"repMsg", "活动未开始"}}, {}, "活动未开始", nullptr},
        {"session ended", {{"repCode", "03"}, {"repMsg", "登录已过期"}}, {}, "你还没有登录，请问是否登录", nullptr},
        {"server error", ok(Json::array()), support::Fault::httpStatus(500), nullptr,
         "网络状况较差，加载失败，建议刷新试试"},
        {"not JSON", ok(Json::array()), support::Fault::notJsonBody(), nullptr, "网络状况较差，加载失败，建议刷新试试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.store().reply("0120", c.reply);
        // The fault is set after the reply, so in the last two cases the mall receives the fault
        // rather than the reply.
        if (c.fault) app.store().fault("0120", *c.fault);
        auto mall = open();
        ASSERT_TRUE(mall);
        // In every case there are no rows and page stays unset.
        EXPECT_EQ(mall->tabView->numberOfSections(), 0);
        EXPECT_FALSE(mall->page.has_value());
        // The tab buttons and the settle button still show when there are no rows.
        EXPECT_TRUE(app.isShowing("积分兑换"));
        EXPECT_TRUE(app.isShowing("去结算"));
        if (c.alertMessage) {
            ASSERT_TRUE(app.alert());
            EXPECT_EQ(app.alert()->message, c.alertMessage);
            app.tapAlertButton(0);
        } else {
            EXPECT_FALSE(app.alert());
        }
        if (c.hint) {
            ASSERT_FALSE(app.hints().empty());
            // The newest hint is the one this case caused.
            EXPECT_EQ(app.hints().back(), c.hint);
        }
        // The test moves time on, goes back and settles, so the next open() pushes a fresh mall.
        app.advance(3);
        app.back();
        app.settle();
    }
}

TEST_F(PointsMallTest, TheListShowsNoOverlayAndAGuestIsAskedToLogInInstead) {
    // Launched directly, and launched is set, so that open() later does not launch again.
    EXPECT_TRUE(app.launch());
    launched = true;
    // A held request stays unanswered until release() is called.
    app.store().fault("0120", support::Fault::hold());
    // Pushed without settling, so the held list is still on its way.
    AppDelegate::shared()->viewController()->homePageVC->navigationController()->pushViewController(
        KHSpendViewController::create(), false);
    // Runs the main loop for up to 5 seconds until the list request reaches the store.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return app.store().requestCount("0120") == 1; }, 5.0));
    // No progress overlay shows while the list is still on its way.
    EXPECT_EQ(app.hud(), std::nullopt);
    app.store().release("0120");
    app.settle();
    app.back();
    app.settle();

    // Userid "0" makes the member a guest.
    app.setDefault("userid", "0");
    app.store().clearLog();
    auto mall = open();
    ASSERT_TRUE(mall);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    // A guest sends no list request, and the mall shows no rows but keeps its tabs.
    EXPECT_EQ(app.store().requestCount("0120"), 0u);
    EXPECT_EQ(mall->tabView->numberOfSections(), 0);
    EXPECT_TRUE(app.isShowing("积分加现金"));
    // Settling asks a guest to log in too, and stays.
    ASSERT_TRUE(app.tap("去结算"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    // Dismissing the prompt leaves the mall on top.
    EXPECT_EQ(app.topScreen(), "KHSpendViewController");
}

TEST_F(PointsMallTest, AddingAnEntryStoresTheTotalsButTheBarKeepsItsTexts) {
    auto mall = open("120");
    ASSERT_TRUE(mall);
    // A count above 99 in the small font.
    EXPECT_EQ(mall->shopcartLabel->font().size, 9);

    // The reply is set before the hold, so it is the reply that is released later.
    app.store().reply("0301", {{"repCode", "00"}, {"repMsg", ""}, {"cartNum", 121}, {"totalAmount", "456.9"}});
    app.store().fault("0301", support::Fault::hold());
    ASSERT_TRUE(app.ui().tapImage("gwc"));  // the first row's cart button
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return app.store().requestCount("0301") == 1; }, 5.0));
    // No progress overlay shows while the add is held.
    EXPECT_EQ(app.hud(), std::nullopt);
    app.store().release("0301");
    app.settle();
    auto add = app.store().lastRequest("0301");
    ASSERT_TRUE(add);
    // The mall's own entries carry no goods, shop or activity.
    EXPECT_EQ(add->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "user",
                                                           "goodsNum", "sign"}));
    // One piece is added per tap.
    EXPECT_EQ(add->field("goodsNum"), "1");
    EXPECT_EQ(app.hints().back(), "添加成功");
    // The stored totals come from the reply: cartNum 121 becomes the string "121", and totalAmount
    // "456.9" becomes "￥456.90".
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "121"}, {"totalAmount", "￥456.90"}}));
    // The bar still shows the count and amount it showed when it opened.
    EXPECT_EQ(bottomBar(mall), (std::pair<std::string, std::string>{"120", "￥0.00"}));

    // Refused on either tab: only the server's message, the bar as it was.
    for (const char* tab : {"积分加现金", "积分兑换"}) {
        ASSERT_TRUE(app.tap(tab));
        // The refusal reply is set after switching tabs, so both tabs meet the same refusal.
        app.store().reply("0301", {{"repCode", "99"}, {"repMsg", "积分不足"}});
        ASSERT_TRUE(app.tapImage("gwc", 1));
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->message, "积分不足");
        app.tapAlertButton(0);
        EXPECT_EQ(bottomBar(mall), (std::pair<std::string, std::string>{"120", "￥0.00"})) << tab;
    }

    // The member's session has ended: the login prompt.
    app.store().reply("0301", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    ASSERT_TRUE(app.tapImage("gwc"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);

    // A guest is asked to log in and nothing is sent.
    app.setDefault("userid", "0");
    app.store().clearLog();
    ASSERT_TRUE(app.tapImage("gwc"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
    // The stored count is still the one from the successful add.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"]["cartNum"], "121");
}

// Tapping settle switches to the cart tab, whose screen is KNShopCarController.
TEST_F(PointsMallTest, SettlingOpensTheCartTab) {
    open();
    ASSERT_TRUE(app.tap("去结算"));
    EXPECT_EQ(app.topScreen(), "KNShopCarController");
}

}  // namespace
