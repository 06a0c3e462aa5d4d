#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_ViewController.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/TextField.h"

// The log-in screen: phone and password, guest browsing, WeChat, QQ and
// Sina Weibo accounts, and the ways to registration and password recovery.
// Entry value 1: the app's first screen; 2: after log-out.
class LoginViewController : public QV_ViewController,
                            public LoginPromptTarget,
                            public platform::TextFieldDelegate {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<LoginViewController> create(long where);
    std::string className() const override { return "LoginViewController"; }

    long where = 1;
    std::shared_ptr<platform::TextField> phoneNumberTextField;
    std::shared_ptr<platform::TextField> passwordTextField;
    // The social account of the last social log-in; each attempt overwrites it.
    std::string openId;
    std::string headimgurl;
    std::string nickname;
    // "1" WeChat, "2" Sina Weibo, "3" QQ.
    std::string loginType;

    void viewDidLoad() override;
    void setupNav();

    void loginButtonClick();
    // Guest browsing: the guest store record, member id "0", and a tab bar
    // presented over this screen.
    void casuallyButtonClick();
    void qqButtonClick();
    void weiButtonClick();
    void wbButtonClick();
    void forgotPasswordClick();
    void registerButtonClick();
    // Closes the guest's tab bar so this screen shows again.
    void againLogin() override;

    // Checks the input, then signs in with phone and password.
    void actionLogin();
    // login/index with the fields as they stand.
    void loginLocalServer();
    // login/party_login for a provider's account.
    void thirdPartyLoginLocalServer(const platform::SocialUser& user, const std::string& type);
    // The session write of a sign-in (`record` is the reply's listData), or,
    // for a social account the shop does not know yet (the whole "01"
    // reply), registration in its binding mode.
    void loginConfiguration(const Json& record);
    void textFieldresignFirstResponder();

    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;
    bool textFieldShouldClear(platform::TextField& textField) override;

protected:
    LoginViewController() = default;

private:
    std::shared_ptr<LoginViewController> self();
    void buildSocialButtons(double top);
    void socialLogin(int platformCode, const std::string& type, const std::string& failureHint);
    // The "00" of either log-in request.
    static std::function<void(const Json&)> signInWith(std::weak_ptr<LoginViewController> weak);
    void sendPartyLogin(const std::string& open_id, const std::string& type);
    // "登录失败，请问是否重新登录": "重新登录" runs `again`.
    void offerRetry(const std::string& message, std::function<void(LoginViewController&)> again);
};
