/*
 * Tests the order detail screen, opened through the OrdersTest fixture's launch, openDetail and
 * detailOrder, with stubbed replies and request records read back through sent and hinted. It
 * covers how the order, its amounts and its time render, how goods rows fold, how tall the footer
 * is and which action buttons each state shows. It also covers the pay countdown: how it ticks and
 * expires, how it stops off screen and when it keeps the controller alive. The rest covers
 * confirm, delete, buy-again and link actions, and replies that must change nothing. Several tests
 * reuse one launched app and call app.back() after each case to return to where the case began.
 */
#include "OrdersFixture.h"

#include "app/AgreementViewController.h"
#include "app/HomeWebViewController.h"
#include "foundation/AppSettings.h"
#include "foundation/NSString_HFExtension.h"
#include "orders/CancelReasonViewController.h"
#include "orders/FXMyOrderDetailCell.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"

namespace {

using Json = nlohmann::ordered_json;

// Adds readers for the detail controller's action bar, its goods rows and its countdown text.
class OrderDetailTest : public OrdersTest {
protected:
    // The bar's visible buttons, left to right, by title.
    std::vector<std::string> bar(const std::shared_ptr<FXMyOrderDetailController>& detail) {
        std::vector<std::string> out;
        // With no bottom view the bar reads empty, the same as a bar whose buttons are all hidden.
        if (!detail->bottomView) return out;
        for (const auto& view : detail->bottomView->subviews())
            if (auto button = std::dynamic_pointer_cast<platform::Button>(view); button && !button->isHidden())
                out.push_back(button->currentTitle());
        return out;
    }
    // Lists each row of section 0: "goods" when its more button is hidden, otherwise the button's
    // text (the fold row), and "?" when the cell is not an FXMyOrderDetailCell.
    std::vector<std::string> rows(const std::shared_ptr<FXMyOrderDetailController>& detail) {
        std::vector<std::string> out;
        auto& table = *detail->tableView;
        table.layoutIfNeeded();
        for (long r = 0; r < table.numberOfRowsInSection(0); ++r) {
            // Scrolls each row into view and lays it out so the row has a cell to read.
            table.scrollToRowAtIndexPath({0, r}, platform::TableViewScrollPosition::None);
            table.layoutIfNeeded();
            auto cell = std::dynamic_pointer_cast<FXMyOrderDetailCell>(table.cellForRowAtIndexPath({0, r}));
            out.push_back(!cell ? "?" : cell->moreButton->isHidden() ? "goods" : cell->moreButton->text());
        }
        return out;
    }
    std::string countdown(const std::shared_ptr<FXMyOrderDetailController>& detail) {
        // Returns empty text when the screen has no countdown label, so a missing label and an
        // empty one look the same.
        return detail->timelabelF ? detail->timelabelF->text() : "";
    }
};

TEST_F(OrderDetailTest, ShowsTheOrderAndAsksForItOnEveryAppearance) {
    // detailOrder("3", 1) is a shipped order with one goods line, id 103. The amount is set as a
    // JSON number so that it goes through numeric reading.
    Json order = detailOrder("3", 1);
    order["order_price"] = 1234567.89;
    launch();
    auto detail = openDetail(order);
    // The request fields come in the order sent: user, store, then the order id.
    EXPECT_EQ(sent("member_order/show_order"), (std::vector<std::string>{"userid=1024", "store_id=1", "order_id=103"}));
    EXPECT_EQ(detail->navigationItem().title(), "订单详情");
    // "￥1234577.89" is the amount plus the 10.00 discount shown as "- ￥10.00"; the goods line is
    // 59.90 × 2 = 119.80.
    for (const char* text : {"订单号：8000000103", "已发货", "小禾妈妈", "13800138000", "禾岚宝贝", "微信支付",
                             "快递配送", "￥1234577.89", "- ￥10.00", "￥1234567.89", "实付金额", "婴儿纯棉连体衣 66码",
                             "￥59.90", "x2", "小计：￥119.80"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The receiver's name beside the person icon, the phone on the same line after it.
    const auto name = app.ui().find("小禾妈妈"), phone = app.ui().find("13800138000");
    ASSERT_TRUE(name && phone);
    // The name starts at x 40, just past the person icon.
    EXPECT_EQ(name->view->frame().x(), 40);
    EXPECT_EQ(phone->view->frame().y(), name->view->frame().y());
    EXPECT_GT(phone->view->frame().x(), name->view->frame().maxX());
    // The order list hid the tab bar, and the detail keeps it hidden.
    EXPECT_TRUE(detail->tabBarController()->tabBar()->isHidden());  // as the list left it
    EXPECT_EQ(detail->orderDetailModel->orderId, "103");

    auto nav = detail->navigationController();
    // Covers the screen with another one and returns, to prove that each reappearance sends a
    // second show_order request.
    nav->pushViewController(KHEvaluateViewController::create(detail->orderDetailModel), false);
    app.settle();
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.store().requestCount("member_order/show_order"), 2u);
}

TEST_F(OrderDetailTest, AmountsShowExactlyAndWhatIsNoNumberAsZeroUpToTheCashier) {
    // Each case puts the same value in the order amount, the goods price and the subtotal, and
    // expects the two texts it renders to.
    const struct {
        Json price;  // the order's amount, its goods' price and subtotal
        const char* goods;  // with the discount of 10 added
        const char* paid;
    } cases[] = {
        {"1234567.89", "￥1234577.89", "1234567.89"},
        {16777217, "￥16777227.00", "16777217.00"},
        {"99999999.99", "￥100000009.99", "99999999.99"},
        {"1e400", "￥10.00", "0.00"},
        {"abc", "￥10.00", "0.00"},
    };
    launch();
    for (const auto& c : cases) {
        Json order = detailOrder("1");
        // Gives an hour left to pay, so the pay button stays enabled for the tap below.
        order["order_end_time"] = "3600";
        order["order_price"] = c.price;
        order["goods_list"][0]["goods_pay_price"] = c.price;
        order["goods_list"][0]["goods_sum"] = c.price;
        auto detail = openDetail(order);
        const std::string paid = c.paid;
        for (const std::string& text : {std::string(c.goods), "￥" + paid, "小计：￥" + paid})
            EXPECT_TRUE(app.isShowing(text)) << c.price << " " << text;
        ASSERT_TRUE(app.tap("去付款"));
        // The cashier shows the same two-decimal amount followed by "元", so the zero reading
        // carries through to payment.
        EXPECT_TRUE(app.isShowing(paid + "元")) << c.price;
        // Two steps back, first out of the cashier and then out of the detail, before the next
        // case opens its own.
        app.back();
        app.back();
    }
}

TEST_F(OrderDetailTest, TheOrderTimeIsReadAsWholeSecondsInTheDeviceZone) {
    const struct {
        Json addTime;
        double seconds;
    } cases[] = {{nullptr, 0}, {"4102444801", 4102444801.0}, {"1765500000", 1765500000.0}};
    launch();
    for (const auto& c : cases) {
        Json order = detailOrder("5");
        if (c.addTime.is_null()) order.erase("add_time");
        else order["add_time"] = c.addTime;
        auto detail = openDetail(order);
        // The expected text is built with the same date helper and pattern the screen is expected
        // to use, so only the seconds read from the reply are under test.
        const std::string expected = "下单时间：" + NSString_HFExtension::stringWithDate(c.seconds, "yyyy-MM-dd hh:mm:ss");
        EXPECT_TRUE(app.isShowing(expected)) << expected;
        app.back();
    }
}

TEST_F(OrderDetailTest, LongGoodsListsFoldAfterThreeAndComeBackFolded) {
    launch();
    auto detail = openDetail(detailOrder("2", 3));
    // Three goods lines fit without a fold row.
    EXPECT_EQ(rows(detail), (std::vector<std::string>{"goods", "goods", "goods"}));
    app.back();
    detail = openDetail(detailOrder("2", 4));
    // With four lines the fourth goods row is replaced by a fold row counting the one hidden line.
    EXPECT_EQ(rows(detail), (std::vector<std::string>{"goods", "goods", "goods", "还有1件商品"}));
    // Selecting the fold row at index 3 unfolds. The row after the four goods lines then reads
    // "收起", and selecting it at index 4 folds again.
    ASSERT_TRUE(app.selectRow(0, 3));
    EXPECT_EQ(rows(detail), (std::vector<std::string>{"goods", "goods", "goods", "goods", "收起"}));
    ASSERT_TRUE(app.selectRow(0, 4));
    EXPECT_EQ(rows(detail), (std::vector<std::string>{"goods", "goods", "goods", "还有1件商品"}));
    ASSERT_TRUE(app.selectRow(0, 3));
    // Unfolded again, the screen is covered and shown again; the reload on reappearance must bring
    // the rows back folded.
    detail->navigationController()->pushViewController(KHEvaluateViewController::create(detail->orderDetailModel), false);
    app.settle();
    app.back();
    EXPECT_EQ(rows(detail), (std::vector<std::string>{"goods", "goods", "goods", "还有1件商品"}));
}

TEST_F(OrderDetailTest, TheFooterIsAsTallAsItsNoteAndLogistics) {
    launch();
    auto detail = openDetail(detailOrder("3"));
    auto& table = *detail->tableView;
    // 270 is the footer height with neither a buyer note nor logistics, and neither caption shows.
    EXPECT_EQ(detail->heightForFooterInSection(table, 0), 270);
    EXPECT_FALSE(app.isShowing("买家留言"));
    EXPECT_FALSE(app.isShowing("物流状态"));
    app.back();
    Json order = detailOrder("3");
    order["order_note"] = "工作日白天家里没人，请放小区东门快递柜，谢谢！";
    order["logistics_last_message"] = "快件已到达【上海浦东转运中心】";
    detail = openDetail(order);
    auto footer = detail->viewForFooterInSection(*detail->tableView, 0);
    // The note and logistics blocks make the footer taller than the base height plus 70 and 30.
    EXPECT_GT(footer->frame().height(), 270 + 70 + 30);
    // The height given to the table must match the built footer view, or the table would clip or
    // gap it.
    EXPECT_EQ(detail->heightForFooterInSection(*detail->tableView, 0), footer->frame().height());
    // Its lowest line, the order time, lies inside it.
    double lowest = 0;
    // Adds each block's y to each child's maxY to get the child's bottom in footer coordinates,
    // and takes the lowest.
    for (const auto& block : footer->subviews())
        for (const auto& view : block->subviews()) lowest = std::max(lowest, block->frame().y() + view->frame().maxY());
    EXPECT_LE(lowest, footer->frame().height());
}

TEST_F(OrderDetailTest, EachStateHasItsBar) {
    const struct {
        Json state;
        std::vector<std::string> buttons;
    } cases[] = {
        {"0", {"删除订单"}},
        {"2", {"取消订单", "再次购买"}},
        {"3", {"确认收货", "再次购买"}},
        {"4", {"申请售后", "删除订单", "去评价"}},
        {"5", {"申请售后", "删除订单", "再次购买"}},
        {"6", {}},
        {"8", {}},
    };
    launch();
    for (const auto& c : cases) {
        auto detail = openDetail(detailOrder(c.state));
        EXPECT_EQ(bar(detail), c.buttons) << c.state;
        app.back();
    }
}

TEST_F(OrderDetailTest, TheCountdownTicksExpiresOnceAndLeavesTheScreen) {
    Json order = detailOrder("1");
    // 3661 seconds = 1 h + 1 min + 1 s, rendered as "1小时1分钟1秒"; one second later it reads
    // "1小时1分钟0秒".
    order["order_end_time"] = "3661";
    launch();
    auto detail = openDetail(order);
    EXPECT_EQ(bar(detail), (std::vector<std::string>{"取消订单", "去付款"}));
    EXPECT_EQ(countdown(detail), "1小时1分钟1秒");
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(countdown(detail), "1小时1分钟0秒");

    order["order_end_time"] = "2";
    app.store().reply("member_order/show_order", ok(order));
    // Stubbing a new reply and reloading by hand restarts the count from the new time left, 2
    // seconds, instead of carrying on from 3660.
    detail->getOrderDetailData();  // a new reply restarts from its time left
    app.settle();
    EXPECT_EQ(countdown(detail), "0小时0分钟2秒");
    ASSERT_TRUE(app.advance(2));
    EXPECT_EQ(countdown(detail), "0小时0分钟0秒");
    // Reaching zero raises one alert with a single button.
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "支付时间已过期，请重新下单");
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"确定"}));
    // Five more seconds leave the text at zero, so the timer stopped at expiry.
    ASSERT_TRUE(app.advance(5));
    EXPECT_EQ(countdown(detail), "0小时0分钟0秒");  // stopped
    // Confirming the expiry alert leaves the detail for the member screen.
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

