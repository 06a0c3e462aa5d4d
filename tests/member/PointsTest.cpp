/*
 * Drives the member points screens through a scripted reply store and checks what they show and
 * send. The fixture sets the time zone to UTC so clock texts are stable. openPoints registers a
 * points_log reply before opening the points page, and row lays out a table before it fetches a
 * typed cell. The tests cover the balance header, the entry rows, malformed and failed replies,
 * the shortcut buttons, the paged history screen, and a page released while its request is still
 * pending.
 */
#include <gtest/gtest.h>

#include "account/MemberAccountFixture.h"
#include "member/KHDetailViewController.h"
#include "member/KHIntergralTableViewCell.h"
#include "member/KHPointViewController.h"
#include "member/KHintegraViewController.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

namespace {

using Json = nlohmann::ordered_json;

// time and points are Json so tests can pass either strings or numbers and check that both render
// the same way.
Json entry(const std::string& desc, const Json& time, const Json& points) {
    return {{"pl_desc", desc}, {"pl_addtime", time}, {"pl_points", points}};
}

// Wraps a listData payload in an accepted reply with repCode 00; the refusal tests below use other
// codes.
Json logReply(Json listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}}; }

class PointsTest : public MemberAccountTest {
protected:
    // Every test runs with UTC as the current zone, so the expected clock texts hold on any
    // machine.
    PointsTest() { platform::DateFormat::setCurrentTimeZone("UTC"); }
    ~PointsTest() override { platform::DateFormat::setCurrentTimeZone(""); }

    // The reply is registered before open because opening the page sends the log request.
    std::shared_ptr<KHintegraViewController> openPoints(Json listData) {
        app.store().reply("member_index/points_log", logReply(std::move(listData)));
        return open(KHintegraViewController::create());
    }
    // Layout runs first so the table has created its cells; the cast yields null if the row holds
    // another cell type.
    std::shared_ptr<KHIntergralTableViewCell> row(platform::TableView& table, long section, long r = 0) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<KHIntergralTableViewCell>(table.cellForRowAtIndexPath({section, r}));
    }
};

// Time is checked on the first entry, where hour 15 UTC shows as 03 with no marker, which shows
// the format is twelve-hour.
TEST_F(PointsTest, ThePageShowsTheBalanceAndTheNewestEntriesInTwelveHourTime) {
    // 1797692709 is 2026-12-19 15:05:09 UTC.
    auto page = openPoints({{"member_points", 1250},
                            {"points_list", Json::array({entry("签到", "1797692709", "+5"), entry("兑换优惠券", 1797692709, -100)})}});
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "我的积分");
    // The first load asks for page 1 along with the account's store and user ids.
    EXPECT_EQ(sent("member_index/points_log"), (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"curpage", "1"}}));
    EXPECT_TRUE(app.isShowing("1250"));
    EXPECT_TRUE(app.isShowing("收支明细"));
    EXPECT_FALSE(app.isShowing("使用帮助")) << "the help button is made hidden";
    // Each entry fills its own section, so the second entry is row 0 of section 1, and two entries
    // give two sections.
    auto first = row(*page->tabView, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentLabel->text(), "签到");
    EXPECT_EQ(first->timeLabel->text(), "2026-12-19 03:05:09");
    EXPECT_EQ(first->numberLabel->text(), "+5");
    EXPECT_EQ(row(*page->tabView, 1)->numberLabel->text(), "-100");
    EXPECT_EQ(page->tabView->numberOfSections(), 2);
}

TEST_F(PointsTest, AnEmptyLogStillShowsTheHeader) {
    // Four malformed payloads each leave one empty section that still carries the header: an empty
    // list, an empty object, an array in place of an object, and a string where the list belongs.
    for (const Json& listData : {Json{{"member_points", "80"}, {"points_list", Json::array()}}, Json::object(),
                                 Json::array({1, 2}), Json{{"points_list", "none"}}}) {
        auto page = openPoints(listData);
        EXPECT_EQ(page->tabView->numberOfSections(), 1) << listData.dump();
        EXPECT_EQ(page->tabView->numberOfRowsInSection(0), 0) << listData.dump();
        EXPECT_TRUE(app.isShowing("收支明细")) << listData.dump();
        // Going back between payloads makes each iteration open a fresh page.
        ASSERT_TRUE(app.back());
    }
    // With no member_points key, the balance label must not fall back to a printed null text, yet
    // the points label stays.
    openPoints({{"points_list", "none"}});
    EXPECT_FALSE(app.isShowing("(null)")) << "a log without a balance shows none";
    EXPECT_TRUE(app.isShowing("积分"));
}

TEST_F(PointsTest, TheBalanceWidthIsMeasuredAndCapped) {
    const double W = platform::Screen::main().width();
    EXPECT_EQ(KHintegraViewController::widthContent(""), 0);
    const double narrow = KHintegraViewController::widthContent("80");
    EXPECT_GT(narrow, 0);
    // A short balance gets exactly its measured width in a 55-point system font inside a 1000 by
    // 60 box.
    EXPECT_EQ(narrow, platform::TextMeasurer::shared().boundingSize("80", platform::Font::systemFont(55), {1000, 60}).width);
    // The cap is the screen width minus 70; on a 375-point screen, a twenty-digit balance would
    // get 305 points.
    EXPECT_EQ(KHintegraViewController::widthContent("12345678901234567890"), W - 70);
}

