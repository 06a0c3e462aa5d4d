/*
 * Exercises the log-in screen end to end through the sign-in harness. It covers input checks,
 * password sign-in, refusals, network failures with retry, the offline path, field limits, and the
 * three social sign-ins answered through driver commands. Each test starts from a fresh launch on
 * the log-in screen, and replies and injected failures are scripted on the store before the tap
 * that sends. Results are judged by what gets written: the session's user id, the cached store
 * record, push alias and tags, remote-notification registration, and whether the window's root
 * became the tab bar.
 */
#include "SignInFixture.h"

#include "account/LoginViewController.h"
#include "account/RegisterController.h"
#include "app/MainViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "platform/kits/PushService.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::PushService;

class LoginTest : public SignInTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        ASSERT_EQ(app.topScreen(), "LoginViewController");
        login = app.top<LoginViewController>();
    }
    // Setting text directly skips the typing limits, so an over-long password reaches the format
    // check intact.
    void enter(const std::string& phone, const std::string& password) {
        login->phoneNumberTextField->setText(phone);
        login->passwordTextField->setText(password);
    }
    // The button is looked up by tag, so its enabled state can be read even when a tap by title is
    // refused.
    std::shared_ptr<platform::Button> loginButton() { return tagged<platform::Button>(10000); }
    // This is null unless the window's root is the tab bar, which is how a finished sign-in is
    // detected.
    std::shared_ptr<MainViewController> rootTabs() {
        return std::dynamic_pointer_cast<MainViewController>(app.driver().window()->rootViewController());
    }
    // The signed-out state that every failed sign-in must leave: user id 0, no cached store
    // record, no push-tag calls, and the log-in screen still on top.
    void expectNothingWritten() {
        EXPECT_EQ(Session::userid(), "0");
        EXPECT_FALSE(QV_AppCache::addressVo());
        EXPECT_TRUE(PushService::shared().tagCalls().empty());
        EXPECT_EQ(app.topScreen(), "LoginViewController");
    }

    std::shared_ptr<LoginViewController> login;
};

// The phone is checked before the password. Here an empty phone gets the length message, not a
// fill-in one, and eleven spaces fail as well. Then an empty password gets its own message, and
// then the format check rejects a symbol, 5 characters and 21 characters.
TEST_F(LoginTest, WrongInputGivesItsAlertAndSendsNothing) {
    struct Case {
        const char* phone;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "abc123", "请输入11位手机号"},
        {"1380013800", "abc123", "请输入11位手机号"},
        {"           ", "abc123", "请输入11位手机号"},
        {"13800138000", "", "请您输入密码"},
        {"13800138000", "abc-12", "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)"},
        {"13800138000", "abc12", "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)"},
        {"13800138000", "abcdefghij0123456789x", "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
        enter(c.phone, c.password);
        ASSERT_TRUE(app.tap("登  录"));
        auto alert = app.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
        closeAlert();
    }
    // None of the cases reached the network.
    EXPECT_EQ(app.store().requestCount("login/index"), 0u);
}

// A member reply makes the request carry exactly client=ios, username and password, in that order.
// The driver tap shows the sign-in HUD before the reply, and after settle the HUD is gone. The tab
// bar is then both the root and the delegate's controller, and the member's id, store 7, push
// alias and tags are written from member().
TEST_F(LoginTest, APasswordSignInSendsThreeFieldsAndLandsOnANewTabBarWithTheSessionWritten) {
    Session::setMessageRemind(true);
    app.store().reply("login/index", member());
    ASSERT_TRUE(app.type("请输入手机号", "13800138000"));
    ASSERT_TRUE(app.type("请输入密码", "abc123"));
    ASSERT_TRUE(app.driver().tap("登  录"));
    EXPECT_EQ(app.hud(), "登录中...");
    ASSERT_TRUE(app.settle());
    EXPECT_FALSE(app.hud());

    auto sent = app.store().lastRequest("login/index");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"client", "username", "password"}));
    EXPECT_EQ(sent->field("client"), "ios");
    EXPECT_EQ(sent->field("username"), "13800138000");
    EXPECT_EQ(sent->field("password"), "abc123");

    auto tabs = rootTabs();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(AppDelegate::shared()->viewController(), tabs);
    EXPECT_EQ(Session::userid(), "1024");
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "7");
    EXPECT_EQ(QV_AppCache::addressVo()->store_name, "禾岚宝贝南山店");
    EXPECT_EQ(PushService::shared().alias(), "1024");
    EXPECT_EQ(PushService::shared().tags(), (std::set<std::string>{"vip", "store_7"}));
    // Registration follows the message-remind setting turned on at the start.
    EXPECT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_FALSE(app.alert());
}

