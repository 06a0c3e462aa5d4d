/*
 * Tests for the registration form: per-field length limits, the verification-code countdown, the
 * order of submit checks, the agreement tick, and the success path into the session and the baby
 * form, including binding a third-party sign-in. SetUp opens the form from the login screen and
 * registers a code reply carrying "1234". The code request goes out at the countdown's first tick,
 * one second after the tap, and the countdown runs sixty seconds. `requestCode` walks that flow
 * until the form holds the code and the hint has gone. `fill` sets the remaining fields directly,
 * bypassing typing limits.
 */
#include "SignInFixture.h"

#include "account/BabyInformationViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterController.h"
#include "app/AgreementViewController.h"
#include "app/MainViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "platform/kits/PushService.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::PushService;

Json codeSent(const std::string& code = "1234") {
    // The returned code is what the form compares the typed code against, as codeString.
    return {{"repCode", "00"}, {"repMsg", "验证码已发送"}, {"listData", {{"code", code}}}};
}

class RegisterTest : public SignInTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        ASSERT_TRUE(app.tap("免费注册"));
        ASSERT_EQ(app.topScreen(), "RegisterController");
        form = app.top<RegisterController>();
        // Registered after the form opens; tests that need a refusal or fault replace it.
        app.store().reply("send/code", codeSent());
    }
    std::shared_ptr<platform::Button> codeButton() { return form->buttonCode; }
    // A code requested and its countdown run out, so the form is ready to submit.
    void requestCode() {
        ASSERT_TRUE(app.tap("获取验证码"));
        // One second fires the first tick, which sends the request and stores the returned code.
        ASSERT_TRUE(app.advance(1));
        ASSERT_EQ(form->codeString, "1234");
        ASSERT_TRUE(app.advance(2));  // the hint goes
    }
    void fill(const std::string& code = "1234", const std::string& password = "abc123",
              const std::string& confirm = "abc123", const std::string& invitation = "HLU0012") {
        form->textFieldCode->setText(code);
        form->textFieldOne->setText(password);
        form->textFieldTwo->setText(confirm);
        form->textFieldPromotionCode->setText(invitation);
    }
    std::shared_ptr<MainViewController> rootTabs() {
        // Null when the window's root is not the tab controller.
        return std::dynamic_pointer_cast<MainViewController>(app.driver().window()->rootViewController());
    }

    std::shared_ptr<RegisterController> form;
};

// The limits are 11 for the phone, 4 for the code and 20 for each password; 40 invitation
// characters are all kept. For example, "138001380001" keeps its first eleven digits.
TEST_F(RegisterTest, TypingStopsAtEachFieldsLimit) {
    struct Case {
        const char* placeholder;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"输入手机号码", "138001380001", "13800138000"},
        {"输入验证码", "12345", "1234"},
        {"6-20位数字或字母", "abcdefghij0123456789xy", "abcdefghij0123456789"},
        {"再次输入密码", "abcdefghij0123456789xy", "abcdefghij0123456789"},
        {"请输入邀请码", std::string(40, 'U'), std::string(40, 'U')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placeholder);
        ASSERT_TRUE(app.type(c.placeholder, c.typed));
        EXPECT_EQ(field(c.placeholder)->text(), c.kept);
    }
    // The last character of a full field can still go.
    auto phone = field("输入手机号码");
    // A full field still accepts a backspace, so the limit only blocks growth.
    EXPECT_TRUE(phone->becomeFirstResponder());
    EXPECT_TRUE(phone->deleteBackward());
}

TEST_F(RegisterTest, TheCountdownAsksForTheCodeAtOneSecondAndRunsSixtySeconds) {
    ASSERT_TRUE(app.type("输入手机号码", "13800138000"));
    ASSERT_TRUE(app.tap("获取验证码"));
    // The tap disables the button but sends nothing yet.
    EXPECT_EQ(app.store().requestCount("send/code"), 0u);
    EXPECT_FALSE(codeButton()->isUserInteractionEnabled());
    // The number as it stands at the first tick is the one sent.
    form->textFieldPhoneNumber->setText("13900139000");
    ASSERT_TRUE(app.advance(1));
    auto sent = app.store().lastRequest("send/code");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"t", "mobile"}));
    // t is "1" for a plain registration; the binding test expects "3".
    EXPECT_EQ(sent->field("t"), "1");
    EXPECT_EQ(sent->field("mobile"), "13900139000");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"验证码已发送"});
    // The title counts down one per second: 60 at second 1, 2 at second 59, and the reset title at
    // second 60.
    EXPECT_EQ(codeButton()->currentTitle(), "60秒后重发");
    EXPECT_EQ(codeButton()->backgroundColor(), platform::Color::rgb(204, 204, 204));
    EXPECT_EQ(codeButton()->layer().borderWidth, 0.5);

    // A tap while it runs changes nothing.
    app.tap("60秒后重发");
    // Neither this tap nor keyboardHidden on the button disturbs the running count, as the title
    // and the single request below show.
    form->keyboardHidden(*codeButton());
    ASSERT_TRUE(app.advance(58));
    EXPECT_EQ(codeButton()->currentTitle(), "2秒后重发");
    EXPECT_EQ(app.store().requestCount("send/code"), 1u);
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(codeButton()->currentTitle(), "重发验证码");
    EXPECT_TRUE(codeButton()->isUserInteractionEnabled());
    EXPECT_EQ(codeButton()->backgroundColor(), platform::Color::rgb(251, 124, 175));
    EXPECT_EQ(codeButton()->layer().borderWidth, 0);
    // When the countdown ends, codeTimer returns to 60, ready for another run.
    EXPECT_EQ(form->countdown->codeTimer, 60);
    EXPECT_FALSE(form->countdown->isCounting());
    ASSERT_TRUE(app.advance(5));
    EXPECT_EQ(codeButton()->currentTitle(), "重发验证码");
    EXPECT_EQ(app.store().requestCount("send/code"), 1u);
}

