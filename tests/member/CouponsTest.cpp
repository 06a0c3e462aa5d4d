/*
 * Tests the member coupon list screen and its cells, driving the app and scripting replies to the
 * list and exchange endpoints. Each coupon is its own table section, and its card colour and mark
 * depend on the member state parsed by CouponsListModel::memberState. Tapping an exchangeable card
 * posts an exchange and then updates only the tapped model, without reloading the list. Paging
 * must step back after a failed load but stay advanced after an empty one. The validity text
 * depends on the device time zone, and a guest gets a login prompt instead of any request.
 */
#include <gtest/gtest.h>

#include "account/MemberAccountFixture.h"
#include "foundation/UIColor_KNColor.h"
#include "member/CouponsListCell.h"
#include "member/CouponsListModel.h"
#include "member/CouponsListViewController.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Image.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::Color;

// The state is passed as Json, so tests can give it as a string, a number or null; the price and
// end date are fixed.
Json coupon(const std::string& id, const Json& state, const std::string& title = "满99减10") {
    return {{"voucher_t_id", id}, {"voucher_t_price", "10"}, {"voucher_t_title", title},
            {"voucher_t_end_date", "1801353600"}, {"voucher_member_state", state}};
}

// Wraps a coupon list in a successful reply ("00").
Json page(Json coupons) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(coupons)}}; }

const Color kPink = UIColor_KNColor::colorWithR(251, 124, 175);
const Color kGrey = UIColor_KNColor::colorWithR(186, 186, 186);

class CouponsTest : public MemberAccountTest {
protected:
    // The reply is queued before opening because the list asks for page 1 as it opens. Layout
    // makes the cells exist before a test reads them.
    std::shared_ptr<CouponsListViewController> openList(Json coupons) {
        app.store().reply("member_index/pointvoucher_list", page(std::move(coupons)));
        auto list = open(CouponsListViewController::create(CouponsListViewController::kWherePushed));
        list->tableView->layoutIfNeeded();
        return list;
    }
    // Scrolls the section to the top and lays out first, so its cell is on screen when it is
    // fetched. The cast gives null if the row is not a CouponsListCell.
    std::shared_ptr<CouponsListCell> card(const CouponsListViewController& list, long section) {
        list.tableView->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Top, false);
        list.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<CouponsListCell>(list.tableView->cellForRowAtIndexPath({section, 0}));
    }
    std::size_t listRequests() { return app.store().requestCount("member_index/pointvoucher_list"); }
};

TEST_F(CouponsTest, TheListAsksForItsPageAndColoursEachCardByItsState) {
    auto list = openList(Json::array({coupon("11", "0"), coupon("9", 1), coupon("8", "2"), coupon("7", 3),
                                      coupon("6", 4)}));
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "我的优惠券");
    EXPECT_EQ(sent("member_index/pointvoucher_list"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"curpage", "1"}}));
    struct Look {
        long section;
        Color colour;
        const char* mark;             // null: hidden
    };
    // State 0 is pink and unmarked. State 1 is grey with m_pic3, 2 with m_pic1, and both 3 and 4
    // with m_pic2. The states are given as strings and numbers alike.
    for (const Look& look : {Look{0, kPink, nullptr}, Look{1, kGrey, "m_pic3_03.png"}, Look{2, kGrey, "m_pic1_03.png"},
                             Look{3, kGrey, "m_pic2_03.png"}, Look{4, kGrey, "m_pic2_03.png"}}) {
        auto cell = card(*list, look.section);
        ASSERT_TRUE(cell) << look.section;
        EXPECT_EQ(cell->backView->backgroundColor(), look.colour) << look.section;
        EXPECT_EQ(cell->isusedImg->isHidden(), look.mark == nullptr) << look.section;
        if (look.mark) {
            EXPECT_EQ(cell->isusedImg->image().name(), platform::Image::named(look.mark).name()) << look.section;
        }
    }
    EXPECT_EQ(card(*list, 0)->priceLabel->text(), "10");
    EXPECT_EQ(card(*list, 0)->describeLabel->text(), "满99减10");
    EXPECT_TRUE(app.isShowing("有效期至：", true));
}