// With reminders off, an earlier registration is undone by the sign-in.
TEST_F(LoginTest, ThePushChoiceDecidesTheRemoteNotifications) {
    Session::setMessageRemind(false);
    platform::Application::shared().registerForRemoteNotifications();
    app.store().reply("login/index", member());
    enter("13800138000", "abc123");
    ASSERT_TRUE(app.tap("登  录"));
    ASSERT_TRUE(rootTabs());
    EXPECT_FALSE(platform::Application::shared().isRegisteredForRemoteNotifications());
}

// When the delegate already holds a tab bar, sign-in puts that same instance back as root and
// reloads it, making exactly one more slide request. Loading its view first means its own first
// slide request is already counted in the baseline.
TEST_F(LoginTest, AfterLogOutTheKeptTabBarComesBackReloaded) {
    auto kept = MainViewController::create();
    auto delegate = AppDelegate::shared();
    delegate->setViewController(kept);
    delegate->window()->setRootViewController(platform::NavigationController::create(LoginViewController::create(2)));
    ASSERT_TRUE(app.settle());
    login = app.top<LoginViewController>();
    kept->view();
    ASSERT_TRUE(app.settle());
    const auto slidesBefore = app.store().requestCount("shop/showslide");

    app.store().reply("login/index", member());
    enter("13800138000", "abc123");
    ASSERT_TRUE(app.tap("登  录"));
    EXPECT_EQ(rootTabs(), kept);
    EXPECT_EQ(app.store().requestCount("shop/showslide"), slidesBefore + 1);
    EXPECT_EQ(Session::userid(), "1024");
}

// Both 03 and 99 are refusals. The alert shows repMsg, and nothing is written.
TEST_F(LoginTest, RefusalsShowTheServersMessageAndWriteNothing) {
    for (const char* code : {"03", "99"}) {
        SCOPED_TRACE(code);
        app.store().reply("login/index", {{"repCode", code}, {"repMsg", "密码错误"}});
        enter("13800138000", "abc123");
        ASSERT_TRUE(app.tap("登  录"));
        auto alert = app.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->message, "密码错误");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
        closeAlert();
        expectNothingWritten();
    }
}

// A 00 reply still signs nobody in when listData is missing, is an empty list or object, lacks
// userid, or has a blank one. No alert or HUD remains, so the user stays silently on log-in.
TEST_F(LoginTest, ASuccessWithoutAMemberRecordSignsNobodyIn) {
    for (const Json& listData :
         {Json(), Json::array(), Json::object(), Json{{"store_id", "7"}}, Json{{"userid", ""}, {"store_id", "7"}}}) {
        SCOPED_TRACE(listData.dump());
        Json reply = {{"repCode", "00"}, {"repMsg", "ok"}};
        if (!listData.is_null()) reply["listData"] = listData;
        app.store().reply("login/index", reply);
        enter("13800138000", "abc123");
        ASSERT_TRUE(app.tap("登  录"));
        EXPECT_FALSE(app.alert());
        EXPECT_FALSE(app.hud());
        expectNothingWritten();
    }
}

