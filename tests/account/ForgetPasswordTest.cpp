/*
 * Drives the password-recovery screen through the sign-in harness. Each test launches the app,
 * opens recovery from the log-in screen and scripts store replies for the code and recovery
 * operations. It then taps, types and advances the clock, and checks which requests go out, with
 * which fields, and which alerts, hints and button titles follow. SetUp leaves the screen pointer
 * and a successful code reply in place, so a test that wants another answer replaces the reply
 * before the tap that sends it. Advancing the clock is what lets the delayed code request and the
 * 60-second countdown progress.
 */
#include "SignInFixture.h"

#include "account/ForgetViewController.h"
#include "foundation/Session.h"

namespace {

using Json = nlohmann::ordered_json;

class ForgetPasswordTest : public SignInTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        ASSERT_TRUE(app.tap("忘记密码"));
        ASSERT_EQ(app.topScreen(), "ForgetViewController");
        screen = app.top<ForgetViewController>();
        // This default success reply means any code request gets an answer. A test replaces it
        // when it needs a refusal.
        app.store().reply("send/code", {{"repCode", "00"}, {"repMsg", "验证码已发送"}, {"listData", {{"code", "1234"}}}});
    }
    std::shared_ptr<ForgetViewController> screen;
};

// The code request is not sent by the tap itself. Nothing is logged until one tick passes, and
// then exactly two fields go out in order: t set to 2 and the mobile number.
TEST_F(ForgetPasswordTest, TheCodeRequestAsksForARecoveryCodeAndKeepsNothing) {
    ASSERT_TRUE(app.type("输入手机号码", "13800138000"));
    ASSERT_TRUE(app.tap("获取验证码"));
    EXPECT_EQ(app.store().requestCount("send/code"), 0u);
    ASSERT_TRUE(app.advance(1));
    auto sent = app.store().lastRequest("send/code");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"t", "mobile"}));
    EXPECT_EQ(sent->field("t"), "2");
    EXPECT_EQ(sent->field("mobile"), "13800138000");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"验证码已发送"});
    // One tick after the tap the countdown already shows its start of 60. Another 59 ticks bring
    // it to the resend title with the button enabled again, so the wait ends 60 ticks after the
    // request.
    EXPECT_EQ(screen->buttonCode->currentTitle(), "60秒后重发");
    ASSERT_TRUE(app.advance(59));
    EXPECT_EQ(screen->buttonCode->currentTitle(), "重发验证码");
    EXPECT_TRUE(screen->buttonCode->isUserInteractionEnabled());
}

// The code button judges only length, so eleven spaces are refused there. The confirm button lets
// them through and sends them untrimmed with an empty verif field.
TEST_F(ForgetPasswordTest, ElevenBlanksGetNoCodeButPassTheConfirmation) {
    screen->textFieldPhoneNumber->setText("           ");
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请输入11位手机号");
    closeAlert();
    // The refused tap must leave the countdown idle, so the user is not made to wait.
    EXPECT_FALSE(screen->countdown->isCounting());

    // A 99 refusal shows the server's repMsg in an alert with a single button.
    app.store().reply("shop/forget_member_password", {{"repCode", "99"}, {"repMsg", "手机号未注册"}});
    ASSERT_TRUE(app.tap("确认更改"));
    auto sent = app.store().lastRequest("shop/forget_member_password");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"phone", "verif"}));
    EXPECT_EQ(sent->field("phone"), "           ");
    EXPECT_EQ(sent->field("verif"), "");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "手机号未注册");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
}