// Numbers are truncated (2.9 reads 2), and a text is read from its leading digits after spaces ("
// 4x" reads 4), signs included. Null, non-numeric text, empty text and booleans read as no state.
// A missing value, passed as a null pointer, reads 0. Missing fields become the text "(null)".
TEST_F(CouponsTest, TheMembersStateReadsNumbersAndNumericTextsOnly) {
    struct Case {
        Json value;
        std::optional<int> state;
    };
    const std::vector<Case> cases{{0, 0},      {"0", 0},       {1, 1},      {"3", 3},  {2.9, 2},
                                  {" 4x", 4},  {"-1", -1},     {nullptr, std::nullopt},
                                  {"abc", std::nullopt},       {"", std::nullopt},   {true, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(CouponsListModel::memberState(&c.value), c.state) << c.value.dump();
    EXPECT_EQ(CouponsListModel::memberState(nullptr), 0) << "a missing state reads 0";
    auto record = CouponsListModel::fromMemberList(Json::object());
    EXPECT_EQ(record->cdId, "(null)");
    EXPECT_EQ(record->str1, "(null)");
}

// State 7 shows a card with a clear background and no mark. Each round first shows a grey, marked
// coupon in the same section and then replaces it with an unknown state, so the reused card must
// reset its colour, mark and image.
TEST_F(CouponsTest, AnUnknownStateShowsAFreshCardAlsoWhereTheCardIsReused) {
    auto list = openList(Json::array({coupon("5", 7)}));
    EXPECT_EQ(card(*list, 0)->backView->backgroundColor(), Color::clear()) << "a new card has no colour of its own";
    EXPECT_TRUE(card(*list, 0)->isusedImg->isHidden());
    for (const Json& unknown : {Json(nullptr), Json(7), Json(-1)}) {
        app.store().reply("member_index/pointvoucher_list", page(Json::array({coupon("9", 1)})));
        ASSERT_TRUE(app.pullDown());
        ASSERT_EQ(card(*list, 0)->backView->backgroundColor(), kGrey);
        app.store().reply("member_index/pointvoucher_list", page(Json::array({coupon("5", unknown, "新券")})));
        ASSERT_TRUE(app.pullDown());
        auto cell = card(*list, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->describeLabel->text(), "新券");
        // Nothing is left of the grey, marked coupon the card showed before.
        EXPECT_EQ(cell->backView->backgroundColor(), Color::clear()) << unknown.dump();
        EXPECT_TRUE(cell->isusedImg->isHidden()) << unknown.dump();
        EXPECT_TRUE(cell->isusedImg->image().isNull()) << unknown.dump();
        // Not exchangeable either.
        ASSERT_TRUE(app.selectRow(0, 0));
        EXPECT_EQ(app.store().requestCount("member_index/voucherexchange_save"), 0u);
    }
}

// A grey card sends nothing. After a successful exchange the model's status becomes 1 and the card
// turns grey with the m_pic3 mark, without asking for the list again. A second tap then sends
// nothing, leaving the count at 1.
TEST_F(CouponsTest, AnExchangeGreysTheTappedCouponWithoutAskingForTheListAgain) {
    auto list = openList(Json::array({coupon("11", "0"), coupon("9", "1")}));
    app.store().reply("member_index/voucherexchange_save", {{"repCode", "00"}, {"repMsg", "兑换成功"}});
    const auto before = listRequests();
    ASSERT_TRUE(app.selectRow(1, 0));  // a grey card does nothing
    EXPECT_EQ(app.store().requestCount("member_index/voucherexchange_save"), 0u);
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_EQ(sent("member_index/voucherexchange_save"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"voucher_t_id", "11"}}));
    EXPECT_EQ(listRequests(), before);
    EXPECT_EQ(list->dataArray[0]->status, 1);
    EXPECT_EQ(card(*list, 0)->backView->backgroundColor(), kGrey);
    EXPECT_EQ(card(*list, 0)->isusedImg->image().name(), platform::Image::named("m_pic3_03.png").name());
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_EQ(app.store().requestCount("member_index/voucherexchange_save"), 1u);
}

TEST_F(CouponsTest, TheExchangeReplyUpdatesTheCouponThatWasTappedEvenAfterARefresh) {
    auto list = openList(Json::array({coupon("11", "0")}));
    app.store().reply("member_index/voucherexchange_save", {{"repCode", "00"}});
    // The tap's request is on its way when a refresh puts another coupon in that section.
    ASSERT_TRUE(list->tableView->tapRow({0, 0}));
    // The tapped model is held by its pointer. Then a refresh puts coupon "12" at index 0 before
    // app.settle() delivers the reply, and the reply must change only the held model.
    auto tapped = list->dataArray[0];
    list->pager.loadNew();
    list->configuration({CouponsListModel::fromMemberList(coupon("12", "0", "满199减30")),
                         CouponsListModel::fromMemberList(coupon("11", "0"))});
    app.settle();
    ASSERT_EQ(list->dataArray.size(), 2u);
    EXPECT_EQ(list->dataArray[0]->status, 0) << "the coupon now in the tapped section stays exchangeable";
    EXPECT_EQ(tapped->status, 1);
}

