/*
 * Covers CrazyRobViewController, the timed sale screen. The console command "screen crazy 31"
 * opens it and sends 0502 for the activity's time slots. The screen then chooses the slot with
 * isOnProgress 1 and sends 0503 for its goods, using that slot's startTime as timeCode. Slot
 * buttons carry tag 1000+index and their labels 2000+index, and tag, buttonTag and labelTag hold
 * the chosen slot. The running slot and earlier ones show a red banner with cart buttons on rows.
 * Later slots show a green banner, the start hour and no cart. Pull-up pages through pager.page
 * for the chosen slot, and pull-down starts again from 0502.
 */
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "catalogue/GoodsListCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "product/CrazyRobViewController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::Color;

// Banner colour for a running or earlier slot; kGreen is for a later one.
const Color kRed = Color::rgb(224, 3, 5);
const Color kGreen = Color::rgb(61, 179, 59);

// Success envelope around listData; 0502 and 0301 replies are built without it.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// `count` slots from 8:00 every two hours; `running` is on (none when -1).
Json slots(int count, int running, bool withStart = true) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json slot = {{"timeName", std::to_string(8 + 2 * i) + ":00"},
                     {"timeDesc", i == running ? "抢购中" : "即将开始"},
                     {"isOnProgress", i == running ? 1 : 0}};
        if (withStart) slot["startTime"] = 8 + 2 * i;
        list.push_back(slot);
    }
    return {{"repCode", "00"}, {"repMsg", ""}, {"activityName", "今日疯抢"}, {"activityType", "5"}, {"timeList", list}};
}

// residual is passed as any JSON value so rows can carry strings, numbers or junk. pagGboodsNum 20
// is the limit shown, and type "9" makes the row a bundle.
Json row(const std::string& id, const Json& residual, const std::string& type = "") {
    return {{"gbId", id},          {"gbTitle", "商品" + id}, {"gbCover", ""},          {"gbGbPrice", "9.9"},
            {"gbMarketPrice", 0},  {"shopId", "3"},         {"activityId", "31"},     {"pagGboodsNum", 20},
            {"residualPercent", residual}, {"bagIcon", ""}, {"goodsStock", 5},       {"goodsType", type}};
}

class FlashSaleTest : public ::testing::Test {
protected:
    // The default goods are three rows whose shares left are "30", 0 and "-5". addAppCommands
    // registers the console commands that open() uses.
    FlashSaleTest() : app([] { return AppDelegate::create(); }) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 0}, {"price_number", 0}}));
        app.store().reply("0502", slots(5, 2));
        app.store().reply("0503", ok(Json::array({row("61", "30"), row("62", 0), row("63", "-5")})));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        addAppCommands(app.console());
    }

    // Launches once, then opens the sale on the home tab.
    std::shared_ptr<CrazyRobViewController> open() {
        // Launching once per fixture lets the loop tests open the screen repeatedly in one app.
        if (!launched) {
            EXPECT_TRUE(app.launch());
        }
        launched = true;
        // Cleared on every open so the requests checked belong to this open only.
        app.store().clearLog();
        // The command's output must start with "ok:".
        EXPECT_EQ(app.command("screen crazy 31").rfind("ok:", 0), 0u);
        return app.top<CrazyRobViewController>();
    }
    std::shared_ptr<GoodsListCell> rowCell(const std::shared_ptr<CrazyRobViewController>& sale, long section) {
        // Each goods row is its own section. Scrolling, settling and laying out make the cell
        // exist with final frames.
        sale->tableView->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Top);
        app.settle();
        sale->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<GoodsListCell>(sale->tableView->cellForRowAtIndexPath({section, 0}));
    }
    std::shared_ptr<platform::Button> slotButton(const std::shared_ptr<CrazyRobViewController>& sale, long index) {
        // Slot buttons are found by tag 1000+index in the strip, labels by 2000+index.
        return std::dynamic_pointer_cast<platform::Button>(sale->buttonScrollView->viewWithTag(1000 + index));
    }
    std::shared_ptr<platform::Label> slotLabel(const std::shared_ptr<CrazyRobViewController>& sale, long index) {
        return std::dynamic_pointer_cast<platform::Label>(sale->buttonScrollView->viewWithTag(2000 + index));
    }
    void tapSlot(const std::shared_ptr<CrazyRobViewController>& sale, long index) {
        auto button = slotButton(sale, index);
        ASSERT_TRUE(button) << index;
        // Calls the slot handler directly with the button, as a tap would.
        sale->timeButtonsClick(*button);
        app.settle();
    }
    std::string field(const std::string& key, const std::string& name) {
        auto request = app.store().lastRequest(key);
        // The two placeholders tell a missing request apart from a request without that field.
        return request ? request->field(name).value_or("<none>") : "<no request>";
    }

    support::AppHarness app;
    bool launched = false;
};