TEST_F(PointsTest, RefusalsAndFailuresLeaveThePageEmpty) {
    // A refusal shows the server's repMsg in an alert, while an HTTP 500 later shows the fixed
    // network hint.
    app.store().reply("member_index/points_log", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    auto page = open(KHintegraViewController::create());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    // A refused reply builds no section at all, unlike an accepted empty log, which still gets its
    // header section.
    EXPECT_EQ(page->tabView->numberOfSections(), 0);
    ASSERT_TRUE(app.tapAlertButton(0));
    ASSERT_TRUE(app.back());
    app.store().fault("member_index/points_log", support::Fault::httpStatus(500));
    page = open(KHintegraViewController::create());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(page->tabView->numberOfSections(), 0);
}

TEST_F(PointsTest, TheShortcutsOpenTheirPages) {
    openPoints({{"member_points", "1250"}, {"points_list", Json::array({entry("签到", "1", "+5")})}});
    // The spend shortcut opens no page and answers only with an alert that has a single button.
    ASSERT_TRUE(app.tap("花积分"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "敬请期待");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
    ASSERT_TRUE(app.tapAlertButton(0));

    // point_num is a number in the first item and a string in the second; the cell shows the
    // number as plain text.
    app.store().reply("member_index/point_desc",
                      {{"repCode", "00"},
                       {"listData", Json::array({{{"point_info", "每日签到"}, {"point_num", 5}},
                                                 {{"point_info", "邀请好友"}, {"point_num", "50"}}})}});
    ASSERT_TRUE(app.tap("赚积分"));
    auto earn = app.top<KHPointViewController>();
    ASSERT_TRUE(earn);
    EXPECT_EQ(earn->navigationItem().title(), "赚取积分");
    // Unlike the log request, the earn list request carries no curpage.
    EXPECT_EQ(sent("member_index/point_desc"), (support::Fields{{"store_id", "7"}, {"userid", "1024"}}));
    earn->tabView->layoutIfNeeded();
    auto cell = earn->tabView->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "每日签到");
    EXPECT_EQ(cell->detailTextLabel()->text(), "5");
    EXPECT_EQ(earn->tabView->numberOfSections(), 2);
    ASSERT_TRUE(app.back());

    // The more link opens the history screen.
    ASSERT_TRUE(app.tap("更多>"));
    EXPECT_EQ(app.topScreen(), "KHDetailViewController");
}

TEST_F(PointsTest, TheHistoryPagesAndKeepsItsRowsOnAnEmptyPage) {
    // The history screen uses the same points_log endpoint but keeps its own dataArray and pager.
    app.store().reply("member_index/points_log",
                      logReply({{"member_points", "9"}, {"points_list", Json::array({entry("签到", "0", "+5")})}}));
    auto history = open(KHDetailViewController::create());
    EXPECT_EQ(history->navigationItem().title(), "积分明细");
    ASSERT_EQ(history->dataArray.size(), 1u);
    // Epoch zero is midnight UTC, which the twelve-hour format writes as 12.
    EXPECT_EQ(row(*history->tabView, 0)->timeLabel->text(), "1970-01-01 12:00:00");

    app.store().reply("member_index/points_log", logReply({{"points_list", Json::array({entry("购物", "0", "+1")})}}));
    // Pulling up fetches the next page and appends it, which gives two rows.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(history->dataArray.size(), 2u);
    // An accepted reply with no points_list still moves the pager on to 3 and adds nothing.
    app.store().reply("member_index/points_log", logReply(Json::object()));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(history->pager.page, "3") << "an empty page leaves the page advanced";
    // A refusal after that leaves the pager at 3, so a refused load does not move the counter.
    app.store().reply("member_index/points_log", {{"repCode", "05"}, {"repMsg", "稍后再试"}});
    ASSERT_TRUE(app.pullUp());
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_EQ(history->pager.page, "3");
    // A refresh with an empty list leaves the old rows, but a refresh with one entry replaces them
    // all, and its request goes back to curpage 1.
    app.store().reply("member_index/points_log", logReply({{"points_list", Json::array()}}));
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(history->dataArray.size(), 2u) << "an empty refresh keeps the rows";
    app.store().reply("member_index/points_log", logReply({{"points_list", Json::array({entry("新", "0", "+2")})}}));
    ASSERT_TRUE(app.pullDown());
    ASSERT_EQ(history->dataArray.size(), 1u);
    EXPECT_EQ(sent("member_index/points_log"), (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"curpage", "1"}}));
}

TEST_F(PointsTest, APagePoppedBeforeItsReplyStillTakesIt) {
    app.store().reply("member_index/points_log",
                      logReply({{"member_points", "9"}, {"points_list", Json::array({entry("签到", "0", "+5")})}}));
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    std::weak_ptr<KHintegraViewController> weak;
    {
        // Pushing starts the log request, and popping without animation drops the navigation
        // stack's hold before any reply arrives.
        auto page = KHintegraViewController::create();
        weak = page;
        nav->pushViewController(page, false);
        nav->popViewControllerAnimated(false);
    }
    // Only the request holds it now.
    auto held = weak.lock();
    ASSERT_TRUE(held);
    // No reply has been delivered yet, so the rows are still empty.
    EXPECT_TRUE(held->dataArray.empty());
    held.reset();
    // settle delivers the reply; after that nothing keeps the page alive, and exactly one request
    // was sent.
    app.settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(app.store().requestCount("member_index/points_log"), 1u);
}

}  // namespace
