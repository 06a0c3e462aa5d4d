#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "platform/kits/KitsState.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "support/AppHarness.h"

// A signed-out client on its log-in screen (entry value 1), the loopback
// store answering the tab bar's first loads, and the network probe saying
// "reachable" until a test says otherwise.
class SignInTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    explicit SignInTest(support::AppHarness::Options options = {}) : app([] { return AppDelegate::create(); }, options) {
        platform::resetKits();
        platform::Reachability::setOverride(true);
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list",
                                "member_cart/cart_list", "member_cart/cart_stat", "member_index/my_message_count"})
            app.store().reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "0");
    }
    ~SignInTest() override { platform::Reachability::setOverride(std::nullopt); }

    static Json member(const std::string& id = "1024") {
        return {{"repCode", "00"},
                {"repMsg", "登录成功"},
                {"listData",
                 {{"userid", id}, {"store_id", "7"}, {"store_name", "禾岚宝贝南山店"}, {"tags", {"vip", "store_7"}}}}};
    }

    // The view of the top screen with that tag.
    template <class T = platform::View>
    std::shared_ptr<T> tagged(long tag) {
        auto screen = app.topViewController();
        auto found = screen ? screen->view()->viewWithTag(tag) : nullptr;
        return std::dynamic_pointer_cast<T>(found);
    }
    // The field with that placeholder on screen.
    std::shared_ptr<platform::TextField> field(const std::string& placeholder) {
        return app.ui().textFieldWithPlaceholder(placeholder);
    }
    // A tap on a view that shows no text of its own.
    bool tapView(const std::shared_ptr<platform::View>& view) {
        auto tapped = app.ui().tapView(view);
        app.settle();
        return static_cast<bool>(tapped);
    }
    // The vertical offset of the text hint on the window, if one shows.
    std::optional<double> hintOffset() {
        auto window = app.driver().window();
        if (!window) return std::nullopt;
        for (const auto& view : window->subviews()) {
            auto hud = std::dynamic_pointer_cast<platform::ProgressHUD>(view);
            if (hud && hud->mode() == platform::ProgressHUDMode::Text && !hud->isHidden()) return hud->yOffset();
        }
        return std::nullopt;
    }
    // Dismisses the alert on top with its first button.
    void closeAlert() {
        ASSERT_TRUE(app.alert());
        ASSERT_TRUE(app.tapAlertButton(0));
    }

    support::AppHarness app;
};
