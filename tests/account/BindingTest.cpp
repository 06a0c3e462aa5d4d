/*
 * Tests of the phone and email binding screens. An empty starting value opens the bind mode, and a
 * known value opens the change mode with an extra field for the old value. The code button checks
 * the old value and the new one, then sends the code request and starts a sixty-second countdown.
 * Confirming sends the new value with the code. A changed phone number ends the session, while an
 * email change keeps the screen.
 */
#include "MemberAccountFixture.h"

#include "account/KNLockPhoneController.h"
#include "account/LockEmailViewController.h"
#include "account/LoginViewController.h"
#include "platform/kits/PushService.h"

namespace {

using Json = nlohmann::ordered_json;

class PhoneBindingTest : public MemberAccountTest {};

TEST_F(PhoneBindingTest, TheModesPlaceTheirRows) {
    struct Case {
        std::string number;
        const char* title;
        double newRowY, codeRowY;
    };
    // In change mode the old-number row is added, which pushes the new-number row from 20 to 70
    // and the code row from 80 to 130.
    for (const Case& c : {Case{"", "绑定手机", 20, 80}, Case{"13812348000", "修改手机", 70, 130}}) {
        SCOPED_TRACE(c.title);
        auto screen = open(KNLockPhoneController::create(c.number));
        EXPECT_EQ(screen->navigationItem().title(), c.title);
        EXPECT_EQ(screen->textFieldPhoneNumber->superview()->frame().y(), c.newRowY);
        EXPECT_EQ(screen->textFieldCode->superview()->frame().y(), c.codeRowY);
        EXPECT_EQ(static_cast<bool>(screen->textFieldOldPhoneNumber), !c.number.empty());
        ASSERT_TRUE(app.back());
    }
}

TEST_F(PhoneBindingTest, AnOldNumberOneDigitOffStartsNoCountdown) {
    auto screen = open(KNLockPhoneController::create("13812348000"));
    // The old number must match exactly. One digit off, a trailing space or an empty field each
    // bring the same alert and start no countdown.
    for (const char* old : {"13812348001", "1381234800 ", ""}) {
        SCOPED_TRACE(old);
        screen->textFieldOldPhoneNumber->setText(old);
        screen->textFieldPhoneNumber->setText("13900001111");
        ASSERT_TRUE(app.tap("获取验证码"));
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->message, "请输入正确的旧手机号");
        closeAlert();
        EXPECT_FALSE(screen->countdown->isCounting());
    }
    screen->textFieldOldPhoneNumber->setText("13812348000");
    // With the old number right, a ten-digit new number is refused before any request goes out.
    screen->textFieldPhoneNumber->setText("1390000111");
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请输入11位手机号");
    closeAlert();
    ASSERT_TRUE(app.advance(2));
    EXPECT_EQ(app.store().requestCount("member_index/send_bind_mobile"), 0u);
}

TEST_F(PhoneBindingTest, AChangedNumberEndsTheSessionOnTheLogInScreen) {
    auto screen = open(KNLockPhoneController::create("13812348000"));
    app.store().reply("member_index/send_bind_mobile", {{"repCode", "00"}, {"repMsg", "验证码已发送"}});
    app.store().reply("member_index/upmobile", {{"repCode", "00"}, {"repMsg", "绑定成功"}});
    ASSERT_TRUE(app.type("请输入旧手机号", "13812348000"));
    // Twelve digits are typed but only eleven are sent. Likewise, the five-digit code below is
    // sent as "1234".
    ASSERT_TRUE(app.type("输入新手机号码", "139000011112"));
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(sent("member_index/send_bind_mobile"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"tel", "13900001111"}}));
    EXPECT_TRUE(app.hints().empty());
    EXPECT_EQ(screen->buttonCode->currentTitle(), "60秒后重发");

    ASSERT_TRUE(app.type("输入验证码", "12345"));
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(sent("member_index/upmobile"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"tel", "13900001111"}, {"verify", "1234"}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"绑定成功"});
    // A successful change signs the user out: userid becomes "0", the login screen opens, the push
    // alias is cleared and the cart defaults are zeroed.
    EXPECT_EQ(app.defaults()["userid"], "0");
    EXPECT_EQ(app.topScreen(), "LoginViewController");
    EXPECT_TRUE(platform::PushService::shared().alias().empty());
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "0"}, {"totalAmount", "0.00"}}));
}

