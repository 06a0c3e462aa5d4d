/*
 * Drives the app through a table of screens whose server replies leave out one value, and checks
 * that each screen shows neither that value nor the fixed words that would surround it. Each case
 * starts a fresh harness with an empty default reply, a login and a cart count. It then lays its
 * own replies over these by operation name, launches, runs its console commands and answers the
 * alert it expects. Finally it checks the texts that must show and the texts that must not. Every
 * case also checks that no "(null)" or "<null>" text shows anywhere.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// Wraps a payload in a successful reply: repCode "00", an empty repMsg and the payload as
// listData.
Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

Json goodsDetail() {
    // Goods 101 with a name and price "68", which the bottom bar case expects to read as "￥68.00".
    return ok({{"goods_info", {{"goods_id", "101"}, {"goods_name", "婴儿连体衣"}, {"goods_price", "68"}}}});
}

Json saleRow(const std::string& id, const std::string& title, const std::string& type = "") {
    // One sale row with the given id and title, a fixed price "12.5" (shown as "￥12.50"), shop 3
    // and stock 5; type is empty unless given, and the bundle case passes "9".
    return {{"gbId", id}, {"gbTitle", title}, {"gbGbPrice", "12.5"}, {"shopId", "3"}, {"goodsStock", 5},
            {"goodsType", type}};
}

// Where the catalogue and the goods screens show a value the server left
// out: nothing of it, and no fixed words around nothing.
TEST(MissingValues, GoodsScreensShowNothingForALeftOutValue) {
    struct Case {
        const char* where;
        // Replies keyed by operation name; they are set after the shared login and cart replies,
        // so a case can replace those.
        std::map<std::string, Json> replies;
        // Console commands run in order after launch; each must answer with text that starts with
        // "ok:".
        std::vector<std::string> commands;
        std::optional<std::string> alert;  // the message of the alert that shows
        std::vector<std::string> shows;    // whole texts
        std::vector<std::string> hides;    // not within any text
    };
    // Only the first case expects an alert, and its message is empty because the refusal carries
    // no repMsg.
    const Case cases[] = {
        {"product page whose goods were refused without a message",
         {{"goods/goods_detail", {{"repCode", "05"}}}},
         {"screen product 101"},
         "",
         {},
         {}},
        {"evaluation without a name, a text or a purchase date",
         {{"goods/goods_detail", goodsDetail()},
          {"buycomments/comments_list", ok({{"comments", Json::array({{{"geval_scores", "4"}}})}})}},
         {"screen product 101", "tap 评论"},
         {},
         {"购买日期 : ", "商品 : 婴儿连体衣"},
         {}},
        {"bottom bar after a cart count the server left out",
         {{"goods/goods_detail", goodsDetail()}, {"member_cart/cart_stat", ok({{"price_number", 0}})}},
         {"screen product 101"},
         {},
         {"婴儿连体衣", "￥68.00"},
         {}},
        {"flash sale of a slot without its hour and goods without their numbers",
         {{"0502",
           {{"repCode", "00"}, {"timeList", Json::array({{{"timeDesc", "抢购中"}, {"isOnProgress", 1}, {"startTime", 8}}})}}},
          {"0503", ok(Json::array({saleRow("61", "草莓")}))}},
         {"screen crazy 31"},
         {},
         {"抢购中", "草莓"},
         {"场", "件", "仅剩", "月销"}},
        {"fresh hall of a category without a name and goods without a sales count",
         {{"0200", ok({{{"gcId", 300}, {"gcName", "水果"}}, {{"gcId", 301}}})},
          {"0201", ok(Json::array({saleRow("51", "车厘子")}))}},
         {"screen fresh"},
         {},
         {"水果", "车厘子", "￥12.50"},
         {"人已购买"}},
        {"bundle whose tier leaves out its numbers and an item its name",
         {{"0200", ok(Json::array({{{"gcId", 300}, {"gcName", "水果"}}}))},
          {"0201", ok(Json::array({saleRow("52", "水果礼盒", "9")}))},
          {"0202",
           {{"repCode", "00"}, {"gbId", "52"}, {"gbTitle", "水果礼盒"}, {"goodsType", "9"}, {"goodsStock", 3},
            {"schemepriceList",
             Json::array({{{"gspId", 1},
                           {"gspTitle", "A"},
                           {"schemeGoodsList", Json::array({{{"gsprIsDefault", "0"}}})}}})}}}},
         {"screen fresh", "tap 水果礼盒"},
         {},
         {"A", "水果礼盒"},
         {"选"}},
        {"home of a store and booth goods without names",
         {{"login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}})},
          {"shop/booth_goods_list", ok({{{"gc_id", 500}, {"gc_name", "推荐"}}, {{"gc_id", 501}}})}},
         {},
         {},
         {"推荐", "————————  精选推荐  ————————"},
         {}},
        {"home tab strip with a tab without its title",
         {{"shop/web_list", ok({{{"title", "奶粉"}, {"web_id", 100}}, {{"web_id", 101}}})}},
         {"swipe 187 400 0 700"},
         {},
         {"奶粉"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh harness for each case, so no reply, default or screen carries over from the case
        // before.
        support::AppHarness app([] { return AppDelegate::create(); });
        // Any operation that has no reply of its own gets a successful empty list.
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.store().reply("member_cart/cart_stat", ok({{"goods_count", 2}, {"price_number", 19.9}}));
        // Runs after the two shared replies, so a case reply for "login/aotu_login" or
        // "member_cart/cart_stat" replaces them.
        for (const auto& [operation, reply] : c.replies) app.store().reply(operation, reply);
        // Stored defaults are set before launch, so the app starts with member 1024.
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
        addAppCommands(app.console());
        ASSERT_TRUE(app.launch());
        // rfind with position 0 only matches at the start, so this checks that the answer begins
        // with "ok:".
        for (const auto& command : c.commands) ASSERT_EQ(app.command(command).rfind("ok:", 0), 0u) << command;
        if (c.alert) {
            auto alert = app.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, "提示");
            EXPECT_EQ(alert->message, *c.alert);
            // The alert is dismissed before the text checks, so those checks see the screen
            // beneath it.
            ASSERT_TRUE(app.tapAlertButton(0));
        }
        for (const auto& text : c.shows) EXPECT_TRUE(app.isShowing(text)) << text;
        // Passing true also searches inside longer texts, which the "not within any text" rule of
        // hides needs.
        for (const auto& text : c.hides) EXPECT_FALSE(app.isShowing(text, true)) << text;
        // On failure the whole screen text is printed, to show where the null text appeared.
        for (const char* left : {"(null)", "<null>"}) EXPECT_FALSE(app.isShowing(left, true)) << app.dumpText();
    }
}

}  // namespace
