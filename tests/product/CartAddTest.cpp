/*
 * Tests CartAdd::send, the one-unit add used by lists, tiles and the product page, against
 * member_cart/cart_add. Each test launches the app and sets a canned reply, then sends a record
 * with id 88 from the top QV_ViewController. Outcomes are read from the hints, the
 * cartNumAndTotalPrice dictionary in user defaults and the badge on tab 2. Options switch two
 * behaviours: taking totals only from a dictionary and prompting for login on a session end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "foundation/QV_ViewController.h"
#include "platform/core/UserDefaults.h"
#include "product/CartAdd.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

// Success envelope around the totals dictionary that cart_add returns.
Json added(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }

// One unit of goods into the cart, as the lists, tiles and the product page send it.
class CartAddTest : public ::testing::Test {
protected:
    CartAddTest() : app([] { return AppDelegate::create(); }) {
        // The default reply has no repMsg, unlike the one for cart_add.
        app.store().defaultReply(Json{{"repCode", "00"}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", {{"repCode", "00"},
                                               {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }
    // Returns send's result, which is false when nothing was sent, as for a guest; the settle lets
    // the reply be handled before checks.
    bool send(CartAdd::Options options) {
        auto goods = ProductModel::create();
        goods->productID = "88";
        bool sent = CartAdd::send(*goods, app.top<QV_ViewController>(), std::move(options));
        app.settle();
        return sent;
    }
    // The stored totals that the cart badge is fed from.
    Json totals() { return app.defaults()["cartNumAndTotalPrice"]; }

    support::AppHarness app;
};

TEST_F(CartAddTest, AddedGoodsShowTheHintAndStoreTheNewTotalsForTheBadge) {
    ASSERT_TRUE(app.launch());
    // Cleared so the form seen is the add's own and not a launch request.
    app.store().clearLog();
    app.store().reply("member_cart/cart_add", added({{"goods_count", 3}, {"price_number", 36.8}}));
    ASSERT_TRUE(send({}));
    auto request = app.store().lastRequest("member_cart/cart_add");
    ASSERT_TRUE(request);
    // quantity is always "1", and store_id comes from the login reply's store_id.
    EXPECT_EQ(request->form, (support::Fields{{"userid", "1024"}, {"goods_id", "88"}, {"quantity", "1"}, {"store_id", "7"}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"添加成功"});
    // goods_count 3 becomes "3", and price_number 36.8 becomes "￥36.80".
    EXPECT_EQ(totals(), (Json{{"cartNum", "3"}, {"totalAmount", "￥36.80"}}));
    EXPECT_EQ(app.tabBadges()[2], "3");
}

TEST_F(CartAddTest, TheHomeGridWritesTotalsOnlyFromAFilledDictionary) {
    ASSERT_TRUE(app.launch());
    app.setDefault("cartNumAndTotalPrice", Json{{"cartNum", "2"}, {"totalAmount", "￥5.00"}});
    // With totalsOnlyFromDictionary, an array, an empty object and a bare string all leave the
    // stored totals untouched.
    for (const Json& data : {Json::array(), Json::object(), Json("3")}) {
        app.store().reply("member_cart/cart_add", added(data));
        CartAdd::Options options;
        options.totalsOnlyFromDictionary = true;
        send(options);
        EXPECT_EQ(totals(), (Json{{"cartNum", "2"}, {"totalAmount", "￥5.00"}})) << data.dump();
    }
    // Every other sender writes whatever came: a missing count reads "(null)".
    app.store().reply("member_cart/cart_add", added(Json::object()));
    // Without the option an empty dictionary is still written: the count as "(null)", the amount
    // as "￥0.00", and the badge disappears.
    send({});
    EXPECT_EQ(totals(), (Json{{"cartNum", "(null)"}, {"totalAmount", "￥0.00"}}));
    EXPECT_EQ(app.tabBadges()[2], std::nullopt);
}

// A count that comes as a list or a dictionary is no count: the totals read
// it as a missing one, so the badge goes and the stored totals stay small.
TEST_F(CartAddTest, ACountThatIsAListOrDictionaryIsUnknown) {
    ASSERT_TRUE(app.launch());
    // A value nested 300 arrays deep around 3.
    const Json deep = Json::parse(std::string(300, '[') + "3" + std::string(300, ']'));
    for (const Json& count : {deep, Json{{"count", 3}}}) {
        app.setDefault("cartNumAndTotalPrice", Json{{"cartNum", "2"}, {"totalAmount", "￥5.00"}});
        app.store().reply("member_cart/cart_add", added({{"goods_count", count}, {"price_number", 36.8}}));
        ASSERT_TRUE(send({}));
        // Either shape is stored as an unknown count while the price still comes through. The
        // file-size check shows the nested value is not stored.
        EXPECT_EQ(totals(), (Json{{"cartNum", "(null)"}, {"totalAmount", "￥36.80"}}));
        EXPECT_EQ(app.tabBadges()[2], std::nullopt);
        EXPECT_LT(std::filesystem::file_size(platform::UserDefaults::standard().file()), 1024u);
    }
}

TEST_F(CartAddTest, SessionEndAndRefusalsAndAGuestsGate) {
    ASSERT_TRUE(app.launch());
    // repCode "03" with handlesSessionEnd asks to log in; without it the server's repMsg is shown
    // instead.
    app.store().reply("member_cart/cart_add", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    CartAdd::Options prompting;
    prompting.handlesSessionEnd = true;
    send(prompting);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    app.tapAlertButton(0);
    send({});
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "登录已过期");
    app.tapAlertButton(0);

    // A dropped connection yields the network hint alone; advance(3) moves time on before the
    // guest step.
    app.store().fault("member_cart/cart_add", support::Fault::closeConnection());
    send({});
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    app.advance(3);

    app.setDefault("userid", "0");
    app.store().clearLog();
    // A guest gets false back, no request and the login prompt.
    EXPECT_FALSE(send({}));
    EXPECT_EQ(app.store().requestCount("member_cart/cart_add"), 0u);
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
}

}  // namespace
