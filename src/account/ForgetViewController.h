#pragma once

#include <memory>
#include <string>

#include "account/SmsCodeCountdown.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// "忘记密码": the mobile number and an SMS code go to the shop, which answers
// with a message; the screen keeps nothing.
class ForgetViewController : public QV_ViewController, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<ForgetViewController> create();
    std::string className() const override { return "ForgetViewController"; }

    std::shared_ptr<platform::TextField> textFieldPhoneNumber;
    std::shared_ptr<platform::TextField> textFieldCode;
    std::shared_ptr<platform::Button> buttonCode;
    std::shared_ptr<SmsCodeCountdown> countdown;
    // Always set: the validator's agreement check never stops this screen.
    bool isAgreement = true;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The send-code button (tag 100).
    void keyboardHidden(platform::Button& sender);
    void sendRequestGetSMS();
    void buttonPressedClickStatus(platform::Button& sender);
    void modifyConfiguration(platform::Button& sender);
    void buttonPressedKeybordHidden();

    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    ForgetViewController() = default;

private:
    std::shared_ptr<platform::TextField> addRow(double y, const std::string& label, const std::string& placeholder,
                                                double fieldWidth, long tag);
};
