/*
 * Checks, for six screens that send an operation to the store, that a second tap made while the
 * first tap's reply is held back sends nothing more. Each case names its operation key, a function
 * that pushes the screen ready to send, and the driver command of one tap. The test scripts a
 * reply, puts the store on hold for that key, taps twice without waiting, releases the reply, and
 * counts the requests the store received.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SubmittingScreens.h"
#include "cart/ModifyShippingAddressViewController.h"
#include "foundation/AddressVo.h"
#include "member/ComplaintsViewController.h"
#include "orders/FXMyOrderModel.h"
#include "orders/KHEvaluateViewController.h"
#include "platform/ui/NavigationController.h"
#include "product/ProductModel.h"
#include "support/AppHarness.h"

// A member taps a submitting button again while the store still holds the
// reply of the first tap: the client sends the operation once.
namespace {

using Json = nlohmann::ordered_json;
using submitting::ok;
using submitting::push;

// One screen under test; its name labels the instance.
struct Case {
    const char* name;
    const char* operation;
    // Brings the screen up, ready to send, on the member's home tab.
    std::function<void(support::AppHarness&, platform::NavigationController&)> open;
    // The driver command of one submitting tap.
    const char* tap;
};

// Settlement, Cashier and CouponExchange reuse the shared helpers; the last three build their
// screens inline with just enough input for the submit button to send.
const Case kCases[] = {
    {"Settlement", "member_buy/buy_step2", submitting::openSettlement, "tap 提交订单"},
    {"Cashier", "member_order/checkstand_save", submitting::openCashier, "tap \"支  付\""},
    {"CouponExchange", "member_index/voucherexchange_save", submitting::openCouponExchange,
     "row 0 0"},
    {"Complaint", "member_feedback/feedback_add",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         push(app, nav, ComplaintsViewController::create());
         // The complaint needs text before 提交 sends anything.
         ASSERT_TRUE(app.keys("尺码发错了"));
     },
     "tap 提交"},
    {"Evaluation", "member_order/evaluate_add",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         // The evaluation screen is built from an order carrying one goods item, so there is
         // something to evaluate.
         auto order = FXMyOrderModel::create();
         order->orderId = "5001";
         auto goods = ProductModel::create();
         goods->productID = "101";
         order->listData.push_back(goods);
         push(app, nav, KHEvaluateViewController::create(order));
     },
     "tap 发表评价"},
    {"AddressForm", "member_address/address_edit",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         // Every field of the address is filled, so the form's own checks don't stop the send
         // before it reaches the store.
         auto address = std::make_shared<AddressVo>();
         address->communityId = "21";
         address->isFocus = "1";
         address->area_info = "浙江 杭州 西湖";
         address->shippingAddress = "文三路 90 号";
         address->nickName = "小禾妈妈";
         address->phoneNumber = "13800138000";
         address->prov_id = "33";
         address->city_id = "3301";
         address->area_id = "330106";
         push(app, nav, ModifyShippingAddressViewController::create(address, 1));
     },
     "tap 确认修改地址"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

using DoubleSubmitTest = submitting::MemberTest<Case>;

TEST_P(DoubleSubmitTest, ASecondTapWhileTheReplyIsOnItsWaySendsNothing) {
    const Case& c = GetParam();
    ASSERT_TRUE(app.launch());
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    c.open(app, *nav);
    ASSERT_FALSE(HasFatalFailure());
    // The reply is scripted first and then held: the store receives the request but answers only
    // at release.
    app.store().reply(c.operation, ok(Json::array()));
    app.store().fault(c.operation, support::Fault::hold());
    // The nowait prefix lets the command return while the request is still held.
    const std::string first = app.command(std::string("nowait ") + c.tap);
    EXPECT_EQ(first.rfind("ok:", 0), 0u) << first << app.dumpText();
    // Waits until the store actually has the first request, so the second tap surely falls while
    // it is in flight.
    ASSERT_TRUE(app.store().awaitRequests(c.operation, 1));
    // The loading HUD confirms that the screen is still waiting on the first reply.
    EXPECT_EQ(app.hud(), "加载中...");
    // The second tap: refused or ignored, but never a second request.
    app.command(std::string("nowait ") + c.tap);
    // After the release, settle lets any request the second tap might have queued reach the store,
    // so the count of one below means something.
    app.store().release(c.operation);
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(app.store().requestCount(c.operation), 1u);
}

INSTANTIATE_TEST_SUITE_P(Operations, DoubleSubmitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
