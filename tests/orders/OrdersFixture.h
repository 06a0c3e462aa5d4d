#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "orders/FXMyOrderDetailController.h"
#include "orders/FXMyorderController.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "support/AppHarness.h"

// Member 1024 of store 1 on the tab bar, with the order screens opened from
// the member tab as its order area does.
class OrdersTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr long kMemberTab = 3;

    OrdersTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().reply("login/aotu_login",
                          {{"repCode", "00"},
                           {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
                                "member_cart/cart_list", "member_cart/cart_stat", "member_index/my_message_count",
                                "member_index/index", "member_order/checkstand"})
            app.store().reply(key, ok(Json::array()));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    static Json ok(Json listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}}; }
    static Json refused(const std::string& code, const std::string& message) {
        return {{"repCode", code}, {"repMsg", message}};
    }
    // One order of the list reply.
    static Json listOrder(const std::string& id, const Json& state, std::size_t goods = 1) {
        Json list = Json::array();
        for (std::size_t i = 0; i < goods; ++i)
            list.push_back({{"goods_id", std::to_string(1000 + i)},
                            {"goods_name", "宽口径玻璃奶瓶 240ml"},
                            {"goods_image", "http://127.0.0.1:1/g.png"}});
        Json order = {{"order_id", id}, {"order_sn", "SN" + id}, {"pay_sn", "P" + id}, {"order_amount", "89.5"},
                      {"order_list", list}};
        if (!state.is_null()) order["state_type"] = state;
        return order;
    }
    // The show_order payload of one order.
    static Json detailOrder(const Json& state, std::size_t goods = 1) {
        Json list = Json::array();
        for (std::size_t i = 0; i < goods; ++i)
            list.push_back({{"goods_id", std::to_string(1000 + i)},
                            {"goods_name", "婴儿纯棉连体衣 66码"},
                            {"goods_img", "http://127.0.0.1:1/g.png"},
                            {"goods_num", "2"},
                            {"goods_pay_price", "59.9"},
                            {"goods_sum", "119.8"}});
        return {{"order_sn", "8000000103"}, {"pay_sn", "P103"},      {"state_type", state},
                {"true_name", "小禾妈妈"},  {"mob_phone", "13800138000"}, {"address", "上海市浦东新区张江路 88 弄"},
                {"store_name", "禾岚宝贝"}, {"payment_name", "微信支付"}, {"distribution_info", "快递配送"},
                {"order_price", "109.8"},  {"preferential_price", "10"}, {"actual_price", "109.8"},
                {"add_time", "0"},         {"order_end_time", "0"},      {"goods_list", list}};
    }

    void launch() { ASSERT_TRUE(app.launch()); }
    std::shared_ptr<platform::TabBarController> tabBar() {
        return std::dynamic_pointer_cast<platform::TabBarController>(QV_CallMethod::rootViewController());
    }
    std::shared_ptr<platform::NavigationController> memberNav() {
        auto tabs = tabBar();
        return tabs ? std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers()[kMemberTab])
                    : nullptr;
    }
    // The member tab showing, and `screen` pushed on its navigation.
    // The order screens are reached from the order list, which hides the
    // tab bar: `underList` does the same.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen, bool underList = true) {
        app.tapTab(kMemberTab);
        if (underList) tabBar()->tabBar()->setHidden(true);
        memberNav()->pushViewController(screen, false);
        EXPECT_TRUE(app.settle());
        return screen;
    }
    std::shared_ptr<FXMyorderController> openList(long select = 0) {
        auto list = FXMyorderController::create(1);
        if (select) list->setSelect(select);
        return open(list);
    }
    std::shared_ptr<FXMyOrderDetailController> openDetail(const Json& order, long where = 1) {
        app.store().reply("member_order/show_order", ok(order));
        return open(FXMyOrderDetailController::create("103", where));
    }
    // The fields of request `index` of `key`, as name=value texts.
    std::vector<std::string> sent(const std::string& key, std::size_t index = 0) {
        std::vector<std::string> out;
        const auto requests = app.store().requestsFor(key);
        if (index >= requests.size()) return out;
        for (const auto& [name, value] : requests[index].form) out.push_back(name + "=" + value);
        return out;
    }
    std::optional<std::string> field(const std::string& key, const std::string& name) {
        auto last = app.store().lastRequest(key);
        return last ? last->field(name) : std::nullopt;
    }
    bool hinted(const std::string& text) {
        for (const auto& hint : app.hints())
            if (hint == text) return true;
        return false;
    }
    std::vector<std::string> titles(const std::vector<std::shared_ptr<platform::Button>>& buttons) {
        std::vector<std::string> out;
        for (const auto& b : buttons) out.push_back(b->isHidden() ? "-" : b->currentTitle());
        return out;
    }

    support::AppHarness app;
};
