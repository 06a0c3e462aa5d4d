/*
 * Tests the cancel-order reason screen, pushed for order 101 after the orders fixture launches the
 * app. The tests type a reason through a harness command, submit it, and check the cancel
 * request's fields, the alerts and hints, and which screen ends up on top. They also cover the
 * return key, scrolling while typing, and how a chosen preset reason marks its rows.
 */
#include "OrdersFixture.h"

#include "orders/CancelReasonCell.h"
#include "orders/CancelReasonViewController.h"

namespace {

using Json = nlohmann::ordered_json;

class CancelReasonTest : public OrdersTest {
protected:
    std::shared_ptr<CancelReasonViewController> openCancel() {
        auto order = FXMyOrderModel::create();
        order->orderId = "101";
        return open(CancelReasonViewController::create(order));
    }
};

TEST_F(CancelReasonTest, TheReasonIsSentAsTypedOnlyWhenItIsNotBlank) {
    // Empty or all-blank text sends no state_info field at all; any other text is sent untouched,
    // spaces included.
    const struct {
        const char* typed;
        std::optional<std::string> sent;
    } cases[] = {{"", std::nullopt}, {"   ", std::nullopt}, {" 不想要了 ", " 不想要了 "}, {"买错了", "买错了"}};
    // Every submit is refused, so the loop can submit each case on the same screen.
    app.store().reply("member_order/order_cancel", refused("01", "订单已发货"));
    launch();
    auto screen = openCancel();
    EXPECT_EQ(screen->navigationItem().title(), "取消订单");
    for (const char* text : {"您将取消该订单!", "请赐予一个理由吧，您的满意是我们改进的动力。"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The preset reason list starts empty.
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 0);
    for (const auto& c : cases) {
        // On success the command answers with text that starts with ok:.
        ASSERT_TRUE(app.command(std::string("set 其它原因... \"") + c.typed + "\"").rfind("ok:", 0) == 0) << c.typed;
        ASSERT_TRUE(app.tap("提交"));
        EXPECT_EQ(field("member_order/order_cancel", "state_info"), c.sent) << c.typed;
        EXPECT_EQ(app.alert()->message, "订单已发货");  // refused: the screen and the reason stay
        app.tapAlertButton(0);
        EXPECT_EQ(app.topScreen(), "CancelReasonViewController");
    }
    // Index 3 is the fourth submission, the last case; its form carries store, user, order and
    // reason in this order.
    EXPECT_EQ(sent("member_order/order_cancel", 3),
              (std::vector<std::string>{"store_id=1", "userid=1024", "order_id=101", "state_info=买错了"}));
}

TEST_F(CancelReasonTest, ASuccessfulCancelReturnsToTheOpener) {
    app.store().reply("member_order/order_cancel", ok(Json::array()));
    launch();
    openCancel();
    ASSERT_TRUE(app.tap("提交"));
    EXPECT_TRUE(hinted("取消成功"));
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

TEST_F(CancelReasonTest, FailuresAndGuestsLeaveTheScreenAsItWas) {
    launch();
    openCancel();
    // Only the first submission meets the fault; the second tap is made as a guest.
    app.store().fault("member_order/order_cancel", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.tap("提交"));
    EXPECT_TRUE(hinted("网络状况较差，加载失败，建议刷新试试"));
    EXPECT_EQ(app.topScreen(), "CancelReasonViewController");
    // Userid 0 counts as no one logged in. The alert comes without any request, so the count stays
    // at 1.
    Session::setUserid("0");
    ASSERT_TRUE(app.tap("提交"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(app.store().requestCount("member_order/order_cancel"), 1u);
}

TEST_F(CancelReasonTest, TheReturnKeyClosesTheKeyboardWithoutALineBreak) {
    launch();
    auto screen = openCancel();
    ASSERT_TRUE(app.command("set 其它原因... 太贵了").rfind("ok:", 0) == 0);
    ASSERT_TRUE(app.keys("\n"));
    EXPECT_EQ(screen->textView->text(), "太贵了");
    EXPECT_FALSE(screen->textView->isFirstResponder());
}

TEST_F(CancelReasonTest, TypingPastTheBottomKeepsTheInsertionPointInView) {
    launch();
    auto screen = openCancel();
    ASSERT_TRUE(app.command("set 其它原因... 一").rfind("ok:", 0) == 0);
    EXPECT_EQ(screen->textView->contentOffset().y, 0);
    std::string lines;
    // Six copies of a long line overflow the box, so the view must scroll to keep the cursor
    // visible.
    for (int i = 0; i < 6; ++i) lines += "宝宝不需要了，家里已经买了同款的奶瓶";
    ASSERT_TRUE(app.keys(lines));
    EXPECT_GT(screen->textView->contentOffset().y, 0);
}

TEST_F(CancelReasonTest, AChosenReasonMarksEveryRowOfItsCode) {
    launch();
    auto screen = openCancel();
    // Two reasons share code 1, so choosing one of them marks both.
    for (const char* code : {"1", "2", "1"}) {
        auto reason = CancelReasonModel::create();
        reason->dataCode = code;
        reason->dataName = std::string("理由") + code;
        reason->isSelect = "0";
        screen->dataArray.push_back(reason);
    }
    screen->tableView->reloadData();
    // Section 0, row 2 is the second reason with code 1.
    ASSERT_TRUE(app.selectRow(0, 2));
    std::vector<std::string> marks;
    screen->tableView->layoutIfNeeded();
    for (long r = 0; r < 3; ++r) {
        auto cell = std::dynamic_pointer_cast<CancelReasonCell>(screen->tableView->cellForRowAtIndexPath({0, r}));
        marks.push_back(cell ? cell->selectImageView->image().name() : "?");
    }
    // cart_y marks the selected rows and uncheck_icon marks the rest.
    EXPECT_EQ(marks, (std::vector<std::string>{"cart_y", "uncheck_icon", "cart_y"}));
}

}  // namespace