// Status 500, a non-JSON body and a cut connection all end in the retry alert. A cut read is sent
// a second time before it fails, so that kind is injected twice. The retry then reaches the member
// reply, making 3 requests for a cut connection and 2 for the others, and the first two forms
// match.
TEST_F(LoginTest, AFailedSignInOffersARetryThatResendsTheSameFields) {
    const support::Fault faults[] = {support::Fault::httpStatus(500), support::Fault::notJsonBody(),
                                     support::Fault::closeConnection()};
    for (const auto& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        // Clearing the log makes each round's request counts start from zero.
        app.store().clearLog();
        app.store().reply("login/index", member());
        // A read cut off goes once more: the sign-in fails when both copies are.
        app.store().fault("login/index", fault, fault.kind == support::Fault::Kind::CloseConnection ? 2 : 1);
        enter("13800138000", "abc123");
        ASSERT_TRUE(app.tap("登  录"));
        auto alert = app.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, "登录失败，请问是否重新登录");
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "重新登录"}));
        EXPECT_FALSE(app.hud());
        ASSERT_TRUE(app.tap("重新登录"));
        const std::size_t sent = fault.kind == support::Fault::Kind::CloseConnection ? 3 : 2;
        ASSERT_EQ(app.store().requestCount("login/index"), sent);
        EXPECT_EQ(app.store().requestsFor("login/index")[0].form, app.store().requestsFor("login/index")[1].form);
        ASSERT_TRUE(rootTabs());
        // Back to the log-in screen for the next case.
        app.driver().window()->setRootViewController(
            platform::NavigationController::create(LoginViewController::create(1)));
        // Resetting the id makes the next round start signed out.
        Session::setUserid("0");
        app.settle();
        login = app.top<LoginViewController>();
    }
}

// Offline, the sign-in is not sent. The alert offers cancel or retry, and cancel sends nothing.
// Retry sends one request even with the probe still off, and it succeeds.
TEST_F(LoginTest, OfflineTheAlertOffersToTryAnyway) {
    platform::Reachability::setOverride(false);
    app.store().reply("login/index", member());
    enter("13800138000", "abc123");
    ASSERT_TRUE(app.tap("登  录"));
    auto alert = app.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "当前网络不可用，请检查您的网络设置。");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "重新登录"}));
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_EQ(app.store().requestCount("login/index"), 0u);

    ASSERT_TRUE(app.tap("登  录"));
    ASSERT_TRUE(app.tap("重新登录"));
    EXPECT_EQ(app.store().requestCount("login/index"), 1u);
    EXPECT_TRUE(rootTabs());
}

// The retry alert keeps the log-in screen alive. After the test drops its pointer and the window
// drops its root, the weak pointer is still valid and the retry still sends a request.
TEST_F(LoginTest, TheRetryAlertKeepsTheScreenUntilItCloses) {
    app.store().fault("login/index", support::Fault::closeConnection(), 2);
    app.store().reply("login/index", member());
    enter("13800138000", "abc123");
    ASSERT_TRUE(app.tap("登  录"));
    std::weak_ptr<LoginViewController> weak = login;
    login.reset();
    app.driver().window()->setRootViewController(nullptr);
    ASSERT_TRUE(app.settle());
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(app.tap("重新登录"));
    EXPECT_EQ(app.store().requestCount("login/index"), 3u);  // the sign-in cut off twice, then again
}

// Typing past the limits drops the extra characters: the twelfth phone digit and everything after
// 20 password characters.
TEST_F(LoginTest, TheFieldsKeepTheirLimitsAndSwitchTheLogInButton) {
    auto phone = field("请输入手机号");
    ASSERT_TRUE(app.type("请输入手机号", "138001380001"));
    EXPECT_EQ(phone->text(), "13800138000");
    // A full field refuses all but a one-character deletion.
    EXPECT_FALSE(phone->replaceText(""));
    EXPECT_TRUE(phone->deleteBackward());
    EXPECT_EQ(phone->text(), "1380013800");

    auto password = field("请输入密码");
    ASSERT_TRUE(app.type("请输入密码", "abcdefghij0123456789xyz"));
    EXPECT_EQ(password->text(), "abcdefghij0123456789");

    // Deleting from the very start leaves the button deaf until the next change.
    EXPECT_TRUE(phone->replaceText(""));
    EXPECT_FALSE(loginButton()->isUserInteractionEnabled());
    EXPECT_FALSE(app.tap("登  录"));
    ASSERT_TRUE(app.type("请输入手机号", "1"));
    EXPECT_TRUE(loginButton()->isUserInteractionEnabled());
    EXPECT_EQ(loginButton()->currentTitle(), "登  录");
}

