/*
 * Scripts the app harness for every cart test. The constructor resets the process-wide push and
 * kit state, makes the request store answer login with member 1024 of store 1, answers the home
 * and badge requests with empty lists, serves a two-line cart, and seeds the launch defaults.
 * Tests call openCart first, which launches and returns the cart screen from tab 2. The other
 * helpers read back what was sent (sent, count) and what shows (shown, quantities, cartBadge), and
 * ok, refused, line and cart build replies that tests can swap in.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cart/KNShopCarController.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "support/AppHarness.h"

// Member 1024 of store 1 on the tab bar, with a cart of two lines: cart 11
// (goods 101, 2 × 10.00) and cart 12 (goods 102, 1 × 14.90).
class CartTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // The push service and kits are shared across the process, so they are reset before this test
    // scripts and launches anything.
    CartTest() : app([] { return AppDelegate::create(); }) {
        platform::PushService::shared().reset();
        platform::resetKits();
        app.store().reply("login/aotu_login",
                          {{"repCode", "00"},
                           {"listData", {{"userid", "1024"}, {"store_id", "1"}, {"store_name", "禾岚宝贝"}}}});
        app.store().reply("index/app_version", {{"repCode", "00"}, {"listData", {{"upgrade", 0}}}});
        // These home-tab and badge requests get an empty listData, so the only content the launch
        // finds is the cart.
        for (const char* key : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/faxian_list", "member_cart/cart_stat",
                                "member_index/my_message_count"})
            app.store().reply(key, {{"repCode", "00"}, {"listData", Json::array()}});
        // Cart 11 is 2 × 10.00 = 20.00 and cart 12 is 1 × 14.90, so the reply's sum 34.90 and
        // count 3 agree with its lines.
        app.store().reply("member_cart/cart_list", ok(cart()));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    // repMsg is always present and is empty unless a message is given.
    static Json ok(Json listData, const std::string& message = "") {
        return {{"repCode", "00"}, {"repMsg", message}, {"listData", std::move(listData)}};
    }
    static Json refused(const std::string& code, const std::string& message) {
        return {{"repCode", code}, {"repMsg", message}};
    }
    static Json line(const Json& cartId, const Json& goodsId, const Json& price, const Json& sum, const Json& num) {
        // The name is built from goodsId.dump(), the JSON text, so the string id "101" gives a
        // name with the quotes inside, which the tests look for.
        return {{"goods_id", goodsId},         {"goods_name", "商品" + goodsId.dump()},
                {"goods_image_url", "http://127.0.0.1:1/g.png"},  // no picture comes
                {"goods_price", price},        {"goods_sum", sum},
                {"cart_id", cartId},           {"goods_num", num}};
    }
    static Json cart() {
        return {{"cart_list", Json::array({line("11", "101", "10.00", "20.00", "2"), line("12", "102", "14.90", "14.90", "1")})},
                {"sum", "34.90"},
                {"count", "3"}};
    }

    // Launches and opens the cart tab.
    std::shared_ptr<KNShopCarController> openCart() {
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros only compile in functions
        // returning void; on failure a null screen is returned.
        EXPECT_TRUE(app.launch());
        EXPECT_TRUE(app.tapTab(2));
        auto screen = app.top<KNShopCarController>();
        EXPECT_TRUE(screen);
        return screen;
    }
    // The fields of request `index` of `key`, as name=value texts.
    std::vector<std::string> sent(const std::string& key, std::size_t index = 0) {
        std::vector<std::string> out;
        const auto requests = app.store().requestsFor(key);
        // An index past the recorded requests gives an empty list, so the comparison fails instead
        // of reading out of range.
        if (index >= requests.size()) return out;
        for (const auto& [name, value] : requests[index].form) out.push_back(name + "=" + value);
        return out;
    }
    std::size_t count(const std::string& key) { return app.store().requestCount(key); }
    // What the cart shows: title, total, settle button.
    static std::vector<std::string> shown(const KNShopCarController& screen) {
        return {const_cast<KNShopCarController&>(screen).navigationItem().title(), screen.priceLabel->text(),
                screen.comuBtn->currentTitle()};
    }
    static std::vector<std::string> quantities(const KNShopCarController& screen) {
        std::vector<std::string> out;
        // A line without a quantity shows as "-".
        for (const auto& line : screen.dataArr) out.push_back(line->nums.value_or("-"));
        return out;
    }
    // Index 2 is the cart tab; an empty optional means the tab shows no badge.
    std::optional<std::string> cartBadge() { return app.tabBadges().at(2); }

    support::AppHarness app;
};
