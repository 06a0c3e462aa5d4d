/*
 * Tests the order list screen, opened on a chosen tab through the OrdersTest fixture. It covers
 * which state and page each request asks for, how pages append or step back, and how each order
 * state labels its row and buttons. The row buttons lead to the cashier, cancel and evaluation
 * screens. Confirm, buy-again and guest handling are covered too, along with replies that must
 * show no rows. Stubs are set before launch(); replySequence answers successive requests in order,
 * and fault(..., 1) fails only the next request.
 */
#include "OrdersFixture.h"

#include "orders/CancelReasonViewController.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"

namespace {

using Json = nlohmann::ordered_json;

class OrderListTest : public OrdersTest {
protected:
    // Returns the cell of row 0 in the given section, since each order is its own section. It
    // scrolls and lays the row out first so the cell exists, and gives null when the cell is not
    // an FXMyOrderCell.
    std::shared_ptr<FXMyOrderCell> row(const std::shared_ptr<FXMyorderController>& list, long section) {
        list->tableView->scrollToRowAtIndexPath(platform::IndexPath::forRow(0, section),
                                                platform::TableViewScrollPosition::None);
        list->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<FXMyOrderCell>(
            list->tableView->cellForRowAtIndexPath(platform::IndexPath::forRow(0, section)));
    }
    // Reads state_type from the index-th order_list request. It gives "missing" when the field was
    // not sent and "none" when there is no such request, so neither is confused with the "" that
    // the 全部 tab sends.
    std::string stateType(std::size_t index) {
        const auto requests = app.store().requestsFor("member_order/order_list");
        return index < requests.size() ? requests[index].field("state_type").value_or("missing") : "none";
    }
    // Reads curpage from the index-th order_list request, with the same "missing" and "none"
    // readings.
    std::string page(std::size_t index) {
        const auto requests = app.store().requestsFor("member_order/order_list");
        return index < requests.size() ? requests[index].field("curpage").value_or("missing") : "none";
    }
    // The empty-list notice is a label set as the table's header view.
    static bool showsNotice(const std::shared_ptr<FXMyorderController>& list) {
        auto label = std::dynamic_pointer_cast<platform::Label>(list->tableView->tableHeaderView());
        return label && label->text() == "您还没有此类订单";
    }
};

TEST_F(OrderListTest, OpensOnTheChosenTabAndEveryTabAsksForItsState) {
    app.store().reply("member_order/order_list", ok(Json::array({listOrder("1", "3")})));
    launch();
    // Opening on index 3 marks that tab orange, leaves the others black and aligns the underline's
    // right edge with the tab's.
    auto list = openList(3);
    EXPECT_EQ(list->navigationItem().title(), "我的订单");
    EXPECT_EQ(sent("member_order/order_list"),
              (std::vector<std::string>{"store_id=1", "userid=1024", "curpage=1", "state_type=3"}));
    EXPECT_EQ(list->tabButtons[3]->titleColor(platform::ControlState::Normal), platform::Color::rgb(255, 75, 0));
    EXPECT_EQ(list->tabButtons[0]->titleColor(platform::ControlState::Normal), platform::Color::black());
    EXPECT_EQ(list->BtnlineView->frame().maxX(), list->tabButtons[3]->frame().maxX());
    EXPECT_TRUE(list->tabBarController()->tabBar()->isHidden());

    const char* tabs[] = {"全部", "待付款", "待发货", "待收货", "待评价"};
    const char* states[] = {"", "1", "2", "3", "4"};
    // The count taken before each tap makes stateType(before) read exactly the request that the
    // tap sent.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto before = app.store().requestCount("member_order/order_list");
        // The 0 picks the first view titled with the tab's name.
        ASSERT_TRUE(app.tap(tabs[i], 0));
        EXPECT_EQ(stateType(before), states[i]) << tabs[i];
        // Switching tabs always restarts at page 1.
        EXPECT_EQ(page(before), "1");
        EXPECT_EQ(list->select, long(i));
        EXPECT_EQ(list->BtnlineView->frame().maxX(), list->tabButtons[i]->frame().maxX());
    }
}