// Clearing the phone field also empties the password. Return in the focused password field signs
// in the same way the button does, sending one request.
TEST_F(LoginTest, ClearingThePhoneEmptiesThePasswordAndReturnSignsIn) {
    enter("13800138000", "abc123");
    EXPECT_TRUE(login->phoneNumberTextField->clearText());
    EXPECT_EQ(login->passwordTextField->text(), "");

    app.store().reply("login/index", member());
    enter("13800138000", "abc123");
    ASSERT_TRUE(login->passwordTextField->becomeFirstResponder());
    login->passwordTextField->setText("abc123");
    EXPECT_TRUE(login->passwordTextField->pressReturn());
    app.settle();
    EXPECT_EQ(app.store().requestCount("login/index"), 1u);
}

// The uid holds quotes, an ampersand and an emoji, and must still be sent unchanged as open_id,
// with type 1 for WeChat. A 01 reply opens the binding form with where set to 3, carrying the
// account's uid, nickname, avatar and type, and nothing is written.
TEST_F(LoginTest, ASocialSignInSendsTheAccountAndAnUnknownOneOpensBindingWithNothingWritten) {
    const std::string uid = R"(o_&x=1"'🐼)";
    app.store().reply("login/party_login", {{"repCode", "01"}, {"repMsg", "未绑定"}});
    ASSERT_TRUE(app.tap("使用微信登录"));
    EXPECT_EQ(app.hud(), "授权中...");
    auto& share = platform::ShareService::shared();
    EXPECT_EQ(share.pendingSignInPlatform(), platform::SharePlatform::WeChat);
    EXPECT_EQ(share.state()["cancelledAuthorizations"], Json::array({"WeChat"}));

    Json account = {{"uid", uid}, {"nickname", "小禾"}, {"icon", "http://img.example/a.png"}};
    // The driver command answers the waiting authorization with this account's JSON.
    EXPECT_EQ(app.command("signin-result success " + account.dump()), "ok: sign-in answered\n");
    auto sent = app.store().lastRequest("login/party_login");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(), (std::vector<std::string>{"open_id", "type"}));
    EXPECT_EQ(sent->field("open_id"), uid);
    EXPECT_EQ(sent->field("type"), "1");

    ASSERT_EQ(app.topScreen(), "RegisterController");
    auto binding = app.top<RegisterController>();
    EXPECT_EQ(binding->where, 3);
    EXPECT_EQ(binding->openId, uid);
    EXPECT_EQ(binding->nickname, "小禾");
    EXPECT_EQ(binding->avatar, "http://img.example/a.png");
    EXPECT_EQ(binding->loginType, "1");
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(Session::userid(), "0");
    EXPECT_FALSE(QV_AppCache::addressVo());
    EXPECT_TRUE(PushService::shared().tagCalls().empty());
}