TEST_F(PhoneBindingTest, AGuestIsAskedToLogInAndARefusalKeepsTheInput) {
    auto screen = open(KNLockPhoneController::create(""));
    // With userid "0", confirming only asks the user to log in and sends nothing.
    app.setDefault("userid", "0");
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(app.store().requestCount("member_index/upmobile"), 0u);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    closeAlert();

    app.setDefault("userid", "1024");
    app.store().reply("member_index/upmobile", {{"repCode", "03"}, {"repMsg", "验证码错误"}});
    screen->textFieldPhoneNumber->setText("13900001111");
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(sent("member_index/upmobile"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"tel", "13900001111"}, {"verify", ""}}));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "验证码错误");
    closeAlert();
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_EQ(screen->textFieldPhoneNumber->text(), "13900001111");
}

class EmailBindingTest : public MemberAccountTest {};

TEST_F(EmailBindingTest, AnEmptyAddressStillAsksForACode) {
    auto screen = open(LockEmailViewController::create(""));
    EXPECT_TRUE(app.isShowing("我们会将验证码发送到您的邮箱，请登录邮箱查看。"));
    app.store().reply("member_index/send_bind_email", {{"repCode", "00"}, {"repMsg", "已发送"}});
    // The email screen does not check the address before asking for a code. An empty email is sent
    // and the countdown starts.
    ASSERT_TRUE(app.tap("获取验证码"));
    EXPECT_TRUE(screen->countdown->isCounting());
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(sent("member_index/send_bind_email"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"email", ""}}));
    EXPECT_TRUE(app.hints().empty());

    app.store().reply("member_index/send_bind_email", {{"repCode", "99"}, {"repMsg", "邮箱格式不正确"}});
    // After sixty seconds in all, the button reads "重发验证码" and can be tapped again.
    ASSERT_TRUE(app.advance(59));
    ASSERT_TRUE(app.tap("重发验证码"));
    ASSERT_TRUE(app.advance(1));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "邮箱格式不正确");
    // A refused resend shows its message and resets the button to "发送验证码".
    EXPECT_EQ(screen->buttonCode->currentTitle(), "发送验证码");
}

TEST_F(EmailBindingTest, TheChangeModeChecksTheOldAddressExactlyAndSendsUpemail) {
    auto screen = open(LockEmailViewController::create("Mama@helan.cn"));
    EXPECT_EQ(screen->navigationItem().title(), "修改邮箱");
    screen->textFieldOldPhoneNumber->setText("mama@helan.cn");
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请输入正确的旧邮箱号");
    closeAlert();
    EXPECT_FALSE(screen->countdown->isCounting());

    // No one to tell: the screen stays after the binding.
    app.store().reply("member_index/upemail", {{"repCode", "00"}, {"repMsg", "ok"}});
    screen->textFieldPhoneNumber->setText("baba@helan.cn");
    screen->textFieldCode->setText("777777");
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(sent("member_index/upemail"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"email", "baba@helan.cn"}, {"verify", "777777"}}));
    // Change mode sends upemail rather than bind_email.
    EXPECT_EQ(app.store().requestCount("member_index/bind_email"), 0u);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"绑定成功"});
    EXPECT_EQ(app.topViewController(), screen);

    ASSERT_TRUE(app.advance(3));
    // A dropped connection brings the same network hint as an HTTP error.
    app.store().fault("member_index/upemail", support::Fault::closeConnection());
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
}

}  // namespace
