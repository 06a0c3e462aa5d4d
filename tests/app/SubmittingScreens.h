#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "cart/KNShopCarSettleController.h"
#include "member/CouponsListViewController.h"
#include "payment/KNCashierController.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"

// The screens whose button makes a promise to the store (an order, a
// payment, a coupon exchanged), brought up ready to send on the member's
// home tab, with the store's replies they load with.
namespace submitting {

using Json = nlohmann::ordered_json;

inline Json ok(Json listData) {
    return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}};
}

inline Json cashOnDelivery() {
    return {{"payment_id", "3"},
            {"payment_name", "货到付款"},
            {"payment_desc", "送货上门后付款"},
            {"payment_img", "http://127.0.0.1:1/pay.png"},
            {"is_default", "1"}};
}

// The member 1024 of store 1 on the tab bar, signed in again at launch;
// every request without a reply of its own is answered with an empty list.
template <class Param>
class MemberTest : public ::testing::TestWithParam<Param> {
  protected:
    MemberTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login",
                          ok({{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("index/app_version", ok({{"upgrade", 0}}));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }
    ~MemberTest() override { platform::resetKits(); }

    support::AppHarness app;
};

inline void push(support::AppHarness& app, platform::NavigationController& nav,
                 const std::shared_ptr<platform::ViewController>& screen) {
    // As the shop's pushed screens are: the tab bar hidden while they show.
    screen->setHidesBottomBarWhenPushed(true);
    nav.pushViewController(screen, false);
    ASSERT_TRUE(app.settle());
}

// 提交订单, paying on delivery.
inline void openSettlement(support::AppHarness& app, platform::NavigationController& nav) {
    const Json step1 = {
        {"goods_nums", "1"},
        {"actual_price", "20"},
        {"address_info",
         {{"address_id", "21"}, {"true_name", "小禾妈妈"}, {"address", "文三路 90 号"}}},
        {"allow_offpay", "1"},
        {"payment_list", Json::array({cashOnDelivery()})}};
    push(app, nav, KNShopCarSettleController::create(step1, "11"));
}

// The cashier's 支付, paying on delivery.
inline void openCashier(support::AppHarness& app, platform::NavigationController& nav) {
    app.store().reply("member_order/checkstand", ok(Json::array({cashOnDelivery()})));
    push(app, nav, KNCashierController::create({{"pay_sn", "P1"}, {"payAmount", "99.90"}}, 1));
}

// The coupons for points: the first row's 兑换.
inline void openCouponExchange(support::AppHarness& app, platform::NavigationController& nav) {
    app.store().reply("member_index/pointvoucher_list",
                      ok(Json::array({{{"voucher_t_id", "7"},
                                       {"voucher_t_price", "10"},
                                       {"voucher_t_title", "满99减10"},
                                       {"voucher_t_end_date", "1893456000"},
                                       {"voucher_member_state", "0"}}})));
    push(app, nav, CouponsListViewController::create(1));
}

}  // namespace submitting