// A refusal shows repMsg in an alert, and an HTTP 500 gives the network hint. Either way status
// stays 0, so the card stays pink and both taps post.
TEST_F(CouponsTest, ARefusedOrFailedExchangeLeavesTheCardPinkAndTappable) {
    auto list = openList(Json::array({coupon("11", "0")}));
    app.store().reply("member_index/voucherexchange_save", {{"repCode", "05"}, {"repMsg", "积分不足"}});
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "积分不足");
    ASSERT_TRUE(app.tapAlertButton(0));
    app.store().fault("member_index/voucherexchange_save", support::Fault::httpStatus(500));
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(list->dataArray[0]->status, 0);
    EXPECT_EQ(card(*list, 0)->backView->backgroundColor(), kPink);
    EXPECT_EQ(app.store().requestCount("member_index/voucherexchange_save"), 2u);
}

// An empty array, an empty object and null are all treated as empty. Each pull-up from page 1
// advances the page, so the three rounds ask for pages 2, 3 and 4. Rows are never cleared.
TEST_F(CouponsTest, AnEmptyPageOnlyHintsAndLeavesThePageAdvanced) {
    auto list = openList(Json::array({coupon("11", "0")}));
    for (const Json& empty : {Json::array(), Json::object(), Json(nullptr)}) {
        app.store().reply("member_index/pointvoucher_list", page(empty));
        ASSERT_TRUE(app.pullUp());
        EXPECT_EQ(app.hints(), std::vector<std::string>{"没有优惠券"}) << empty.dump();
        EXPECT_EQ(list->dataArray.size(), 1u);
        app.advance(2);
    }
    EXPECT_EQ(sent("member_index/pointvoucher_list").back().second, "4");
    ASSERT_TRUE(app.pullDown());  // an empty first page keeps the rows too
    EXPECT_EQ(list->dataArray.size(), 1u);
    EXPECT_EQ(list->tableView->numberOfSections(), 1);
}

// "03" is shown like any other refusal. Both pull-ups ask for page 2, because each failure steps
// the pager back to "1".
TEST_F(CouponsTest, ARefusedOrFailedPageStepsBackAndKeepsTheRows) {
    auto list = openList(Json::array({coupon("11", "0")}));
    app.store().reply("member_index/pointvoucher_list", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    ASSERT_TRUE(app.pullUp());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录") << "\"03\" is an ordinary refusal here";
    ASSERT_TRUE(app.tapAlertButton(0));
    app.store().fault("member_index/pointvoucher_list", support::Fault::notJsonBody());
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(sent("member_index/pointvoucher_list").back().second, "2");
    EXPECT_EQ(list->pager.page, "1");
    EXPECT_EQ(list->dataArray.size(), 1u);
}

// Opened as kWherePushed, back pops to KNMineController. Opened with 5, the left button leaves the
// list on top.
TEST_F(CouponsTest, BackFollowsHowTheListWasOpened) {
    openList(Json::array());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"没有优惠券"});
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "KNMineController");
    auto odd = open(CouponsListViewController::create(5));
    odd->leftBtnDidClick();
    app.settle();
    EXPECT_EQ(app.topScreen(), "CouponsListViewController");
}

// Traced: in New York the same instant is 19:00 on 2026-12-31. A missing end and "abc" both read
// as time 0, shown as 1970-01-01 in Shanghai and 1969-12-31 in New York.
TEST(CouponsListCellTest, TheEndDateIsTheDayInTheDevicesZone) {
    struct Case {
        const char* zone;
        std::optional<std::string> end;
        const char* shown;
    };
    // 1798761600 is 2027-01-01 00:00 UTC.
    for (const Case& c : {Case{"Asia/Shanghai", "1798761600", "有效期至：2027-01-01"},
                          Case{"UTC", "1798761600", "有效期至：2027-01-01"},
                          Case{"America/New_York", "1798761600", "有效期至：2026-12-31"},
                          Case{"Asia/Shanghai", std::nullopt, "有效期至：1970-01-01"},
                          Case{"America/New_York", "abc", "有效期至：1969-12-31"}}) {
        platform::DateFormat::setCurrentTimeZone(c.zone);
        EXPECT_EQ(CouponsListCell::validityText(c.end), c.shown) << c.zone;
    }
    platform::DateFormat::setCurrentTimeZone("");
}

// userid "0" makes the user a guest. Clearing the log first means the zero count covers only this
// open.
TEST_F(CouponsTest, AGuestGetsTheLoginPromptAndNothingIsSent) {
    app.setDefault("userid", "0");
    app.store().clearLog();
    open(CouponsListViewController::create(CouponsListViewController::kWherePushed));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(listRequests(), 0u);
}

}  // namespace