TEST_F(RegisterTest, AShortOrBlankNumberGetsNoCode) {
    // Eleven spaces have the right length but are still refused, so the check is more than a
    // length test. Neither entry starts a countdown.
    for (const char* phone : {"1380013800", "           "}) {
        SCOPED_TRACE(phone);
        form->textFieldPhoneNumber->setText(phone);
        ASSERT_TRUE(app.tap("获取验证码"));
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->message, "请输入11位手机号");
        closeAlert();
        EXPECT_FALSE(form->countdown->isCounting());
    }
    ASSERT_TRUE(app.advance(2));
    EXPECT_EQ(app.store().requestCount("send/code"), 0u);
    EXPECT_EQ(codeButton()->currentTitle(), "获取验证码");
}

TEST_F(RegisterTest, ARefusedOrFailedCodeRequestResetsTheButtonAtOnce) {
    form->textFieldPhoneNumber->setText("13800138000");
    // A refusal shows repMsg in an alert. It resets the button at once to 发送验证码 and leaves
    // codeString "0", so no earlier code stays valid.
    app.store().reply("send/code", {{"repCode", "03"}, {"repMsg", "发送过于频繁"}});
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.advance(1));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "发送过于频繁");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
    EXPECT_EQ(codeButton()->currentTitle(), "发送验证码");
    EXPECT_TRUE(codeButton()->isUserInteractionEnabled());
    EXPECT_FALSE(form->countdown->isCounting());
    EXPECT_EQ(form->countdown->codeTimer, 60);
    EXPECT_EQ(form->codeString, "0");
    closeAlert();

    // An HTTP failure shows the network hint instead of an alert. The count of two confirms that
    // the retitled button still sends.
    app.store().fault("send/code", support::Fault::httpStatus(500));
    ASSERT_TRUE(app.tap("发送验证码"));
    ASSERT_TRUE(app.advance(1));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(codeButton()->currentTitle(), "发送验证码");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(hintOffset(), 150 - 200);
    ASSERT_TRUE(app.advance(3));
    EXPECT_EQ(app.store().requestCount("send/code"), 2u);
}

TEST_F(RegisterTest, OfflineAtTheFirstTickTheCountdownGoesOnWithoutARequest) {
    // While offline, the first tick shows a hint and sends nothing, but the countdown keeps
    // running.
    platform::Reachability::setOverride(false);
    form->textFieldPhoneNumber->setText("13800138000");
    ASSERT_TRUE(app.tap("获取验证码"));
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"当前网络不可用，请检查您的网络设置。"});
    EXPECT_EQ(hintOffset(), -50);
    EXPECT_EQ(codeButton()->currentTitle(), "60秒后重发");
    EXPECT_TRUE(codeButton()->isUserInteractionEnabled());
    // Still one countdown: another tap is ignored.
    ASSERT_TRUE(app.tap("60秒后重发"));
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(codeButton()->currentTitle(), "59秒后重发");
    EXPECT_EQ(app.store().requestCount("send/code"), 0u);
}

TEST_F(RegisterTest, ALeftScreenStillSendsItsCodeRequestAndLivesUntilTheCountdownEnds) {
    form->textFieldPhoneNumber->setText("13800138000");
    ASSERT_TRUE(app.tap("获取验证码"));
    // The test drops its own reference and pops the screen. The request still goes out at the
    // tick, and the weak pointer shows the controller lives through second 59 and is freed at
    // second 60.
    std::weak_ptr<RegisterController> weak = form;
    form.reset();
    ASSERT_TRUE(app.back());
    ASSERT_EQ(app.topScreen(), "LoginViewController");
    ASSERT_TRUE(app.advance(1));
    EXPECT_EQ(app.store().requestCount("send/code"), 1u);
    ASSERT_TRUE(app.advance(58));
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(app.advance(1));
    EXPECT_TRUE(weak.expired());
}

