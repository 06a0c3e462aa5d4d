#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CartFixture.h"
#include "cart/KNShopCarMoneyCell.h"
#include "cart/KNShopCarSettleController.h"
#include "foundation/QV_CallMethod.h"
#include "payment/PayCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

// The stored member's cart settled into a settlement of goods worth 100.00:
// points worth 5.00, a coupon on offer, WeChat, Alipay and cash on delivery
// (the server's default), two delivery styles.
class SettlementTest : public CartTest {
protected:
    SettlementTest() { app.store().reply("member_address/address_list", ok(Json::array())); }

    static Json payment(const std::string& id, const std::string& name, const std::string& isDefault) {
        return {{"payment_id", id},
                {"payment_name", name},
                {"payment_desc", name + "说明"},
                {"payment_img", "http://127.0.0.1:1/pay.png"},
                {"is_default", isDefault}};
    }
    static Json step1() {
        return {{"cart_show_ids", "11,12"},
                {"freight_hash", "fh-1"},
                {"vat_hash", "vh-1"},
                {"offpay_hash", "oh-1"},
                {"offpay_hash_batch", "ohb-1"},
                {"coupons", "1"},
                {"goods_nums", "3"},
                {"goods_total", "100"},
                {"preferential_price", "0"},
                {"freight", "6"},
                {"actual_price", "100.00"},
                {"integral", "500"},
                {"integral_money", "5"},
                {"allow_offpay", "1"},
                {"address_info",
                 {{"address_id", "21"},
                  {"true_name", "小禾妈妈"},
                  {"mob_phone", "13800138000"},
                  {"area_info", "浙江省 杭州市 西湖区"},
                  {"address", "文三路 90 号"}}},
                {"store_name", "禾岚宝贝"},
                {"store_free_price", "31.5"},
                {"goods_images", Json::array({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"})},
                {"payment_list", Json::array({payment("1", "微信支付", "0"), payment("2", "支付宝", "0"),
                                              payment("3", "货到付款", "1")})},
                {"distribution_info", Json::array({{{"distribution_id", "1"}, {"distribution_info", "快递配送"}},
                                                   {{"distribution_id", "2"}, {"distribution_info", "门店自提"}}})}};
    }
    // A cash-on-delivery order; an online one adds the provider's fields.
    static Json order() {
        return {{"pay_sn", "P9"}, {"order_total", "99.9"}, {"goods_count", "0"}, {"price_number", "0"}};
    }

    // Opens the cart and settles its lines with `listData` as buy_step1's reply.
    std::shared_ptr<KNShopCarSettleController> settle(const Json& listData = step1()) {
        app.store().reply("member_buy/buy_step1", ok(listData));
        openCart();
        EXPECT_TRUE(app.tap("结算(3)"));
        auto screen = app.top<KNShopCarSettleController>();
        EXPECT_TRUE(screen);
        return screen;
    }
    std::shared_ptr<platform::TabBarController> tabBar() {
        return std::dynamic_pointer_cast<platform::TabBarController>(QV_CallMethod::rootViewController());
    }
    std::shared_ptr<platform::NavigationController> cartStack() {
        return std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->viewControllers()[2]);
    }
    // Payment row `row` (1 = the first method) as the table would show it now.
    std::shared_ptr<PayCell> payRow(KNShopCarSettleController& screen, long row) {
        return std::dynamic_pointer_cast<PayCell>(
            screen.cellForRowAtIndexPath(*screen.tableView, platform::IndexPath::forRow(row, 5)));
    }
    // The amounts: goods, discount, freight as the amounts row shows them, then the bottom bar.
    std::vector<std::string> amounts(KNShopCarSettleController& screen) {
        auto row = std::dynamic_pointer_cast<KNShopCarMoneyCell>(
            screen.cellForRowAtIndexPath(*screen.tableView, platform::IndexPath::forRow(0, 6)));
        return {row->goodsMoneyLabel->text(), row->discountLabel->text(), row->freightLabel->text(),
                screen.labelIntroduce->text()};
    }
    // The address row: name, phone, address line.
    std::vector<std::string> addressRow(KNShopCarSettleController& screen) {
        auto row = std::dynamic_pointer_cast<KNShopCarSettleCell>(
            screen.cellForRowAtIndexPath(*screen.tableView, platform::IndexPath::forRow(0, 0)));
        return {row->nickNameLabel->text(), row->phoneLabel->text(), row->locationLabel->text()};
    }
    std::vector<std::string> step2Fields(std::size_t index = 0) { return sent("member_buy/buy_step2", index); }
};