TEST_F(OrderListTest, PagesAppendAndAFailedPageStepsBackWhileAnEmptyRefreshClearsTheRows) {
    // The replies answer, in turn: the first page, page 2, an empty page 3, a refused page 4 and
    // the refresh.
    app.store().replySequence("member_order/order_list",
                              {ok(Json::array({listOrder("1", "1"), listOrder("2", "2")})),  // first page
                               ok(Json::array({listOrder("3", "5")})),                       // page 2
                               ok(Json::array()),                                            // page 3: none
                               refused("01", "服务器繁忙"),                                  // page 4 refused
                               ok(Json::array())});                                          // refresh: none
    launch();
    auto list = openList();
    EXPECT_EQ(list->dataArray.size(), 2u);
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(page(1), "2");
    EXPECT_EQ(list->dataArray.size(), 3u);
    // The empty page adds no rows and no notice, and keeps the page count at 3.
    ASSERT_TRUE(app.pullUp());  // an empty next page keeps the rows and the page
    EXPECT_EQ(page(2), "3");
    EXPECT_EQ(list->dataArray.size(), 3u);
    EXPECT_FALSE(showsNotice(list));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(page(3), "4");
    EXPECT_EQ(app.alert()->message, "服务器繁忙");
    app.tapAlertButton(0);
    // The refused page 4 sets the page count back to 3, so the next pull retries page 4.
    EXPECT_EQ(list->pager.page, "3");  // stepped back
    EXPECT_EQ(list->dataArray.size(), 3u);
    // Pulling down refreshes from page 1. An empty refresh clears the rows, shows the notice and
    // leaves zero sections.
    ASSERT_TRUE(app.pullDown());
    EXPECT_TRUE(list->dataArray.empty());
    EXPECT_TRUE(showsNotice(list));
    EXPECT_EQ(list->tableView->numberOfSections(), 0);
}

TEST_F(OrderListTest, ANetworkFailureOrEndedSessionKeepsTheRows) {
    app.store().reply("member_order/order_list", ok(Json::array({listOrder("1", "1")})));
    launch();
    auto list = openList();
    // Only the next request fails. The pager stays at page 1, so the failed page 2 is not counted.
    app.store().fault("member_order/order_list", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.pullUp());
    EXPECT_TRUE(hinted("网络状况较差，加载失败，建议刷新试试"));
    EXPECT_EQ(list->pager.page, "1");
    app.store().reply("member_order/order_list", refused("03", "登录已过期"));
    ASSERT_TRUE(app.pullDown());
    // A "03" refusal of the list shows the login prompt and keeps the rows it already had.
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");  // the login prompt, no server message
    EXPECT_EQ(list->dataArray.size(), 1u);
}

