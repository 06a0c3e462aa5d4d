/*
 * Tests the PushService singleton's record-keeping and its message delivery, with the service
 * reset before and after each fixture test. Every call is logged in order under "calls". The
 * latest device token, tags and alias are kept, and each setTags call is kept separately, with its
 * tags stored sorted. Custom messages are posted through the default NotificationCenter, but only
 * after setupWithOption has started the service. kitsState gathers one key per kit, and resetKits
 * clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/kits/KitsState.h"
#include "platform/kits/PushService.h"
#include "support/TempHome.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {

class PushServiceTest : public ::testing::Test {
  protected:
    PushServiceTest() { push.reset(); }
    ~PushServiceTest() override { push.reset(); }

    support::TempHome home;
    PushService& push = PushService::shared();
};

// The null categories argument shows up as a null "categories". The empty setTags call replaces
// the earlier tags and alias while both calls stay in "tagCalls", and "vip","mama" comes back as
// "mama","vip".
TEST_F(PushServiceTest, RecordsEveryCallInOrder) {
    const Json options{{"UIApplicationLaunchOptionsRemoteNotificationKey", {{"type", "2"}}}};
    push.registerForRemoteNotificationTypes(7, nullptr);
    push.setupWithOption(options);
    push.registerDeviceToken("a1b2c3");
    push.setTags({"vip", "mama"}, "1024");
    push.setTags({}, "");
    push.handleRemoteNotification({{"type", 1}, {"key", 2}});

    const Json state = push.state();
    EXPECT_EQ(state["registeredTypes"], 7);
    EXPECT_TRUE(state["categories"].is_null());
    EXPECT_EQ(state["started"], true);
    EXPECT_EQ(state["launchOptions"], options);
    EXPECT_EQ(state["deviceToken"], "a1b2c3");
    EXPECT_EQ(state["tags"], Json::array());
    EXPECT_EQ(state["alias"], "");
    EXPECT_EQ(state["tagCalls"], Json::parse(R"([{"tags":["mama","vip"],"alias":"1024"},
                                                  {"tags":[],"alias":""}])"));
    EXPECT_EQ(state["handledNotifications"], Json::parse(R"([{"type":1,"key":2}])"));

    std::vector<std::string> calls;
    for (const Json& call : state["calls"]) calls.push_back(call["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"registerForRemoteNotificationTypes",
                                               "setupWithOption", "registerDeviceToken", "setTags",
                                               "setTags", "handleRemoteNotification"}));
}

TEST_F(PushServiceTest, CustomMessagesArriveOnlyOnceTheServiceIsStarted) {
    std::vector<Json> received;
    // The observation is kept in a local until the test ends, so the observer stays registered for
    // every delivery below.
    Observation observation = NotificationCenter::defaultCenter().addObserver(
        this, PushService::kNetworkDidReceiveMessageNotification,
        [&](const Notification& n) { received.push_back(n.userInfo); });

    // Before setupWithOption the service is not started, so delivery returns false and nothing is
    // posted.
    EXPECT_FALSE(push.deliverCustomMessage("新品上架"));
    EXPECT_TRUE(received.empty());

    push.setupWithOption(Json::object());
    EXPECT_TRUE(push.deliverCustomMessage("新品上架", {{"goods_id", "7"}}));
    EXPECT_TRUE(push.deliverCustomMessage("满减"));
    // The userInfo carries "extras" only when extras were given.
    EXPECT_EQ(received,
              (std::vector<Json>{{{"content", "新品上架"}, {"extras", {{"goods_id", "7"}}}},
                                 {{"content", "满减"}}}));
}

}  // namespace

namespace {

// This test has no fixture, so only the TempHome is set up here. The keys must appear in exactly
// this order: push, share, wechat, alipay, camera.
TEST(KitsStateTest, OneKeyPerKitAndAResetForgetsWhatTheyWereTold) {
    support::TempHome home;
    PushService::shared().registerDeviceToken("token");
    const Json state = kitsState();
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"push", "share", "wechat", "alipay", "camera"}));
    EXPECT_EQ(state["push"]["deviceToken"], "token");

    resetKits();
    EXPECT_EQ(kitsState()["push"]["deviceToken"], "");
}

}  // namespace