TEST_F(FlashSaleTest, OpeningChoosesTheRunningSlotAndAsksForItsGoods) {
    auto sale = open();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->navigationItem().title(), "今日疯抢");
    auto activity = app.store().lastRequest("0502");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community",
                                                                "activityId", "pageNo", "sign"}));
    EXPECT_EQ(field("0502", "activityId"), "31");
    EXPECT_EQ(field("0502", "pageNo"), "1");
    auto goods = app.store().lastRequest("0503");
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community",
                                                             "activityId", "timeCode", "pageNo", "sign"}));
    // Slot 2's startTime 12 goes out as timeCode, and only one goods request is made.
    EXPECT_EQ(field("0503", "timeCode"), "12");
    EXPECT_EQ(field("0503", "pageNo"), "1");
    EXPECT_EQ(app.store().requestCount("0503"), 1u);

    // The third slot is chosen: its background and label change, the others keep theirs.
    EXPECT_EQ(sale->tag, 1002);
    EXPECT_EQ(sale->buttonTag, 1002);
    EXPECT_EQ(sale->labelTag, 2002);
    for (long i = 0; i < 5; ++i) {
        ASSERT_TRUE(slotButton(sale, i) && slotLabel(sale, i)) << i;
        // Only the chosen button has background bd0 and a white label.
        EXPECT_EQ(slotButton(sale, i)->currentBackgroundImage().name(), i == 2 ? "bd0" : "bd1") << i;
        EXPECT_EQ(slotLabel(sale, i)->textColor(), i == 2 ? Color::white() : Color::gray()) << i;
    }
    EXPECT_TRUE(app.isShowing("限时限量疯抢"));
    ASSERT_TRUE(sale->label1 && sale->view1);
    EXPECT_EQ(sale->label1->textColor(), kRed);
    EXPECT_EQ(sale->view1->backgroundColor(), kRed);
    // The activity id comes from the open command.
    EXPECT_EQ(sale->vo->promotionID, "31");
    EXPECT_EQ(sale->vo->timeList.size(), 5u);
}

// "%@场\n%@" with the first five characters at 18 points: a four-character
// hour takes its "场" along.
TEST_F(FlashSaleTest, SlotButtonsEnlargeTheHourAndItsField) {
    // 8:00 is four characters, so its first five include the suffix; 10:00 fills all five alone.
    auto sale = open();
    ASSERT_TRUE(sale);
    struct Case {
        long slot;
        const char* text;
        std::size_t large;
    } cases[] = {{0, "8:00场\n即将开始", 5}, {1, "10:00场\n即将开始", 5}, {2, "12:00场\n抢购中", 5}};
    for (const auto& c : cases) {
        auto label = slotLabel(sale, c.slot);
        ASSERT_TRUE(label && label->attributedText()) << c.slot;
        const auto& text = *label->attributedText();
        EXPECT_EQ(text.string(), c.text);
        // Each of the first five characters is 18 points and the sixth is not.
        for (std::size_t i = 0; i < c.large; ++i)
            EXPECT_EQ(text.attributesAt(i).font, platform::Font::systemFont(18)) << c.slot << " at " << i;
        EXPECT_NE(text.attributesAt(c.large).font, platform::Font::systemFont(18)) << c.slot;
    }
}

TEST_F(FlashSaleTest, TheStripKeepsTheRunningSlotInView) {
    // Each of five slots is W/3 wide, so the strip is 5W/3. The furthest it can scroll is 5W/3 - W
    // = 2W/3.
    const double W = platform::Screen::main().width();
    struct Case {
        int running;
        double offset;
    } cases[] = {{0, 0}, {1, 0}, {2, W / 3}, {3, 2 * W / 3}, {4, 2 * W / 3}};
    // The running slot is scrolled to (running-1)·W/3, clamped to 0 and 2W/3. Running 2 gives W/3,
    // and running 4 gives 4W/3, clamped to 2W/3.
    for (const auto& c : cases) {
        app.store().reply("0502", slots(5, c.running));
        auto sale = open();
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->buttonScrollView->contentSize().width, 5 * W / 3);
        EXPECT_EQ(sale->buttonTag, 1000 + c.running);
        EXPECT_DOUBLE_EQ(sale->buttonScrollView->contentOffset().x, c.offset) << c.running;
        EXPECT_EQ(field("0503", "timeCode"), std::to_string(8 + 2 * c.running));
        // Going back lets the next open push a fresh screen for the next case.
        app.back();
    }
}