TEST_F(OrderListTest, EachStateShowsItsTextAndButtons) {
    const struct {
        Json state;
        const char *text, *right, *left;
    } cases[] = {
        {"0", "取消", "再次购买", "-"},   {"1", "待付款", "去付款", "取消订单"}, {"2", "待发货", "取消订单", "-"},
        {3, "已发货", "确认收货", "-"},   {"4", "等待评价", "去评价", "再次购买"}, {"5", "订单完成", "再次购买", "-"},
        {"6", "等待审核", "-", "-"},      {"9", "", "-", "-"},                   {nullptr, "取消", "再次购买", "-"},
    };
    Json orders = Json::array();
    // Order i goes in section i, which gives the order number "SN<i>" checked below.
    for (std::size_t i = 0; i < std::size(cases); ++i) orders.push_back(listOrder(std::to_string(i), cases[i].state));
    app.store().reply("member_order/order_list", ok(orders));
    launch();
    auto list = openList();
    ASSERT_EQ(list->dataArray.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto cell = row(list, long(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->orderState->text(), cases[i].text) << i;
        EXPECT_EQ(titles({cell->orderButton, cell->orderDelButton}),
                  (std::vector<std::string>{cases[i].right, cases[i].left}))
            << i;
        EXPECT_EQ(cell->orderNum->text(), "订单号:SN" + std::to_string(i));
        EXPECT_EQ(cell->goodsTotal->text(), "合计:￥89.50");
    }
}

TEST_F(OrderListTest, TheRowButtonsOpenTheCashierTheCancelAndTheEvaluationScreens) {
    app.store().reply("member_order/order_list",
                      ok(Json::array({listOrder("1", "1"), listOrder("2", "2"), listOrder("4", "4")})));
    launch();
    auto list = openList();
    auto nav = list->navigationController();
    // The right button of the state "1" order opens the cashier with its pay number, amount and
    // where 1.
    list->orderButtonDidClick({0, 0});
    app.settle();
    auto cashier = app.top<KNCashierController>();
    ASSERT_TRUE(cashier);
    EXPECT_EQ(cashier->pay_sn, "P1");
    EXPECT_EQ(cashier->payAmount, "89.50");
    EXPECT_EQ(cashier->where, 1);
    // Returns to the list before the next tap, so topScreen reads the screen that tap opened.
    nav->popToViewController(list, false);
    app.settle();

    const struct {
        long section;
        bool right;
        const char* screen;
    } taps[] = {{0, false, "CancelReasonViewController"}, {1, true, "CancelReasonViewController"},
                {2, true, "KHEvaluateViewController"}};
    for (const auto& t : taps) {
        if (t.right) list->orderButtonDidClick({t.section, 0});
        else list->orderDelButtonDidClick({t.section, 0});
        app.settle();
        EXPECT_EQ(app.topScreen(), t.screen) << t.section;
        nav->popToViewController(list, false);
        app.settle();
    }
    // The cancel screen holds the very record of the row.
    list->orderDelButtonDidClick({0, 0});
    app.settle();
    // Compared by pointer: the cancel screen holds the row's own record, not a copy.
    EXPECT_EQ(app.top<CancelReasonViewController>()->model, list->dataArray[0]);
}

TEST_F(OrderListTest, ConfirmingReceiptReloadsTheFirstPageAndARefusalShowsTheServersMessage) {
    app.store().reply("member_order/order_list", ok(Json::array({listOrder("7", "3")})));
    app.store().replySequence("member_order/order_receive", {ok(Json::array()), refused("03", "登录已过期")});
    launch();
    auto list = openList(3);
    // Moves to page 2 first, so the reload after confirming must go back to page 1.
    ASSERT_TRUE(app.pullUp());  // page 2
    ASSERT_TRUE(app.tap("确认收货"));
    EXPECT_EQ(sent("member_order/order_receive"), (std::vector<std::string>{"userid=1024", "store_id=1", "order_id=7"}));
    EXPECT_TRUE(hinted("确认成功"));
    // Request index 2 is the reload after confirming: page 1 of the same state "3" tab.
    EXPECT_EQ(page(2), "1");
    EXPECT_EQ(stateType(2), "3");
    ASSERT_TRUE(app.tap("确认收货"));
    EXPECT_EQ(app.alert()->message, "登录已过期");  // "03" is an ordinary refusal here
}

TEST_F(OrderListTest, BuyingAgainLandsOnTheCartTabAndFailsWithItsOwnHint) {
    app.store().reply("member_order/order_list", ok(Json::array({listOrder("5", "5")})));
    launch();
    auto list = openList();
    // Only the next buy-again fails. It shows "暂无" and not the network hint that the list's own
    // failures use.
    app.store().fault("member_order/order_to_cart", support::Fault::httpStatus(500), 1);
    ASSERT_TRUE(app.tap("再次购买"));
    EXPECT_TRUE(hinted("暂无"));
    EXPECT_FALSE(hinted("网络状况较差，加载失败，建议刷新试试"));
    app.store().reply("member_order/order_to_cart", refused("03", "登录已过期"));
    ASSERT_TRUE(app.tap("再次购买"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    app.store().reply("member_order/order_to_cart", ok(Json::array()));
    ASSERT_TRUE(app.tap("再次购买"));
    // Index 2 reads the third, successful request.
    EXPECT_EQ(sent("member_order/order_to_cart", 2), (std::vector<std::string>{"userid=1024", "store_id=1", "order_id=5"}));
    EXPECT_TRUE(hinted("添加购物车成功"));
    EXPECT_EQ(tabBar()->selectedIndex(), 2);
    EXPECT_EQ(memberNav()->viewControllers().size(), 1u);
    // Landing on the cart tab shows the tab bar again, after the list had hidden it.
    EXPECT_FALSE(tabBar()->tabBar()->isHidden());
}

TEST_F(OrderListTest, AGuestGetsTheLoginPromptAndNothingIsSent) {
    launch();
    // The userid "0" counts as a guest, so opening the list sends nothing, asks to log in and
    // shows no rows.
    Session::setUserid("0");
    auto list = openList();
    EXPECT_EQ(app.store().requestCount("member_order/order_list"), 0u);
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_TRUE(list->dataArray.empty());
}

TEST_F(OrderListTest, ARowTapOpensTheOrderAndReturningReloadsTheTab) {
    app.store().reply("member_order/order_list", ok(Json::array({listOrder("6", "6")})));
    app.store().reply("member_order/show_order", ok(detailOrder("6")));
    launch();
    auto list = openList(2);
    ASSERT_TRUE(app.selectRow(0, 0));
    auto detail = app.top<FXMyOrderDetailController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderId, "6");
    // A row opened from the list passes where 1 to the detail.
    EXPECT_EQ(detail->where, 1);
    ASSERT_TRUE(app.back());
    // Coming back sends a second list request for the same state "2" tab.
    EXPECT_EQ(app.store().requestCount("member_order/order_list"), 2u);
    EXPECT_EQ(stateType(1), "2");
}

TEST_F(OrderListTest, BadListRepliesShowNoRows) {
    // A null payload, an object, a string, and an array of non-objects all give no rows and the
    // notice.
    const Json replies[] = {nullptr, Json::object(), "text", Json::array({1, "x", nullptr})};
    app.store().reply("member_order/order_list", ok(Json::array()));
    launch();
    auto list = openList();
    for (const auto& listData : replies) {
        app.store().reply("member_order/order_list", ok(listData));
        ASSERT_TRUE(app.pullDown());
        EXPECT_TRUE(list->dataArray.empty()) << listData.dump();
        EXPECT_TRUE(showsNotice(list));
    }
}

TEST_F(OrderListTest, ATabWithFewerOrdersShowsThemAfterTheLongListWasScrolled) {
    Json all = Json::array();
    // Six orders, enough to scroll the 全部 tab past its first rows.
    for (int i = 1; i <= 6; ++i) all.push_back(listOrder(std::to_string(i), "5"));
    app.store().replySequence("member_order/order_list",
                              {ok(all), ok(Json::array({listOrder("7", "4")})), ok(all)});
    launch();
    auto list = openList();
    // A 2000-point upward swipe reaches the last orders, scrolling SN1 out of view.
    ASSERT_TRUE(app.swipe(187, 400, 0, 2000));  // to the last orders of 全部
    ASSERT_TRUE(app.isShowing("订单号:SN6"));
    ASSERT_FALSE(app.isShowing("订单号:SN1"));

    ASSERT_TRUE(app.tap("待评价"));
    EXPECT_TRUE(app.isShowing("订单号:SN7"));
    // The shorter 待评价 list starts at offset 0, so its single order shows even though the long list
    // had been scrolled.
    EXPECT_EQ(list->tableView->contentOffset().y, 0);
    ASSERT_TRUE(app.tap("全部"));
    // Back on 全部, the list starts from the top again, and swiping again reaches the end.
    EXPECT_TRUE(app.isShowing("订单号:SN1"));
    EXPECT_TRUE(app.swipe(187, 400, 0, 2000));
    EXPECT_TRUE(app.isShowing("订单号:SN6"));
}

}  // namespace