// Each case breaks one field and expects the message of the first failing check. The order runs:
// phone, code and password present, code length, password characters, confirmation, invitation,
// and last the code match. "xS00x" passes the invitation check by containing S00, so the wrong
// code is reached.
TEST_F(RegisterTest, TheSubmitChecksStopAtTheFirstFailureAndSendNothing) {
    form->textFieldPhoneNumber->setText("13800138000");
    requestCode();
    struct Case {
        const char* name;
        std::string phone, code, password, confirm, invitation;
        const char* message;
    } cases[] = {
        {"no phone", "", "1234", "abc123", "abc123", "U001", "请填写手机号码"},
        {"short phone", "1380013800", "1234", "abc123", "abc123", "U001", "请输入11位手机号"},
        {"no code", "13800138000", "", "abc123", "abc123", "U001", "请填写您的验证码和密码"},
        {"three-digit code", "13800138000", "123", "abc123", "abc123", "U001", "请填写四位验证码"},
        {"symbol in password", "13800138000", "1234", "abc-12", "abc-12", "U001",
         "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)"},
        {"confirmation differs", "13800138000", "1234", "abc123", "abc124", "U001", "两次密码输入不一样"},
        {"empty invitation", "13800138000", "1234", "abc123", "abc123", "", "推广码错误"},
        {"blank invitation", "13800138000", "1234", "abc123", "abc123", "    ", "推广码错误"},
        {"three-character invitation", "13800138000", "1234", "abc123", "abc123", "U00", "推广码错误"},
        {"invitation without U00 or S00", "13800138000", "1234", "abc123", "abc123", "abcd", "推广码错误"},
        {"wrong code", "13800138000", "4321", "abc123", "abc123", "xS00x", "验证码错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->textFieldPhoneNumber->setText(c.phone);
        fill(c.code, c.password, c.confirm, c.invitation);
        ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
        ASSERT_TRUE(app.alert());
        EXPECT_EQ(app.alert()->title, "提示");
        EXPECT_EQ(app.alert()->message, c.message);
        EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
        closeAlert();
    }
    EXPECT_EQ(app.store().requestCount("login/register"), 0u);
    // Every failure gave the button back.
    form->textFieldPhoneNumber->setText("13800138000");
    fill("1234", "abc123", "abc123", "S001");
    app.store().reply("login/register", {{"repCode", "99"}, {"repMsg", "手机号已注册"}});
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    EXPECT_EQ(app.store().requestCount("login/register"), 1u);
}

TEST_F(RegisterTest, WithoutARequestedCodeEveryCodeIsWrong) {
    form->textFieldPhoneNumber->setText("13800138000");
    // Without a requested code, the stored value matches no typed code.
    fill("0000");
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "验证码错误");
}

TEST_F(RegisterTest, TheAgreementTickAndLink) {
    // Tag 102 is the agreement tick, which starts ticked; one tap clears it.
    auto tick = tagged<platform::Button>(102);
    ASSERT_TRUE(tick);
    ASSERT_TRUE(tapView(tick));
    EXPECT_FALSE(form->isAgreement);
    EXPECT_EQ(tick->currentBackgroundImage().name(), "agreement_NO");
    form->textFieldPhoneNumber->setText("13800138000");
    // With the tick cleared, the agreement message appears ahead of the code and password checks,
    // even though those fields are empty.
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请阅读使用条款和隐私政策");
    closeAlert();
    ASSERT_TRUE(tapView(tick));
    EXPECT_EQ(tick->currentBackgroundImage().name(), "agreement_YES");

    app.store().page("api/index.php?act=login&op=register_body", "<html><body>用户协议正文</body></html>");
    ASSERT_TRUE(app.tap("《禾岚宝贝用户协议》"));
    auto page = app.top<AgreementViewController>();
    ASSERT_TRUE(page);
    // The agreement page loads the store's base URL plus the register_body path.
    EXPECT_EQ(page->url, app.store().baseURL() + "api/index.php?act=login&op=register_body");
    EXPECT_TRUE(app.isShowing("用户注册协议"));
}

