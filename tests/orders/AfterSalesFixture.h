/*
 * Shared fixture for the after-sales and evaluation screen tests. It builds an app harness, clears
 * the push and kit state, and stubs the login, version and tab-bar replies, so that a launch lands
 * member 1024 of store 1 on the tab bar with no upgrade offered. Tests add their own replies on
 * app.store(), then call open() to push a screen on the selected tab's navigation controller.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"

// Member 1024 of store 1 on the tab bar, ready to open the after-sales and
// evaluation screens on the selected tab.
class AfterSalesTest : public ::testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    // The harness is given a factory, so each test builds its own delegate. The resets in the body
    // run before anything launches, so this test's launch starts without push or kit state from
    // earlier tests.
    AfterSalesTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().reply(
            "login/aotu_login",
            {{"repCode", "00"},
             {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        for (const char* key :
             {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
              "member_cart/cart_list", "member_cart/cart_stat", "member_index/my_message_count"})
            app.store().reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    static Json ok(Json listData) {
        return {{"repCode", "00"}, {"repMsg", ""}, {"listData", std::move(listData)}};
    }
    static Json refused(const std::string& code, const std::string& message) {
        return {{"repCode", code}, {"repMsg", message}};
    }

    // Launches and pushes `screen` on the selected tab, as its opener would.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        // Launches only when nothing is shown yet, so a test that already launched is not launched
        // twice. A failed launch or a missing navigation controller is recorded by EXPECT rather
        // than aborting, and the screen is still returned.
        if (!app.topViewController()) {
            EXPECT_TRUE(app.launch());
        }
        auto nav = app.topViewController()->navigationController();
        EXPECT_TRUE(nav);
        if (nav) {
            nav->pushViewController(screen, false);
        }
        app.settle();
        return screen;
    }

    // For example at("refund.html") is the store's base URL with refund.html appended and no
    // separator added.
    std::string at(const std::string& path) { return app.store().baseURL() + path; }

    support::AppHarness app;
};