// QQ sends type 3. The two injected cuts fail the first sign-in. The retry sends a third request
// with the same open_id and type, and that one signs member 2048 in.
TEST_F(LoginTest, AKnownSocialAccountSignsInAndAFailedOneRetriesWithTheSameAccount) {
    app.store().reply("login/party_login", member("2048"));
    app.store().fault("login/party_login", support::Fault::closeConnection(), 2);
    ASSERT_TRUE(app.tap("使用QQ登录"));
    EXPECT_EQ(app.command(R"(signin-result success {"uid":"qq-77","nickname":"n","icon":"i"})"), "ok: sign-in answered\n");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "登录失败，请问是否重新登录");
    ASSERT_TRUE(app.tap("重新登录"));
    ASSERT_EQ(app.store().requestCount("login/party_login"), 3u);
    for (const auto& request : app.store().requestsFor("login/party_login")) {
        EXPECT_EQ(request.field("open_id"), "qq-77");
        EXPECT_EQ(request.field("type"), "3");
    }
    EXPECT_TRUE(rootTabs());
    EXPECT_EQ(Session::userid(), "2048");
}

// A fail or cancel answer leaves no HUD and shows a hint naming the platform, which is gone two
// seconds later. No request is sent.
TEST_F(LoginTest, ASocialSignInThatFailsOrIsCancelledShowsThePlatformsHint) {
    struct Case {
        const char* button;
        const char* answer;
        const char* hint;
    } cases[] = {
        {"使用微信登录", "fail", "获取微信信息失败"},
        {"使用微博登录", "cancel", "获取微博信息失败"},
        {"使用QQ登录", "fail", "获取QQ信息失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(app.tap(c.button));
        EXPECT_EQ(app.command(std::string("signin-result ") + c.answer), "ok: sign-in answered\n");
        EXPECT_FALSE(app.hud());
        EXPECT_EQ(app.hints(), std::vector<std::string>{c.hint});
        ASSERT_TRUE(app.advance(2));
        EXPECT_TRUE(app.hints().empty());
    }
    EXPECT_EQ(app.store().requestCount("login/party_login"), 0u);
}

// Weibo sends type 2. A 03 refusal shows its message and stays on log-in.
TEST_F(LoginTest, TheSocialSignInRefusalShowsItsMessage) {
    app.store().reply("login/party_login", {{"repCode", "03"}, {"repMsg", "账号已冻结"}});
    ASSERT_TRUE(app.tap("使用微博登录"));
    app.command(R"(signin-result success {"uid":"wb-1"})");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "账号已冻结");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
    EXPECT_EQ(app.store().lastRequest("login/party_login")->field("type"), "2");
    EXPECT_EQ(app.topScreen(), "LoginViewController");
}

// Registration opens with where set to 1 and loginType 4. The recovery screen opens and shows its
// title.
TEST_F(LoginTest, TheLinksOpenRegistrationAndRecovery) {
    ASSERT_TRUE(app.tap("免费注册"));
    ASSERT_EQ(app.topScreen(), "RegisterController");
    EXPECT_EQ(app.top<RegisterController>()->where, 1);
    EXPECT_EQ(app.top<RegisterController>()->loginType, "4");
    ASSERT_TRUE(app.back());
    ASSERT_TRUE(app.tap("忘记密码"));
    EXPECT_EQ(app.topScreen(), "ForgetViewController");
    EXPECT_TRUE(app.isShowing("忘记密码"));
}

// Answering when no sign-in is waiting is an error, and a malformed command gets a usage error.
// The network commands switch the answer the probe gives for the store's base URL.
TEST_F(LoginTest, DriverCommandsRefuseWhatCannotBeDone) {
    EXPECT_EQ(app.command("signin-result cancel").rfind("error:", 0), 0u);  // no sign-in is waiting
    for (const char* line : {"signin-result", "signin-result maybe", "signin-result success", "signin-result success [1]",
                             "signin-result fail now", "network", "network maybe", "network on off"})
        EXPECT_EQ(app.command(line).rfind("error: usage:", 0), 0u) << line;
    EXPECT_EQ(app.command("network off"), "ok: the network probe answers off\n");
    EXPECT_FALSE(platform::Reachability::isReachable(app.store().baseURL()));
    EXPECT_EQ(app.command("network real"), "ok: the network probe answers for real\n");
    EXPECT_TRUE(platform::Reachability::isReachable(app.store().baseURL()));
}

}  // namespace