TEST_F(RegisterTest, ARegistrationWritesTheSessionBeforeItsAlertAndOpensTheBabyForm) {
    Session::setMessageRemind(false);
    form->textFieldPhoneNumber->setText("13800138000");
    requestCode();
    fill("1234", "abc123", "abc123", "HLU0012");
    app.store().reply("login/register", member("4096"));
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));

    auto sent = app.store().lastRequest("login/register");
    ASSERT_TRUE(sent);
    // Field order matters here: phone, verif, password, password_confirm, inviter_code.
    EXPECT_EQ(sent->fieldNames(),
              (std::vector<std::string>{"phone", "verif", "password", "password_confirm", "inviter_code"}));
    EXPECT_EQ(sent->field("verif"), "1234");
    EXPECT_EQ(sent->field("inviter_code"), "HLU0012");

    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "注册成功，请问是否登录");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"登录"});
    // These session, address and push values are already set while the alert is still showing.
    EXPECT_EQ(Session::userid(), "4096");
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "7");
    EXPECT_EQ(PushService::shared().alias(), "4096");
    EXPECT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());

    // Login installs the tab controller as both the window root and the delegate's controller,
    // with the baby form on top.
    ASSERT_TRUE(app.tap("登录"));
    auto tabs = rootTabs();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(AppDelegate::shared()->viewController(), tabs);
    EXPECT_EQ(app.topScreen(), "BabyInformationViewController");
}

TEST_F(RegisterTest, AfterLogOutARegistrationReturnsToTheKeptTabBar) {
    auto kept = MainViewController::create();
    AppDelegate::shared()->setViewController(kept);
    // A login screen created with 2 passes that value to the form as where; the registration then
    // returns to the kept tab controller instead of a new one.
    app.driver().window()->setRootViewController(platform::NavigationController::create(LoginViewController::create(2)));
    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(app.tap("免费注册"));
    form = app.top<RegisterController>();
    ASSERT_EQ(form->where, 2);
    form->textFieldPhoneNumber->setText("13800138000");
    requestCode();
    fill();
    app.store().reply("login/register", member());
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    ASSERT_TRUE(app.tap("登录"));
    EXPECT_EQ(rootTabs(), kept);
    EXPECT_EQ(app.topScreen(), "BabyInformationViewController");
}

TEST_F(RegisterTest, ARefusedOrFailedRegistrationKeepsTheForm) {
    form->textFieldPhoneNumber->setText("13800138000");
    requestCode();
    fill();
    // A refusal shows its repMsg and keeps the filled form.
    app.store().reply("login/register", {{"repCode", "03"}, {"repMsg", "邀请码不存在"}});
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "邀请码不存在");
    closeAlert();

    // A body that is not JSON gives the network hint with no alert.
    app.store().fault("login/register", support::Fault::notJsonBody(), 1);
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(hintOffset(), -50);

    // A success without a member record shows nothing either.
    app.store().reply("login/register", {{"repCode", "00"}, {"repMsg", "ok"}});
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(app.store().requestCount("login/register"), 3u);
    EXPECT_EQ(Session::userid(), "0");
    EXPECT_EQ(form->textFieldPromotionCode->text(), "HLU0012");
    EXPECT_EQ(app.topScreen(), "RegisterController");
}

// The whole binding road, as a new user with a WeChat account walks it.
TEST_F(RegisterTest, AnUnknownWeChatAccountIsBoundByTheSevenFieldRegistration) {
    // An unbound third-party sign-in, answered with repCode "01", opens the registration form for
    // binding.
    ASSERT_TRUE(app.back());
    app.store().reply("login/party_login", {{"repCode", "01"}, {"repMsg", "未绑定"}});
    ASSERT_TRUE(app.tap("使用微信登录"));
    app.command(R"(signin-result success {"uid":"wx-openid-9","nickname":"小禾","icon":"http://img/x.png"})");
    ASSERT_EQ(app.topScreen(), "RegisterController");
    EXPECT_TRUE(app.isShowing("免费注册"));
    form = app.top<RegisterController>();

    form->textFieldPhoneNumber->setText("13800138000");
    requestCode();
    // In the binding flow the code request carries t = "3".
    EXPECT_EQ(app.store().lastRequest("send/code")->field("t"), "3");
    fill();
    app.store().reply("login/register", member("8192"));
    ASSERT_TRUE(app.tap("注册并填写宝宝资料"));
    auto sent = app.store().lastRequest("login/register");
    ASSERT_TRUE(sent);
    // Binding appends open_id from the sign-in result and type "1", and the alert wording changes.
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"phone", "verif", "password", "password_confirm",
                                                            "inviter_code", "open_id", "type"}));
    EXPECT_EQ(sent->field("open_id"), "wx-openid-9");
    EXPECT_EQ(sent->field("type"), "1");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "绑定成功，请问是否登录");
    ASSERT_TRUE(app.tap("登录"));
    EXPECT_TRUE(rootTabs());
    EXPECT_EQ(app.topScreen(), "BabyInformationViewController");
    EXPECT_EQ(Session::userid(), "8192");
}

}  // namespace
