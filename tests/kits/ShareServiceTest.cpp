/*
 * Tests the ShareService singleton: platform registration and configuration, the share sheet's
 * pending-answer cycle, and social sign-in. The fixture registers three platforms through two
 * callbacks. One connects a kit for each platform; the other fills that platform's config with
 * fake ids and secrets. A shown sheet stays pending until answered with an ending state, and each
 * answer reaches the recorder() handler with an end flag. Opening a new sheet cancels the open
 * one. state() must list settings without ever exposing the app key or any secret.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/Button.h"
#include "support/TempHome.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {

// Fake values of the kind a settings file holds.
const std::string kAppKey = "0123456789ab";
// The secrets are used only to check that none of them appears anywhere in the dumped state.
const std::string kWeChatSecret = "fake-wechat-secret";
const std::string kQQKey = "fake-qq-key";
const std::string kWeiboSecret = "fake-weibo-secret";

// One handler call, captured with its error reduced to its description.
struct Heard {
    ShareResponseState state;
    int platform;
    std::optional<std::string> error;
    bool end;
};

class ShareServiceTest : public ::testing::Test {
  protected:
    ShareServiceTest() {
        share.reset();
        share.registerApp(
            kAppKey, {SharePlatform::WeChat, SharePlatform::QQ, SharePlatform::SinaWeibo},
            [this](int platform) {
                share.connectPlatformKit(platform, "kit-" + sharePlatformName(platform));
            },
            [](int platform, SharePlatformConfig& config) {
                if (platform == SharePlatform::WeChat)
                    config.setupWeChat("wx-fake-id", kWeChatSecret);
                if (platform == SharePlatform::QQ)
                    config.setupQQ("qq-fake-id", kQQKey, ShareAuthType::Both);
                if (platform == SharePlatform::SinaWeibo)
                    config.setupSinaWeibo("weibo-fake-key", kWeiboSecret,
                                          "http://127.0.0.1/callback", ShareAuthType::Both);
            });
    }
    ~ShareServiceTest() override { share.reset(); }

    // Returns a handler that appends each answer to heard, so a test can check both how many
    // answers came and their order.
    ShareService::ShareStateHandler recorder() {
        return [this](ShareResponseState state, int platform,
                      const std::optional<ShareError>& error, bool end) {
            heard.push_back(Heard{state, platform,
                                  error ? std::optional(error->description) : std::nullopt, end});
        };
    }

    // Also sets QZone-specific parameters with an empty Image, which the share record later shows
    // as a null image.
    ShareParams goodsParams() const {
        ShareParams params;
        params.enableUseClientShare();
        params.setupShareParams("好物分享", {Image::fromURL("http://127.0.0.1/s.png")},
                                "http://127.0.0.1/goods/7", "奶粉", ShareContentType::Auto);
        params.setupQQParams("好物分享", "奶粉", "http://127.0.0.1/goods/7",
                             Image::fromURL("http://127.0.0.1/s.png"), Image(),
                             ShareContentType::WebPage, SharePlatform::QZone);
        return params;
    }

    support::TempHome home;
    ShareService& share = ShareService::shared();
    // The sheet's anchor; pendingShareAnchor must hand back this same pointer.
    std::shared_ptr<Button> anchor = std::make_shared<Button>();
    std::vector<Heard> heard;
};

// The platform list keeps registration order. Configs keep the real values, but state() shows
// appSecret only as "<set>" and the auth type as lower-case text.
TEST_F(ShareServiceTest, KeepsThePlatformsInOrderWithTheirSettingsButNeverShowsSecrets) {
    EXPECT_EQ(share.activePlatforms(), (std::vector<int>{SharePlatform::WeChat, SharePlatform::QQ,
                                                         SharePlatform::SinaWeibo}));
    ASSERT_NE(share.platformConfig(SharePlatform::SinaWeibo), nullptr);
    EXPECT_EQ(share.platformConfig(SharePlatform::SinaWeibo)->redirectUri,
              "http://127.0.0.1/callback");
    EXPECT_EQ(share.platformConfig(SharePlatform::QQ)->appKey, kQQKey);
    EXPECT_EQ(share.platformConfig(SharePlatform::QQ)->authType, ShareAuthType::Both);
    EXPECT_EQ(share.connectedKits().at(SharePlatform::QQ), "kit-QQ");

    const Json state = share.state();
    EXPECT_EQ(state["platforms"], Json::parse(R"(["WeChat","QQ","SinaWeibo"])"));
    EXPECT_EQ(state["configurations"]["WeChat"]["appId"], "wx-fake-id");
    EXPECT_EQ(state["configurations"]["WeChat"]["appSecret"], "<set>");
    EXPECT_EQ(state["configurations"]["SinaWeibo"]["authType"], "both");
    // The whole state is dumped and searched, so a secret leaking under any key would be caught.
    const std::string dumped = state.dump();
    for (const std::string& secret : {kAppKey, kWeChatSecret, kQQKey, kWeiboSecret}) {
        EXPECT_EQ(dumped.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ShareServiceTest, TheSheetWaitsForItsAnswerAndReportsItOnce) {
    // With an empty item list, the share record lists every active platform. The sheet is edited
    // after showing, and state() reflects that edit, so state reads the live sheet.
    auto sheet = share.showShareActionSheet(anchor, {}, goodsParams(), recorder());
    sheet->directSharePlatforms.push_back(SharePlatform::SinaWeibo);
    ASSERT_TRUE(share.hasPendingShare());
    EXPECT_EQ(share.pendingShareAnchor(), anchor);
    EXPECT_EQ(share.pendingShareParams()->qqParams.at(SharePlatform::QZone).type,
              ShareContentType::WebPage);
    EXPECT_EQ(share.state()["pendingShare"]["directSharePlatforms"], Json::array({"SinaWeibo"}));
    EXPECT_TRUE(heard.empty());

    // Begin is reported with end false and leaves the share pending; only Success ends it, after
    // which further answers are refused.
    EXPECT_TRUE(share.answerPendingShare(ShareResponseState::Begin, SharePlatform::WeChatSession));
    EXPECT_TRUE(share.hasPendingShare());
    EXPECT_TRUE(
        share.answerPendingShare(ShareResponseState::Success, SharePlatform::WeChatSession));
    EXPECT_FALSE(share.hasPendingShare());
    EXPECT_FALSE(share.answerPendingShare(ShareResponseState::Success));

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].state, ShareResponseState::Begin);
    EXPECT_FALSE(heard[0].end);
    EXPECT_EQ(heard[1].state, ShareResponseState::Success);
    EXPECT_EQ(heard[1].platform, SharePlatform::WeChatSession);
    EXPECT_TRUE(heard[1].end);
    EXPECT_FALSE(heard[1].error);

    const Json record = share.state()["shares"][0];
    EXPECT_EQ(record["state"], "success");
    EXPECT_EQ(record["items"], Json::parse(R"(["WeChat","QQ","SinaWeibo"])"));
    EXPECT_EQ(record["params"]["url"], "http://127.0.0.1/goods/7");
    EXPECT_EQ(record["params"]["clientShare"], true);
    EXPECT_EQ(record["params"]["qq"]["QZone"]["image"], nullptr);
}

// Showing a second sheet answers the first with Cancel before the second becomes pending.
TEST_F(ShareServiceTest, AFailureCarriesItsErrorAndANewSheetCancelsTheOpenOne) {
    share.showShareActionSheet(anchor, {}, goodsParams(), recorder());
    share.showShareActionSheet(anchor, {SharePlatform::QQ}, goodsParams(), recorder());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, ShareResponseState::Cancel);

    // Answered with platform 0, the failure is reported with QQ, the only item of the open sheet.
    // The error text is passed through as the description. shareResponseStateNamed knows "fail"
    // but not "failed".
    EXPECT_TRUE(share.answerPendingShare(*shareResponseStateNamed("fail"), 0, "网络错误"));
    EXPECT_FALSE(shareResponseStateNamed("failed"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].state, ShareResponseState::Fail);
    EXPECT_EQ(heard[1].platform, SharePlatform::QQ);
    EXPECT_EQ(heard[1].error, "网络错误");
}

// After reset no platform is registered, so no share becomes pending. The failure is not
// synchronous: it arrives, with an error, only when the main loop settles.
TEST_F(ShareServiceTest, NothingRegisteredToShareWithFailsOnTheMainLoop) {
    share.reset();
    share.showShareActionSheet(anchor, {}, goodsParams(), recorder());
    EXPECT_FALSE(share.hasPendingShare());
    EXPECT_TRUE(heard.empty());
    RunLoop::main().settle(1.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, ShareResponseState::Fail);
    EXPECT_TRUE(heard[0].error);
}

TEST_F(ShareServiceTest, ASocialSignInHandsOverTheAccountWhenAnswered) {
    std::vector<std::pair<ShareResponseState, SocialUser>> users;
    auto handler = [&](ShareResponseState state, const SocialUser& user,
                       const std::optional<ShareError>&) { users.emplace_back(state, user); };

    // Only one sign-in is pending at a time; its platform is readable until it is answered.
    share.getUserInfo(SharePlatform::QQ, handler);
    EXPECT_EQ(share.pendingSignInPlatform(), SharePlatform::QQ);
    SocialUser account;
    account.uid = "qq-uid-1";
    account.nickname = "小禾";
    // On Success the handed-over account has its platform set from the pending sign-in.
    EXPECT_TRUE(share.answerPendingSignIn(ShareResponseState::Success, account));
    EXPECT_FALSE(share.hasPendingSignIn());

    share.getUserInfo(SharePlatform::WeChat, handler);
    EXPECT_TRUE(share.answerPendingSignIn(ShareResponseState::Cancel, account));

    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].second.uid, "qq-uid-1");
    EXPECT_EQ(users[0].second.platform, SharePlatform::QQ);
    EXPECT_EQ(users[1].first, ShareResponseState::Cancel);
    EXPECT_EQ(users[1].second.uid, "");  // a cancelled sign-in hands over no account
    // The record keeps a uid only for a successful sign-in.
    EXPECT_EQ(share.state()["signIns"],
              Json::parse(R"([{"platform":"QQ","state":"success","uid":"qq-uid-1"},
                              {"platform":"WeChat","state":"cancel"}])"));
}

}  // namespace
