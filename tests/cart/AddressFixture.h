#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cart/ShippingAddressViewController.h"
#include "foundation/QV_ViewController.h"
#include "platform/kits/PushService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "support/AppHarness.h"

// Stands where the settlement sits on the cart tab (index 1) and takes the
// address the list hands back.
class SettlementStandIn : public QV_ViewController, public ShippingAddressViewControllerDelegate {
public:
    std::string className() const override { return "SettlementStandIn"; }
    void shippingAddress(const std::shared_ptr<AddressVo>& address, const nlohmann::ordered_json& dic) override {
        chosen.push_back(address);
        dics.push_back(dic);
    }
    std::vector<std::shared_ptr<AddressVo>> chosen;
    std::vector<nlohmann::ordered_json> dics;
};

// Member 1024 of store 1 on the tab bar, with two addresses on the server:
// 21 (the default) and 22.
class AddressTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    explicit AddressTest(support::AppHarness::Options options = {})
        : app([] { return AppDelegate::create(); }, options) {
        platform::PushService::shared().reset();
        auto& store = app.store();
        store.reply("login/aotu_login",
                    {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        store.reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        // The tabs' own first loads find nothing; the address operations are scripted below.
        store.defaultReply(Json{{"repCode", "00"}, {"listData", Json::array()}});
        store.reply("member_address/address_list", {{"repCode", "00"}, {"listData", twoAddresses()}});
        for (const char* key : {"member_address/address_add", "member_address/address_edit",
                                "member_address/address_del", "member_address/address_set_default"})
            store.reply(key, {{"repCode", "00"}, {"repMsg", "操作成功"}});
        store.reply("member_buy/changes_address",
                    {{"repCode", "00"},
                     {"listData", {{"offpay_hash", "op-1"}, {"offpay_hash_batch", "opb-1"}, {"allow_offpay", "0"}}}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    void SetUp() override { ASSERT_TRUE(app.launch()); }

    static Json address(const std::string& id, const std::string& name, const std::string& area,
                        const std::string& street, const std::string& isDefault, const Json& prov,
                        const Json& city, const Json& district) {
        return {{"address_id", id}, {"true_name", name},  {"mob_phone", "1380013" + id + "00"},
                {"area_info", area}, {"address", street}, {"is_default", isDefault},
                {"prov_id", prov},   {"city_id", city},   {"area_id", district}};
    }
    static Json twoAddresses() {
        return Json::array({address("21", "小禾妈妈", "广东 广州 天河", "天河路 385 号", "1", "44", "4401", "440106"),
                            address("22", "禾岚外婆", "浙江 杭州 西湖", "文三路 90 号", "0", "33", "3301", "330106")});
    }

    std::shared_ptr<platform::TabBarController> tabs() {
        return std::dynamic_pointer_cast<platform::TabBarController>(app.ui().window()->rootViewController());
    }
    std::shared_ptr<platform::NavigationController> tabNav(long index) {
        return std::dynamic_pointer_cast<platform::NavigationController>(
            tabs()->viewControllers()[static_cast<std::size_t>(index)]);
    }
    // Shows a tab also while a pushed screen hides the tab bar.
    void showTab(long index) {
        tabs()->setSelectedIndex(index);
        app.settle();
    }

    // The list as the settlement opens it: cart tab, settlement, list.
    std::shared_ptr<ShippingAddressViewController> openFromSettlement(const std::string& hash = "fh-1") {
        showTab(2);
        settlement = std::make_shared<SettlementStandIn>();
        auto nav = tabNav(2);
        nav->pushViewController(settlement, false);
        auto list = ShippingAddressViewController::create(ShippingAddressViewController::kWhereSettlement, hash);
        list->delegate = settlement;
        nav->pushViewController(list, false);
        app.settle();
        return list;
    }
    // The list as the member centre opens it: directly above the member tab's root.
    std::shared_ptr<ShippingAddressViewController> openFromMemberCentre() {
        showTab(3);
        auto list =
            ShippingAddressViewController::create(ShippingAddressViewController::kWhereMemberCentre, std::nullopt);
        tabNav(3)->pushViewController(list, false);
        app.settle();
        return list;
    }

    std::vector<std::string> stack(long tab) {
        std::vector<std::string> names;
        for (auto& vc : tabNav(tab)->viewControllers()) names.push_back(vc->className());
        return names;
    }
    // Names and values of the last request of `key`, in the order sent.
    support::Fields sent(const std::string& key) {
        auto request = app.store().lastRequest(key);
        return request ? request->form : support::Fields{};
    }

    support::AppHarness app;
    std::shared_ptr<SettlementStandIn> settlement;
};
