/*
 * Checks that a reply lacking repMsg, or carrying it as null, shows an empty message on each
 * sign-in screen rather than a null placeholder. Each case builds its own harness after resetting
 * the kits, with the probe forced reachable for the whole test. Every harness gets a default 00
 * reply, a signed-out first launch, and one scripted reply for the operation under test. After the
 * case's actions, exactly one request must have been sent. Then either the alert's title, empty
 * message and buttons are checked, or, when no buttons are listed, a single empty hint is
 * expected.
 */
#include "SignInFixture.h"

#include <functional>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The network probe says "reachable" while a test runs.
struct Reachable {
    // The destructor clears the override, so later tests see the real probe answer.
    Reachable() { platform::Reachability::setOverride(true); }
    ~Reachable() { platform::Reachability::setOverride(std::nullopt); }
};

// The sign-in screens' alerts and hints built from a reply that carries no
// "repMsg": each keeps its title and buttons, with an empty message.
TEST(MissingMessage, AlertsAndHintsOfRepliesWithoutAMessageShowAnEmptyMessage) {
    const Reachable reachable;
    struct Case {
        const char* where;
        const char* operation;
        Json reply;
        std::function<void(support::AppHarness&)> act;
        std::vector<std::string> buttons;  // of the alert; none: a hint shows
    };
    // Builds an action that opens a screen through its link, types a number and requests a code,
    // advancing one tick so the delayed request goes out.
    auto requestCode = [](const char* link, const char* placeholder) {
        return [link, placeholder](support::AppHarness& app) {
            ASSERT_TRUE(app.tap(link));
            ASSERT_TRUE(app.type(placeholder, "13800138000"));
            ASSERT_TRUE(app.tap("获取验证码"));
            ASSERT_TRUE(app.advance(1));
        };
    };
    const Case cases[] = {
        {"log-in refused", "login/index", {{"repCode", "99"}},
         [](support::AppHarness& app) {
             ASSERT_TRUE(app.type("请输入手机号", "13800138000"));
             ASSERT_TRUE(app.type("请输入密码", "abc123"));
             ASSERT_TRUE(app.tap("登  录"));
         },
         {"确定"}},
        {"registration code refused", "send/code", {{"repCode", "05"}, {"repMsg", nullptr}},
         requestCode("免费注册", "输入手机号码"), {"确定"}},
        {"registration code sent", "send/code", {{"repCode", "00"}, {"listData", {{"code", "1234"}}}},
         requestCode("免费注册", "输入手机号码"), {}},
        {"recovery code sent", "send/code", {{"repCode", "00"}, {"listData", {{"code", "1234"}}}},
         requestCode("忘记密码", "输入手机号码"), {}},
        {"recovery answered", "shop/forget_member_password", {{"repCode", "00"}, {"listData", Json::array()}},
         [](support::AppHarness& app) {
             ASSERT_TRUE(app.tap("忘记密码"));
             ASSERT_TRUE(app.type("输入手机号码", "13800138000"));
             ASSERT_TRUE(app.type("输入验证码", "5678"));
             ASSERT_TRUE(app.tap("确认更改"));
         },
         {"取消", "确定"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets freshly reset kits and a new harness, so nothing from the previous case
        // carries over.
        platform::resetKits();
        support::AppHarness app([] { return AppDelegate::create(); });
        app.store().defaultReply(Json{{"repCode", "00"}, {"listData", Json::array()}});
        app.store().reply(c.operation, c.reply);
        app.setDefault("isFirstLoad", true);
        app.setDefault("userid", "0");
        ASSERT_TRUE(app.launch());
        c.act(app);
        ASSERT_EQ(app.store().requestCount(c.operation), 1u);
        if (c.buttons.empty()) {
            EXPECT_FALSE(app.alert());
            EXPECT_EQ(app.hints(), std::vector<std::string>{""});
        } else {
            auto alert = app.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, "提示");
            EXPECT_EQ(alert->message, "");
            EXPECT_EQ(alert->buttons, c.buttons);
        }
        // Neither common rendering of a null value may appear anywhere on screen.
        EXPECT_FALSE(app.isShowing("(null)", true));
        EXPECT_FALSE(app.isShowing("<null>", true));
    }
}

}  // namespace
