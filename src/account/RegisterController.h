#pragma once

#include <memory>
#include <string>

#include "account/SmsCodeCountdown.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// "免费注册": phone, SMS code, password twice, invitation code and the user
// agreement. Modes: 1 and 2 plain registration (from a log-in screen that was
// the app's first screen / shown after log-out), 3 and 4 the same binding a
// social account the shop does not know yet.
class RegisterController : public QV_ViewController, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<RegisterController> create(long where);
    static std::shared_ptr<RegisterController> create(long where, const std::string& openId,
                                                      const std::string& nickname, const std::string& avatar,
                                                      const std::string& loginType);
    std::string className() const override { return "RegisterController"; }

    long where = 1;
    std::shared_ptr<platform::TextField> textFieldPhoneNumber;
    std::shared_ptr<platform::TextField> textFieldCode;
    std::shared_ptr<platform::TextField> textFieldOne;
    std::shared_ptr<platform::TextField> textFieldTwo;
    std::shared_ptr<platform::TextField> textFieldPromotionCode;
    std::shared_ptr<platform::Button> buttonCode;
    std::shared_ptr<SmsCodeCountdown> countdown;
    bool isAgreement = true;
    // The code of the last successful code request; "0" before one. Kept in
    // memory only.
    std::string codeString = "0";
    // Binding: the social account, sent as "open_id" and "type" ("4": plain
    // registration). The nickname and avatar are kept, not shown.
    std::string openId;
    std::string loginType = "4";
    std::string nickname;
    std::string avatar;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void loadStatusView();

    // The code button (tag 100), the agreement tick (102) and link (103).
    void keyboardHidden(platform::Button& sender);
    void sendRequestGetSMS();
    // The submit checks, then the request of the mode.
    void buttonPressedClickStatus(platform::Button& sender);
    void registerConfiguration(platform::Button& sender);
    void thirdPartyRegisteConfiguration(platform::Button& sender);
    void buttonPressedKeybordHidden();

    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    RegisterController() = default;

private:
    std::shared_ptr<platform::TextField> addRow(double y, const std::string& label, const std::string& placeholder,
                                                double fieldWidth, long tag);
    bool isBinding() const { return where == 3 || where == 4; }
    void sendRegister(platform::Button& sender, bool withSocialAccount);
    void registered(const nlohmann::ordered_json& reply);
};
