/*
 * Checks the prize list screen, opened through the app console's screen prizes command, against
 * scripted replies for request 0118. openPrizes registers the reply, adds the app commands, runs
 * the command and expects its output to start with ok:. It then settles so the load finishes
 * before the top controller is returned. The tests cover the request fields, each card's texts and
 * mark, the pager on refusals and empty pages, and a guest account that sends nothing.
 */
#include <gtest/gtest.h>

#include "account/MemberAccountFixture.h"
#include "app/AppCommands.h"
#include "member/KNMyPrizeCell.h"
#include "member/KNMyPrizeController.h"

namespace {

using Json = nlohmann::ordered_json;

// The unit name is optional so a card can be checked without it; ppPrizeUnit is 2 here, which
// cards show as X2.
Json prize(const std::string& name, const Json& status, bool withUnit = true) {
    Json p{{"ppImg", "http://127.0.0.1:1/p.png"}, {"ppName", name}, {"ppDrawTime", "2026-12-08 10:21"},
           {"ppPrizeUnit", 2}, {"ppReceiveStatus", status}};
    if (withUnit) p["ppPrizeUnitName"] = "张";
    return p;
}

Json prizes(Json list) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(list)}}; }

class PrizesTest : public MemberAccountTest {
protected:
    std::shared_ptr<KNMyPrizeController> openPrizes(Json list) {
        app.store().reply("0118", prizes(std::move(list)));
        addAppCommands(app.console());
        // rfind with position 0 can only match at the start, so this checks a prefix.
        EXPECT_EQ(app.command("screen prizes").rfind("ok:", 0), 0u);
        app.settle();
        return app.top<KNMyPrizeController>();
    }
    std::shared_ptr<KNMyPrizeCell> card(const KNMyPrizeController& list, long section) {
        list.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<KNMyPrizeCell>(list.tableView->cellForRowAtIndexPath({section, 0}));
    }
};

TEST_F(PrizesTest, TheListAsksByPageAndShowsEachPrize) {
    auto list = openPrizes(Json::array({prize("口水巾", 2), prize("优惠券", "2"), prize("洗护", "1", false), Json::object()}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), "我的奖品");
    auto request = app.store().lastRequest("0118");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("community"), "7");
    EXPECT_EQ(request->field("user"), "1024");
    EXPECT_EQ(request->field("page"), "1");
    EXPECT_FALSE(request->has("pageNo"));
    EXPECT_FALSE(request->has("curpage"));
    // The sign field comes after every other field in the request.
    EXPECT_EQ(request->fieldNames().back(), "sign");

    struct Shown {
        long section;
        const char* count;
        const char* name;
        bool mark;
    };
    // Status 2 shows the mark whether it is a number or a string, and status 1 does not. A missing
    // unit name drops only the unit from the count, and an empty object gives blank texts.
    for (const Shown& s : {Shown{0, "X2张", "口水巾", true}, Shown{1, "X2张", "优惠券", true},
                           Shown{2, "X2", "洗护", false}, Shown{3, "", "", false}}) {
        auto cell = card(*list, s.section);
        ASSERT_TRUE(cell) << s.section;
        EXPECT_EQ(cell->countLabel->text(), s.count) << s.section;
        EXPECT_EQ(cell->describLabel->text(), s.name) << s.section;
        EXPECT_EQ(!cell->markView->isHidden(), s.mark) << s.section;
    }
    EXPECT_EQ(card(*list, 0)->timeLabel->text(), "中奖日期:2026-12-08 10:21");
    EXPECT_EQ(card(*list, 0)->iconView->requestedURL(), "http://127.0.0.1:1/p.png");
}

TEST_F(PrizesTest, AnEndedSessionPromptsAndStepsThePageBack) {
    auto list = openPrizes(Json::array({prize("口水巾", "2")}));
    EXPECT_FALSE(app.hud()) << "the list shows no overlay";
    // A repCode 03 refusal shows the app's login prompt instead of repMsg, and the pager returns
    // to 1 after the failed next page.
    app.store().reply("0118", {{"repCode", "03"}, {"repMsg", "登录超时"}});
    ASSERT_TRUE(app.pullUp());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_EQ(list->pager.page, "1");
    // Other refusal codes show repMsg and also step the pager back, which keeps the single loaded
    // row.
    app.store().reply("0118", {{"repCode", "05"}, {"repMsg", "稍后再试"}});
    ASSERT_TRUE(app.pullUp());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "稍后再试");
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_EQ(list->pager.page, "1");
    EXPECT_EQ(list->dataArr.size(), 1u);
}

TEST_F(PrizesTest, AnEmptyPageHintsAndKeepsTheRows) {
    auto list = openPrizes(Json::array({prize("口水巾", "2")}));
    // Both an empty array and an object with no list count as an empty page; advancing two seconds
    // lets each iteration see only its own hint.
    for (const Json& empty : {Json::array(), Json{{"a", 1}}}) {
        app.store().reply("0118", prizes(empty));
        ASSERT_TRUE(app.pullUp());
        EXPECT_EQ(app.hints(), std::vector<std::string>{"没有奖品"});
        app.advance(2);
    }
    // Empty pages are not stepped back, so two of them leave the pager at 3.
    EXPECT_EQ(list->pager.page, "3");
    // The refresh gets the last registered empty reply and keeps the one row.
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(list->dataArr.size(), 1u);
}

TEST_F(PrizesTest, AGuestSendsNothing) {
    // A userid of 0 is the guest case; clearing the log means the zero request count below covers
    // only this open.
    app.setDefault("userid", "0");
    app.store().clearLog();
    app.store().reply("0118", prizes(Json::array()));
    addAppCommands(app.console());
    EXPECT_EQ(app.command("screen prizes").rfind("ok:", 0), 0u);
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(app.store().requestCount("0118"), 0u);
}

}  // namespace