TEST_F(FlashSaleTest, RunningRowsShowTheLimitTheShareLeftAndTheShareSold) {
    // Adds rows whose shares left are "abc" and "250".
    app.store().reply("0503", ok(Json::array({row("61", "30"), row("62", 0), row("63", "-5"), row("64", "abc"),
                                              row("65", "250")})));
    auto sale = open();
    ASSERT_TRUE(sale);
    const double SW = platform::Screen::main().width();
    struct Case {
        long section;
        const char* count;
        double sold;  // of the track
        bool cart;    // else sold out: stamp and similar button
    } cases[] = {{0, "限量20件，仅剩30%", 0.7, true},
                 {1, "限量20件，仅剩0%", 1, false},
                 {2, "限量20件，仅剩0%", 0, false},
                 {3, "限量20件，仅剩abc%", 1, false},
                 {4, "限量20件，仅剩250%", 0, true}};
    // The shares become these results in turn. "30" gives 30% left, a track 0.7 sold and a cart. 0
    // gives 0%, a full track and sold out. "-5" shows 0% with an empty track and is sold out.
    // "abc" is shown as is with a full track and is sold out. "250" is shown as is with an empty
    // track and keeps the cart.
    for (const auto& c : cases) {
        auto cell = rowCell(sale, c.section);
        ASSERT_TRUE(cell) << c.section;
        EXPECT_EQ(cell->reuseIdentifier(), "CrazyRobCell");
        EXPECT_EQ(cell->countLabel->text(), c.count) << c.section;
        EXPECT_EQ(cell->countLabel->textColor(), Color::gray()) << c.section;
        EXPECT_FALSE(cell->view1->isHidden()) << c.section;
        EXPECT_NEAR(cell->view2->frame().width(), c.sold * cell->view1->frame().width(), 1e-9) << c.section;
        EXPECT_EQ(cell->view2->frame().height(), cell->view1->frame().height());
        EXPECT_EQ(cell->shoppingcartButton->isHidden(), !c.cart) << c.section;
        EXPECT_EQ(cell->sellOutImageView->isHidden(), c.cart) << c.section;
        EXPECT_EQ(cell->similarBtnY->isHidden(), c.cart) << c.section;
        if (!c.cart) {
            // The similar button sits 50 points from the right edge of the screen.
            EXPECT_EQ(cell->similarBtnY->frame().x(), SW - 50) << c.section;
        }
    }
    EXPECT_TRUE(app.isShowing("￥9.90"));
}

TEST_F(FlashSaleTest, ALaterSlotShowsWhenItsGoodsGoOnSale) {
    auto sale = open();
    ASSERT_TRUE(sale);
    // Slot 3 is later than the running slot 2; its startTime 14 becomes the timeCode, and paging
    // restarts at 1.
    tapSlot(sale, 3);
    EXPECT_EQ(field("0503", "timeCode"), "14");
    EXPECT_EQ(field("0503", "pageNo"), "1");
    EXPECT_EQ(slotButton(sale, 2)->currentBackgroundImage().name(), "bd1");
    EXPECT_EQ(slotLabel(sale, 2)->textColor(), Color::gray());
    EXPECT_EQ(slotButton(sale, 3)->currentBackgroundImage().name(), "bd0");
    // The banner changes text and turns green along with its bar.
    EXPECT_TRUE(app.isShowing("疯抢即将开始"));
    EXPECT_FALSE(app.isShowing("限时限量疯抢"));
    EXPECT_EQ(sale->label1->textColor(), kGreen);
    EXPECT_EQ(sale->view1->backgroundColor(), kGreen);
    const double SW = platform::Screen::main().width();
    // Sections 0 and 2 are rows 61 ("30") and 63 ("-5"). Both show the start hour with no cart and
    // a similar button.
    for (long section : {0L, 2L}) {
        auto cell = rowCell(sale, section);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->countLabel->text(), "14点准时开抢");
        EXPECT_EQ(cell->countLabel->textColor(), kGreen);
        EXPECT_TRUE(cell->shoppingcartButton->isHidden());
        EXPECT_FALSE(cell->similarBtnY->isHidden());
        EXPECT_EQ(cell->similarBtnY->frame().x(), SW - 50);
        // Only goods with nothing left carry the stamp.
        EXPECT_EQ(cell->sellOutImageView->isHidden(), section == 0);
    }
    // An earlier slot is shown as the running one is.
    tapSlot(sale, 0);
    // Slot 0 is earlier than the running slot and is shown like it, with red banner and cart. The
    // strip scrolls back to 0.
    EXPECT_EQ(field("0503", "timeCode"), "8");
    EXPECT_TRUE(app.isShowing("限时限量疯抢"));
    EXPECT_DOUBLE_EQ(sale->buttonScrollView->contentOffset().x, 0);
    auto cell = rowCell(sale, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->countLabel->text(), "限量20件，仅剩30%");
    EXPECT_FALSE(cell->shoppingcartButton->isHidden());
}