TEST_F(OrderDetailTest, NoTimeLeftShowsExpiredWithPayingOff) {
    // Zero, negative, non-numeric and missing times all count as no time left.
    const Json values[] = {"0", "-5", "abc", nullptr};
    launch();
    for (const auto& value : values) {
        Json order = detailOrder("1");
        if (value.is_null()) order.erase("order_end_time");
        else order["order_end_time"] = value;
        auto detail = openDetail(order);
        EXPECT_EQ(countdown(detail), "已过期") << value.dump();
        // With no time left the pay button is disabled and greyed to 221, 221, 221, while
        // cancelling stays available.
        EXPECT_FALSE(detail->payButton->isUserInteractionEnabled());
        EXPECT_EQ(detail->payButton->backgroundColor(), platform::Color::rgb(221, 221, 221));
        // An already expired order raises no expiry alert, even as time passes.
        ASSERT_TRUE(app.advance(3));
        EXPECT_EQ(countdown(detail), "已过期");
        EXPECT_FALSE(app.alert());
        ASSERT_TRUE(app.tap("取消订单"));
        EXPECT_EQ(app.topScreen(), "CancelReasonViewController");
        // Two steps back, out of the cancel screen and then out of the detail.
        app.back();
        app.back();
    }
    Json order = detailOrder("1");
    order["order_end_time"] = "99999999999";  // clamped to the largest 32-bit count
    auto detail = openDetail(order);
    // Compared through timeText itself, so the check holds whatever layout timeText gives to
    // 2147483647 seconds.
    EXPECT_EQ(countdown(detail), FXMyOrderDetailController::timeText(2147483647));
}

