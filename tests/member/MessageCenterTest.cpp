#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "member/MessageCenterViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"

namespace {

using Json = nlohmann::ordered_json;

class MessageCenterTest : public ::testing::Test {
protected:
    MessageCenterTest() : app([] { return AppDelegate::create(); }) {
        app.store().defaultReply(Json{{"repCode", "00"}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", {{"repCode", "00"},
                                               {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "1024");
    }
    void open() {
        app.topViewController()->navigationController()->pushViewController(MessageCenterViewController::create(), false);
        app.settle();
    }
    support::AppHarness app;
};

TEST_F(MessageCenterTest, ThePageMarksTheMessagesSeenAndTellsSo) {
    ASSERT_TRUE(app.launch());
    app.setDefault("myNewMessages", true);
    platform::NotificationCenter::defaultCenter().clearPosted();
    open();
    EXPECT_EQ(app.topScreen(), "MessageCenterViewController");
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "消息");
    EXPECT_TRUE(app.tabBadges().empty());
    auto request = app.store().lastRequest("member_index/message_list");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->form, (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"curpage", "1"}}));
    EXPECT_EQ(app.defaults()["myNewMessages"], false);
    const auto& posted = platform::NotificationCenter::defaultCenter().postedNames();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "myNewMessages"), posted.end());
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(MessageCenterTest, ARefusedPageLeavesTheFlagAndShowsTheMessage) {
    ASSERT_TRUE(app.launch());
    app.setDefault("myNewMessages", true);
    app.store().reply("member_index/message_list", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    open();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    EXPECT_EQ(app.defaults()["myNewMessages"], true);
}

}  // namespace