TEST_F(FlashSaleTest, AMissingStartTimeIsSentAsNullAndNotShown) {
    // Slots without startTime send timeCode as the string "(null)" on open and on a tap, and rows
    // show no count text.
    app.store().reply("0502", slots(3, 0, false));
    auto sale = open();
    ASSERT_TRUE(sale);
    EXPECT_EQ(field("0503", "timeCode"), "(null)");
    tapSlot(sale, 1);
    EXPECT_EQ(field("0503", "timeCode"), "(null)");
    auto cell = rowCell(sale, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->countLabel->text(), "");
}

TEST_F(FlashSaleTest, WithoutARunningSlotNothingIsChosenAndAPullUpSendsNothing) {
    // The first reply has no running slot, the second no timeList at all. In both, no goods are
    // asked for, no slot is chosen and the table is empty.
    for (const Json& reply : {slots(3, -1), Json{{"repCode", "00"}, {"repMsg", ""}}}) {
        app.store().reply("0502", reply);
        auto sale = open();
        ASSERT_TRUE(sale);
        EXPECT_EQ(app.store().requestCount("0503"), 0u);
        EXPECT_EQ(sale->buttonTag, 0);
        EXPECT_EQ(sale->tag, 0);
        EXPECT_EQ(sale->tableView->numberOfSections(), 0);
        EXPECT_TRUE(app.isShowing("搜索超市商品"));
        // Pull-up sends nothing, stops the footer and keeps the page at "1".
        ASSERT_TRUE(app.pullUp());
        EXPECT_EQ(app.store().requestCount("0503"), 0u);
        EXPECT_FALSE(sale->tableView->footer()->isRefreshing());
        EXPECT_EQ(sale->pager.page, "1");
        app.back();
    }
    // Any slot tapped then is a later one.
    app.store().reply("0502", slots(3, -1));
    // With no running slot, every slot counts as later, so slot 0 shows its start hour "8" and no
    // cart.
    auto again = open();
    ASSERT_TRUE(again);
    tapSlot(again, 0);
    EXPECT_EQ(field("0503", "timeCode"), "8");
    EXPECT_TRUE(app.isShowing("疯抢即将开始"));
    auto cell = rowCell(again, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->countLabel->text(), "8点准时开抢");
    EXPECT_TRUE(cell->shoppingcartButton->isHidden());
}

TEST_F(FlashSaleTest, PagesFollowTheChosenSlotAndARefreshRebuilds) {
    auto sale = open();
    ASSERT_TRUE(sale);
    // Paging follows the tapped slot 3, so page 2 goes out with timeCode 14 and adds one row to
    // the three.
    tapSlot(sale, 3);
    app.store().reply("0503", ok(Json::array({row("66", "10")})));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(field("0503", "pageNo"), "2");
    EXPECT_EQ(field("0503", "timeCode"), "14");
    EXPECT_EQ(sale->dataArray.size(), 4u);
    app.store().reply("0503", ok(Json::array()));
    // An empty page shows the end hint and adds nothing, but page 3 is kept.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(app.hints().back(), "没有商品了");
    EXPECT_EQ(sale->dataArray.size(), 4u);
    app.store().reply("0503", {{"repCode", "03"}, {"repMsg", "活动已结束"}});
    // The refused page 4 steps the pager back to 3 and alerts with the server's message.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(field("0503", "pageNo"), "4");
    EXPECT_EQ(sale->pager.page, "3");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "活动已结束");
    app.tapAlertButton(0);

    // A refresh asks for the slots again and comes back to the running one.
    app.store().clearLog();
    // Pull-down asks for the slots again and returns to the running slot 2 at page 1. It replaces
    // the four rows with the single new one.
    app.store().reply("0503", ok(Json::array({row("61", "30")})));
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(app.store().requestCount("0502"), 1u);
    EXPECT_EQ(field("0503", "timeCode"), "12");
    EXPECT_EQ(field("0503", "pageNo"), "1");
    EXPECT_EQ(sale->buttonTag, 1002);
    EXPECT_EQ(slotButton(sale, 2)->currentBackgroundImage().name(), "bd0");
    EXPECT_EQ(slotButton(sale, 3)->currentBackgroundImage().name(), "bd1");
    EXPECT_EQ(sale->dataArray.size(), 1u);
    EXPECT_TRUE(app.isShowing("限时限量疯抢"));
}

