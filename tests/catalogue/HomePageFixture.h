/*
 * Shared fixture for the home-page tests. It boots the app through AppHarness against a scripted
 * store, and its helpers read the home controller and the store's request log. The constructor
 * scripts every reply the home tab's load chain needs; tests may rescript any key before or after
 * launch. home, grid and stick assume launch has put the home screen in the tab bar. homeRequests,
 * chain and position read the log as it stands, so clearing it narrows them to what follows.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "catalogue/HomePageViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "support/AppHarness.h"

// The home tab of member 1024 in store 7, against a small scripted shop:
// three carousel entries, tabs, booth goods, one embedded page and a first
// page of goods for every tab.
class HomePageTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    explicit HomePageTest(support::AppHarness::Options options = {})
        : app([] { return AppDelegate::create(); }, options) {
        // Any key not scripted below succeeds with an empty list, so stray launch requests do not
        // fail.
        app.store().defaultReply(Json{{"repCode", "00"}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        // The three entries cover each carousel type, given once as a number and otherwise as
        // text; the first address keeps an escaped ampersand.
        app.store().reply("shop/showslide", ok(Json::array({
                                                 {{"img_url", "http://img/1.png"}, {"url", "http://127.0.0.1/a?x=1&amp;y=2"}, {"type", 1}},
                                                 {{"img_url", "http://img/2.png"}, {"type", "2"}, {"goods_id", 88}},
                                                 {{"img_url", "http://img/3.png"}, {"type", "3"}, {"activity_id", "6"}},
                                             })));
        app.store().reply("shop/web_list", ok(tabs(3)));
        app.store().reply("shop/booth_goods_list", ok(booth(6)));
        app.store().reply("shop/web_detail", ok(detail(4, 2)));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 2}, {"price_number", 19.9}}));
        app.store().reply("member_index/my_message_count", ok({{"message_count", 0}}));
        // 16 points of margin and 20 per line: S = 56.
        app.store().page(pagePath("7", "1024"), "<html><body><p>母婴节</p><p>新品上市</p></body></html>");
        // Both defaults are set before launch. userid "1024" is the member; tests that store "0"
        // get the log-in screen instead.
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    // repCode "00" is success; "99" carries a message that the app shows in an alert.
    static Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }
    static Json refused(const std::string& message) { return {{"repCode", "99"}, {"repMsg", message}}; }
    static std::string pagePath(const std::string& store, const std::string& member) {
        return "api/index.php?act=shop&op=showh5&store_id=" + store + "&userid=" + member;
    }
    // Tab i is titled with its index and has web_id 100 + i, so the second tab's id is "101".
    static Json tabs(int n) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"title", "分类" + std::to_string(i)}, {"web_id", 100 + i}, {"imgurl", ""}});
        return rows;
    }
    // Booth item i has gc_id 500 + i, and its tile opens goods by that id: the fifth opens "504".
    static Json booth(int n) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"gc_name", "推荐" + std::to_string(i)}, {"gc_id", 500 + i}, {"gc_img", ""}});
        return rows;
    }
    // `goods` goods from id `first` on and `categories` categories.
    static Json detail(int goods, int categories, int first = 1) {
        Json recommend = Json::array(), category = Json::array();
        // Every goods row is in stock and priced 12.5 against a market price of "20", with 30
        // buyers. The grid shows these as "￥12.50", "￥20.00" and "30人已购买". Category i has gc_id
        // 900 + i.
        for (int i = 0; i < goods; ++i)
            recommend.push_back({{"goods_id", first + i},
                                 {"goods_name", "商品" + std::to_string(first + i)},
                                 {"goods_pic", ""},
                                 {"goods_price", 12.5},
                                 {"market_price", "20"},
                                 {"store_id", 7},
                                 {"buy_count", 30},
                                 {"activity_img", ""},
                                 {"goods_stork", 5}});
        for (int i = 0; i < categories; ++i)
            category.push_back({{"gc_id", 900 + i}, {"gc_name", "类目" + std::to_string(i)}});
        return {{"recommend_list", recommend}, {"category_list", category}};
    }

    // Follows the first tab to its navigation controller and then to that controller's root. It
    // returns null at any missing step, so tests can check for the home screen before it exists.
    std::shared_ptr<HomePageViewController> home() {
        auto tabs = app.ui().visibleTabBarController();
        if (!tabs || tabs->viewControllers().empty()) return nullptr;
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().front());
        if (!nav || nav->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<HomePageViewController>(nav->viewControllers().front());
    }
    // The keys of the requests the store saw, leaving out the launch's own.
    std::vector<std::string> homeRequests() {
        std::vector<std::string> keys;
        for (const auto& r : app.store().requests())
            if (r.key != "login/aotu_login" && r.key != "index/app_version" && r.key != "shop/faxian_list" &&
                r.key != "member_cart/cart_list")
                keys.push_back(r.key);
        return keys;
    }
    // The load chain's own requests in the order they came.
    std::vector<std::string> chain() {
        std::vector<std::string> keys;
        for (const auto& key : homeRequests())
            if (key.rfind("shop/", 0) == 0 && key != "shop/showh5") keys.push_back(key);
        return keys;
    }
    std::size_t position(const std::string& key) {
        const auto keys = homeRequests();
        // A key never sent yields the list's length, so it ranks after every key that was sent.
        return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    }
    // Goods ids and "tile" for the category tile, in grid order.
    std::vector<std::string> grid() {
        std::vector<std::string> items;
        for (const auto& item : home()->dataArray) {
            if (auto* goods = std::get_if<std::shared_ptr<ProductModel>>(&item))
                items.push_back(*(*goods)->productID);
            else
                items.push_back("tile");
        }
        return items;
    }
    // Scrolls the outer view to the sticking point, where the grid shows.
    void stick() {
        auto h = home();
        // higetY is the outer offset at which the tab strip sticks. Settling lets whatever the
        // scroll starts finish before tests look.
        h->scrollView->setContentOffset(platform::Point{0, static_cast<double>(h->higetY)});
        app.settle();
    }

    support::AppHarness app;
};
