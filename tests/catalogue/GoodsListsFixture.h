#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "catalogue/GoodsListCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/AppHarness.h"

// Member 1024 of store 7 on the home tab, against a shop that answers every
// operation with an empty page unless a test says otherwise; the list screens
// are pushed on the home tab's stack as the shop's screens push them.
class GoodsListsTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    explicit GoodsListsTest(support::AppHarness::Options options = {})
        : app([] { return AppDelegate::create(); }, options) {
        app.store().defaultReply(ok(Json::array()));
        app.store().reply("login/aotu_login", ok({{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}));
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }

    static Json ok(const Json& listData) { return {{"repCode", "00"}, {"repMsg", ""}, {"listData", listData}}; }
    static Json refused(const std::string& code, const std::string& message) {
        return {{"repCode", code}, {"repMsg", message}};
    }
    // A goods row as goods_list and the member's lists send it.
    static Json goods(const std::string& id, const Json& storage = "5", const Json& oldPrice = "20") {
        return {{"goods_id", id},           {"goods_name", "商品" + id},   {"goods_image_url", ""},
                {"goods_image", ""},        {"goods_price", "12.5"},       {"goods_marketprice", oldPrice},
                {"shopId", "7"},            {"goods_salenum", 30},         {"goods_img_laber", ""},
                {"goods_storage", storage}, {"fav_id", "f" + id}};
    }
    static Json page(std::vector<std::string> ids) {
        Json rows = Json::array();
        for (const auto& id : ids) rows.push_back(goods(id));
        return rows;
    }
    static Json cartAdded() { return ok({{"goods_count", 3}, {"price_number", 36.8}}); }

    void launchAsGuest() {
        app.setDefault("userid", "0");
        ASSERT_TRUE(app.launch());
    }
    // Pushes `screen` on the visible tab's stack and lets it load.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        app.topViewController()->navigationController()->pushViewController(screen, false);
        app.settle();
        return screen;
    }
    std::shared_ptr<GoodsListCell> row(const std::shared_ptr<platform::TableView>& table, platform::IndexPath path) {
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<GoodsListCell>(table->cellForRowAtIndexPath(path));
    }
    void tapView(const std::shared_ptr<platform::View>& view) {
        EXPECT_TRUE(app.ui().tapView(view));
        app.settle();
    }
    std::string field(const std::string& key, const std::string& name) {
        auto request = app.store().lastRequest(key);
        if (!request) return "<none>";
        return request->field(name).value_or("<missing>");
    }
    bool showsLoginPrompt() const {
        auto alert = app.alert();
        return alert && alert->message == "你还没有登录，请问是否登录";
    }

    support::AppHarness app;
};