// Ten digits trip the 11-digit alert at both buttons, while an empty field gets the fill-in alert
// at confirm. After two more seconds every logged request is an index/app_version one, so none of
// these taps sent anything.
TEST_F(ForgetPasswordTest, AShortNumberIsRefusedAtBothButtons) {
    screen->textFieldPhoneNumber->setText("1380013800");
    for (const char* button : {"获取验证码", "确认更改"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(app.tap(button));
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->message, "请输入11位手机号");
        closeAlert();
    }
    screen->textFieldPhoneNumber->setText("");
    ASSERT_TRUE(app.tap("确认更改"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请填写手机号码");
    closeAlert();
    ASSERT_TRUE(app.advance(2));
    EXPECT_EQ(app.store().requestCount(), app.store().requestCount("index/app_version"));
}

// Typing drops the twelfth phone digit and the fifth code digit.
TEST_F(ForgetPasswordTest, TheLimitsLookOnlyAtWhereAnEditStarts) {
    ASSERT_TRUE(app.type("输入手机号码", "138001380001"));
    EXPECT_EQ(screen->textFieldPhoneNumber->text(), "13800138000");
    ASSERT_TRUE(app.type("输入验证码", "12345"));
    EXPECT_EQ(screen->textFieldCode->text(), "1234");
    // A paste over the whole empty field goes in whole.
    auto phone = screen->textFieldPhoneNumber;
    // Emptying the field makes the next replacement start at position zero, which the limit lets
    // through at any length.
    ASSERT_TRUE(phone->replaceText(""));
    EXPECT_TRUE(phone->replaceText("12345678901234567890"));
    EXPECT_EQ(phone->text(), "12345678901234567890");
}

// On success the server's message shows in a two-button alert. Cancel keeps the screen and the
// typed code, and only confirm returns to log-in, with the session's user id still 0. The driver
// tap returns before the reply is handled, which is why the loading HUD can be checked before
// settle.
TEST_F(ForgetPasswordTest, TheServersMessageReturnsToLogInOnlyWithConfirm) {
    screen->textFieldPhoneNumber->setText("13800138000");
    screen->textFieldCode->setText("5678");
    app.store().reply("shop/forget_member_password",
                      {{"repCode", "00"}, {"repMsg", "新密码已发送到您的手机"}, {"listData", Json::array()}});
    ASSERT_TRUE(app.driver().tap("确认更改"));
    EXPECT_EQ(app.hud(), "加载中...");
    ASSERT_TRUE(app.settle());
    auto sent = app.store().lastRequest("shop/forget_member_password");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("phone"), "13800138000");
    EXPECT_EQ(sent->field("verif"), "5678");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->title, "提示");
    EXPECT_EQ(app.alert()->message, "新密码已发送到您的手机");
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", "确定"}));
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_EQ(app.topScreen(), "ForgetViewController");
    EXPECT_EQ(screen->textFieldCode->text(), "5678");

    // The scripted success reply is still in place, so a second confirm brings the alert back, and
    // its confirm button navigates.
    ASSERT_TRUE(app.tap("确认更改"));
    ASSERT_TRUE(app.tap("确定"));
    EXPECT_EQ(app.topScreen(), "LoginViewController");
    EXPECT_EQ(Session::userid(), "0");
}

// A closed connection gives a network hint instead of an alert, raised 50 points per hintOffset.
// The confirm button works again afterwards, so a second tap makes a second request. A 03 refusal
// of the code request resets the button to its first title and enables it, so no countdown is left
// running.
TEST_F(ForgetPasswordTest, FailuresGiveTheHintHigherAndTheButtonsBack) {
    screen->textFieldPhoneNumber->setText("13800138000");
    app.store().fault("shop/forget_member_password", support::Fault::closeConnection());
    ASSERT_TRUE(app.tap("确认更改"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(hintOffset(), -50);
    ASSERT_TRUE(app.advance(2));
    ASSERT_TRUE(app.tap("确认更改"));
    EXPECT_EQ(app.store().requestCount("shop/forget_member_password"), 2u);

    app.store().reply("send/code", {{"repCode", "03"}, {"repMsg", "请稍后再试"}});
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.advance(1));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请稍后再试");
    EXPECT_EQ(screen->buttonCode->currentTitle(), "发送验证码");
    EXPECT_TRUE(screen->buttonCode->isUserInteractionEnabled());
}

// With the probe forced off, the code button still starts its countdown one tick later but sends
// nothing. The offline hint appears at the same raised offset.
TEST_F(ForgetPasswordTest, OfflineTheCountdownRunsWithoutARequestAndTheHintStandsHigher) {
    EXPECT_EQ(app.command("network off"), "ok: the network probe answers off\n");
    screen->textFieldPhoneNumber->setText("13800138000");
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"当前网络不可用，请检查您的网络设置。"});
    EXPECT_EQ(hintOffset(), -50);
    EXPECT_EQ(screen->buttonCode->currentTitle(), "60秒后重发");
    EXPECT_EQ(app.store().requestCount("send/code"), 0u);
}

}  // namespace
