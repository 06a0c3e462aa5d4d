#pragma once

#include <memory>
#include <string>

#include "account/SmsCodeCountdown.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// "绑定手机" / "修改手机": binds a new mobile number with an SMS code. With a
// number passed in (change mode) the old number must be typed first; it is
// checked here only and never sent. A binding ends the session on the client.
class KNLockPhoneController : public KNRootController, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<KNLockPhoneController> create(const std::string& phoneNumber);
    std::string className() const override { return "KNLockPhoneController"; }

    std::string phoneNumber;
    std::shared_ptr<platform::TextField> textFieldOldPhoneNumber;  // change mode only
    std::shared_ptr<platform::TextField> textFieldPhoneNumber;
    std::shared_ptr<platform::TextField> textFieldCode;
    std::shared_ptr<platform::Button> buttonCode;
    std::shared_ptr<SmsCodeCountdown> countdown;

    bool isChangeMode() const;

    void viewDidLoad() override;
    void keyboardHidden(platform::Button& sender);
    void sendRequestGetSMS();
    void buttonPressedClick(platform::Button& sender);
    void leftBtnDidClick();

    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    KNLockPhoneController() = default;
};
