#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "cart/KNShopCarSettleController.h"
#include "cart/ModifyShippingAddressViewController.h"
#include "foundation/AddressVo.h"
#include "member/ComplaintsViewController.h"
#include "member/CouponsListViewController.h"
#include "orders/FXMyOrderModel.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "platform/ui/NavigationController.h"
#include "product/ProductModel.h"
#include "support/AppHarness.h"

// A member taps a submitting button again while the store still holds the
// reply of the first tap: the client sends the operation once.
namespace {

using Json = nlohmann::ordered_json;

Json ok(Json listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}}; }

Json cashOnDelivery() {
    return {{"payment_id", "3"},
            {"payment_name", "货到付款"},
            {"payment_desc", "送货上门后付款"},
            {"payment_img", "http://127.0.0.1:1/pay.png"},
            {"is_default", "1"}};
}

struct Case {
    const char* name;
    const char* operation;
    // Brings the screen up, ready to send, on the member's home tab.
    std::function<void(support::AppHarness&, platform::NavigationController&)> open;
    // The driver command of one submitting tap.
    const char* tap;
};

void push(support::AppHarness& app, platform::NavigationController& nav,
          const std::shared_ptr<platform::ViewController>& screen) {
    // As the shop's pushed screens are: the tab bar hidden while they show.
    screen->setHidesBottomBarWhenPushed(true);
    nav.pushViewController(screen, false);
    ASSERT_TRUE(app.settle());
}

const Case kCases[] = {
    {"Settlement", "member_buy/buy_step2",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         const Json step1 = {{"goods_nums", "1"},
                             {"actual_price", "20"},
                             {"address_info", {{"address_id", "21"}, {"true_name", "小禾妈妈"}, {"address", "文三路 90 号"}}},
                             {"allow_offpay", "1"},
                             {"payment_list", Json::array({cashOnDelivery()})}};
         push(app, nav, KNShopCarSettleController::create(step1, "11"));
     },
     "tap 提交订单"},
    {"Cashier", "member_order/checkstand_save",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("member_order/checkstand", ok(Json::array({cashOnDelivery()})));
         push(app, nav, KNCashierController::create({{"pay_sn", "P1"}, {"payAmount", "99.90"}}, 1));
     },
     "tap \"支  付\""},
    {"CouponExchange", "member_index/voucherexchange_save",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         app.store().reply("member_index/pointvoucher_list",
                           ok(Json::array({{{"voucher_t_id", "7"},
                                            {"voucher_t_price", "10"},
                                            {"voucher_t_title", "满99减10"},
                                            {"voucher_t_end_date", "1893456000"},
                                            {"voucher_member_state", "0"}}})));
         push(app, nav, CouponsListViewController::create(1));
     },
     "row 0 0"},
    {"Complaint", "member_feedback/feedback_add",
     [](support::AppHarness& app, platform::NavigationController& nav) {
         push(app, nav, ComplaintsViewController::create());
         ASSERT_TRUE(app.keys("尺码发错了"));
     },
     "tap 提交"},
    {"Evaluation", "member_order/evaluate_add",
     [](support::AppHarness& app, platform::NavigationController& nav) {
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

class DoubleSubmitTest : public ::testing::TestWithParam<Case> {
  protected:
    DoubleSubmitTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("index/app_version", ok({{"upgrade", 0}}));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }
    ~DoubleSubmitTest() override { platform::resetKits(); }

    support::AppHarness app;
};

TEST_P(DoubleSubmitTest, ASecondTapWhileTheReplyIsOnItsWaySendsNothing) {
    const Case& c = GetParam();
    ASSERT_TRUE(app.launch());
    auto nav = app.topViewController()->navigationController();
    ASSERT_TRUE(nav);
    c.open(app, *nav);
    ASSERT_FALSE(HasFatalFailure());
    app.store().reply(c.operation, ok(Json::array()));
    app.store().fault(c.operation, support::Fault::hold());
    const std::string first = app.command(std::string("nowait ") + c.tap);
    EXPECT_EQ(first.rfind("ok:", 0), 0u) << first << app.dumpText();
    ASSERT_TRUE(app.store().awaitRequests(c.operation, 1));
    EXPECT_EQ(app.hud(), "加载中...");
    // The second tap: refused or ignored, but never a second request.
    app.command(std::string("nowait ") + c.tap);
    app.store().release(c.operation);
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(app.store().requestCount(c.operation), 1u);
}

INSTANTIATE_TEST_SUITE_P(Operations, DoubleSubmitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