TEST_F(OrderDetailTest, TheCountdownStopsWhileAnotherScreenShowsAndRestartsOnReturn) {
    Json order = detailOrder("1");
    order["order_end_time"] = "3";
    launch();
    auto detail = openDetail(order);
    // Opening the cashier covers the detail while 3 seconds are left.
    ASSERT_TRUE(app.tap("去付款"));
    auto cashier = app.top<KNCashierController>();
    ASSERT_TRUE(cashier);
    EXPECT_EQ(cashier->pay_sn, "P103");
    EXPECT_EQ(cashier->payAmount, "109.80");  // the order amount, not the paid one
    // Ten seconds with the cashier on top pass with no alert, and the text still shows 3 seconds,
    // so the countdown stopped while covered.
    ASSERT_TRUE(app.advance(10));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(countdown(detail), "0小时0分钟3秒");
    // Paid meanwhile: the action bar of the new state, and no expiry.
    app.store().reply("member_order/show_order", ok(detailOrder("2")));
    ASSERT_TRUE(app.back());
    EXPECT_EQ(bar(detail), (std::vector<std::string>{"取消订单", "再次购买"}));
    ASSERT_TRUE(app.advance(10));
    EXPECT_FALSE(app.alert());
}

TEST_F(OrderDetailTest, AReplyAfterTheScreenWasLeftRebuildsItWithoutACountdown) {
    Json order = detailOrder("1");
    order["order_end_time"] = "5";
    // Five seconds left, so a running countdown would expire during the 10-second advance below.
    app.store().reply("member_order/show_order", ok(order));
    launch();
    app.tapTab(kMemberTab);
    // Holds show_order requests unanswered until released.
    app.store().fault("member_order/show_order", support::Fault::hold());
    std::weak_ptr<FXMyOrderDetailController> weak;
    std::shared_ptr<platform::View> screenView;
    {
        auto detail = FXMyOrderDetailController::create("103", 1);
        weak = detail;
        memberNav()->pushViewController(detail, false);
        app.driver().settle(0.5);  // sent and held: the loop stays busy
        ASSERT_TRUE(app.store().awaitRequests("member_order/show_order", 1));
        // The root view is kept to read what the late reply builds after the controller is gone.
        screenView = detail->view();
        memberNav()->popViewControllerAnimated(false);
        app.driver().settle(0.2);
    }
    ASSERT_FALSE(weak.expired());  // the order request keeps it
    // The held reply now arrives after the screen was popped.
    app.store().release("member_order/show_order");
    app.settle();
    // The reply rebuilt the screen; no countdown holds it afterwards.
    EXPECT_TRUE(weak.expired());
    bool barShown = false;
    // Searches two levels below the root view for the countdown label, with 5 seconds rendered
    // once from the reply.
    for (const auto& view : screenView->subviews())
        for (const auto& part : view->subviews())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(part))
                barShown = barShown || label->text() == "0小时0分钟5秒";
    EXPECT_TRUE(barShown);
    // No running timer, so no expiry alert ever comes from the popped screen.
    ASSERT_TRUE(app.advance(10));
    EXPECT_FALSE(app.alert());
}