TEST_F(FlashSaleTest, ARefusedActivityAlertsAndBuildsNothing) {
    // A refused activity alerts with its message, never builds the strip and asks for no goods.
    app.store().reply("0502", {{"repCode", "03"}, {"repMsg", "活动不存在"}});
    auto sale = open();
    ASSERT_TRUE(sale);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "活动不存在");
    EXPECT_FALSE(sale->buttonScrollView);
    EXPECT_EQ(app.store().requestCount("0503"), 0u);
    app.tapAlertButton(0);

    // With 0503 failing, rerunning the slot load still chooses slot 2 but shows the network hint.
    app.store().fault("0503", support::Fault::closeConnection());
    app.store().reply("0502", slots(5, 2));
    sale->buttonsArrayFromNetwork();
    app.settle();
    EXPECT_EQ(app.hints().back(), "网络状况较差，加载失败，建议刷新试试");
    EXPECT_EQ(sale->buttonTag, 1002);
}

TEST_F(FlashSaleTest, RowsOpenGoodsAndPutThemInTheCart) {
    // Row 62 is sold out ("-5") and row 63 is a bundle (type "9"). The 0202 reply lets the
    // bundle's page open.
    app.store().reply("0503", ok(Json::array({row("61", "30"), row("62", "-5"), row("63", "30", "9")})));
    app.store().reply("0202", {{"repCode", "00"}, {"repMsg", ""}, {"gbId", "63"}, {"goodsType", "9"}});
    auto sale = open();
    ASSERT_TRUE(sale);
    app.store().reply("0301", {{"repCode", "00"}, {"repMsg", ""}, {"cartNum", 3}, {"totalAmount", "29.7"}});
    // The first cart image adds row 61; totalAmount arrives as the string "29.7" and is stored as
    // "￥29.70".
    ASSERT_TRUE(app.tapImage("gwc"));
    auto add = app.store().lastRequest("0301");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->fieldNames(), (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "user",
                                                           "goodsId", "shop", "goodsNum", "activityId", "sign"}));
    EXPECT_EQ(field("0301", "goodsId"), "61");
    EXPECT_EQ(field("0301", "shop"), "3");
    EXPECT_EQ(field("0301", "activityId"), "31");
    EXPECT_EQ(field("0301", "user"), "1024");
    EXPECT_EQ(app.hints().back(), "添加成功");
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "3"}, {"totalAmount", "￥29.70"}}));

    // "03" asks to log in again; a guest is asked before anything is sent.
    app.store().reply("0301", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    // Here "03" asks to log in; after userid "0" the same button asks before sending anything.
    sale->shoppingcartButtonDidClick({0, 0});
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    app.store().clearLog();
    app.setDefault("userid", "0");
    sale->shoppingcartButtonDidClick({0, 0});
    app.settle();
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);

    struct Case {
        std::function<void()> act;
        const char* screen;
    } cases[] = {
        {[&] { sale->didSelectRowAtIndexPath(*sale->tableView, {0, 0}); }, "ProductViewController"},
        {[&] { sale->similarBtnDidClick({1, 0}); }, "GoodsSecondListViewController"},
        {[&] { sale->didSelectRowAtIndexPath(*sale->tableView, {2, 0}); }, "FreshDetailsViewController"},
        {[&] { sale->similarBtnDidClick({2, 0}); }, "FreshDetailsViewController"},
        {[&] { sale->shoppingcartButtonDidClick({2, 0}); }, "FreshDetailsViewController"},
        {[&] { app.tapImage("scanning"); }, "ScanningViewController"},
        {[&] { app.tapImage("classification"); }, "GoodsFirstListViewController"},
        {[&] { app.tap("搜索超市商品"); }, "SearchGoodsViewController"},
    };
    // Each action must open its screen and going back must return to the sale. Row 0 opens the
    // product page and the sold-out row offers similar goods. Every entry on the bundle row opens
    // its detail page, and the header icons and search bar open their screens.
    for (const auto& c : cases) {
        c.act();
        app.settle();
        EXPECT_EQ(app.topScreen(), c.screen);
        app.back();
        ASSERT_EQ(app.topScreen(), "CrazyRobViewController") << c.screen;
    }
    // None of the navigation sends an add; the log was cleared before the guest step.
    EXPECT_EQ(app.store().requestCount("0301"), 0u);
}

}  // namespace
