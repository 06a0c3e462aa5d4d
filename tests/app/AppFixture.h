#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "foundation/AppSettings.h"
#include "foundation/Session.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/PushService.h"
#include "platform/kits/WeChatKit.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIDriver.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

// A fresh home, the loopback store as the server, a clean application on a
// 375 x 667 screen, and a driver that taps as a person would.
class AppTest : public ::testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    AppTest() {
        platform::Application::shared().reset();
        platform::PushService::shared().reset();
        platform::AlipayKit::shared().reset();
        platform::WeChatKit::shared().reset();
        AppSettings::shared().reset({{"ServerBaseURL", store.baseURL()}});
        // The client's own 10 s: a loaded machine's slow answer is no time-out. A
        // test of a time-out holds the reply (Fault::hold) and shortens it itself.
        platform::HttpClient::setDefaultTimeout(10.0);
        store.reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        // The tab screens' first loads, empty unless a test says otherwise.
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
                                "member_cart/cart_list", "member_index/index"})
            store.reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        store.reply("member_cart/cart_stat",
                    {{"repCode", "00"}, {"listData", {{"goods_count", 0}, {"price_number", 0}}}});
        store.reply("member_index/my_message_count",
                    {{"repCode", "00"}, {"listData", {{"message_count", 0}}}});
        // The order screens that push messages and the tab bar open.
        for (const char* key : {"member_order/order_list", "member_order/show_order"})
            store.reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        // The goods lists that push messages and page links open.
        for (const char* key : {"goods/goods_list", "shop/faxian_goods_list"})
            store.reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
    }
    ~AppTest() override {
        platform::Application::shared().reset();
        platform::HttpClient::setDefaultTimeout(10.0);
    }

    void launch(const Json& options = Json::object()) {
        delegate = AppDelegate::create();
        platform::Application::shared().launch(delegate, options);
        settle();
    }
    // Runs the loop until no request is in flight and nothing is posted.
    void settle() { platform::RunLoop::main().settle(5.0); }
    void advance(double seconds) {
        platform::RunLoop::main().advance(seconds);
        settle();
    }
    void storedMember(const std::string& id) {
        Session::setFirstLoad(true);
        Session::setUserid(id);
    }
    std::shared_ptr<platform::ViewController> root() {
        return delegate->window()->rootViewController();
    }
    std::string rootClass() { return root() ? root()->className() : "none"; }
    std::shared_ptr<platform::ViewController> top() { return driver.topViewController(); }
    std::shared_ptr<platform::AlertPanel> alert() { return driver.alert(); }
    std::shared_ptr<MainViewController> tabs() {
        return std::dynamic_pointer_cast<MainViewController>(root());
    }
    std::optional<std::string> badge(long tab) {
        auto main = tabs();
        if (!main) return std::nullopt;
        return main->viewControllers()[static_cast<std::size_t>(tab)]->tabBarItem()->badgeValue();
    }

    support::TempHome home;
    support::StoreServer store;
    std::shared_ptr<AppDelegate> delegate;
    platform::UIDriver driver;
};