TEST_F(OrderDetailTest, ConfirmAndDeleteLeaveTheScreenOnlyOnSuccess) {
    launch();
    auto detail = openDetail(detailOrder("3"));
    // The first confirm is refused with code "03" and the second succeeds.
    app.store().replySequence("member_order/order_receive", {refused("03", "登录已过期"), ok(Json::array())});
    ASSERT_TRUE(app.tap("确认收货"));
    // For confirming receipt, a "03" refusal shows the server's own message.
    EXPECT_EQ(app.alert()->message, "登录已过期");
    app.tapAlertButton(0);
    ASSERT_TRUE(app.tap("确认收货"));
    // Index 1 reads the second, accepted confirm request.
    EXPECT_EQ(sent("member_order/order_receive", 1), (std::vector<std::string>{"userid=1024", "store_id=1", "order_id=103"}));
    EXPECT_TRUE(hinted("确认成功"));
    // A successful confirm leaves the detail for the member screen.
    EXPECT_EQ(app.topScreen(), "KNMineController");

    detail = openDetail(detailOrder("0"));
    app.store().reply("member_order/order_delete", refused("03", "登录已过期"));
    ASSERT_TRUE(app.tap("删除订单"));
    // For delete, the same "03" refusal shows the login prompt instead of the server's message.
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    // Only the next delete fails with HTTP 500 and shows the network hint. The stub that follows
    // lets the third delete succeed.
    app.store().fault("member_order/order_delete", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.tap("删除订单"));
    EXPECT_TRUE(hinted("网络状况较差，加载失败，建议刷新试试"));
    app.store().reply("member_order/order_delete", ok(Json::array()));
    ASSERT_TRUE(app.tap("删除订单"));
    EXPECT_TRUE(hinted("删除成功"));
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

TEST_F(OrderDetailTest, BuyingAgainLandsOnTheCart) {
    launch();
    openDetail(detailOrder("5"));
    // The buy-again screen shows its own hint "暂无" on an HTTP failure, not the network hint.
    app.store().fault("member_order/order_to_cart", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.tap("再次购买"));
    EXPECT_TRUE(hinted("暂无"));
    app.store().reply("member_order/order_to_cart", ok(Json::array()));
    ASSERT_TRUE(app.tap("再次购买"));
    EXPECT_TRUE(hinted("添加购物车成功"));
    // Success switches to tab index 2 and leaves the member tab's stack at its root.
    EXPECT_EQ(tabBar()->selectedIndex(), 2);
    EXPECT_EQ(memberNav()->viewControllers().size(), 1u);
}

TEST_F(OrderDetailTest, AfterSalesEvaluationAndLogisticsPagesOpenWithTheirAddresses) {
    launch();
    auto detail = openDetail(detailOrder("4"));
    ASSERT_TRUE(app.tap("申请售后"));
    auto page = app.top<AgreementViewController>();
    ASSERT_TRUE(page);
    // The after-sales page loads from the server base URL with the user id 1024 in the query.
    EXPECT_EQ(page->url, ServerBaseURL() + "api/index.php?act=order&op=orders&member_id=1024");
    EXPECT_EQ(page->navigationItem().title(), "申请售后");
    app.back();
    ASSERT_TRUE(app.tap("去评价"));
    auto evaluation = app.top<KHEvaluateViewController>();
    ASSERT_TRUE(evaluation);
    // The evaluation screen gets the very model object the detail holds, not a copy of its fields.
    EXPECT_EQ(evaluation->orderModel, detail->orderDetailModel);
    app.back();

    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"javascript:alert(1)", false}, {"", false}, {"https://wl.example/8000000103", true}};
    for (const auto& c : cases) {
        // The first pass steps out of the state "4" detail. Each later pass steps out of the
        // previous case's detail.
        app.back();
        Json order = detailOrder("3");
        order["logistics_last_message"] = "快件已到达【上海浦东转运中心】";
        order["logistics_url"] = c.url;
        openDetail(order);
        detail = app.top<FXMyOrderDetailController>();
        ASSERT_TRUE(detail);
        // Calls the logistics action directly instead of tapping, then lets any pushed page
        // settle.
        detail->buttonClick();
        app.settle();
        auto logistics = app.top<HomeWebViewController>();
        EXPECT_EQ(bool(logistics), c.opens) << c.url;
        if (logistics) {
            EXPECT_EQ(logistics->url, c.url);
            EXPECT_EQ(logistics->navigationItem().title(), "物流状态");
            app.back();
        }
    }
}

TEST_F(OrderDetailTest, BadOrderRepliesChangeNothing) {
    launch();
    auto detail = openDetail(detailOrder("3"));
    // A listData with no fields and one that is an array are both ignored. The model keeps state
    // "3" and the bar does not change.
    const Json payloads[] = {Json::object(), Json::array({detailOrder("5")})};
    for (const auto& payload : payloads) {
        app.store().reply("member_order/show_order", ok(payload));
        detail->getOrderDetailData();
        app.settle();
        EXPECT_EQ(detail->orderDetailModel->orderStatus, "3");
        EXPECT_EQ(bar(detail), (std::vector<std::string>{"确认收货", "再次购买"}));
    }
    // A refusal still shows its message, even though the bad data above changed nothing.
    app.store().reply("member_order/show_order", refused("03", "登录已过期"));
    detail->getOrderDetailData();
    app.settle();
    EXPECT_EQ(app.alert()->message, "登录已过期");
}

}  // namespace
