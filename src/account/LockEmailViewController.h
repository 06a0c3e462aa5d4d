#pragma once

#include <memory>
#include <string>

#include "account/SmsCodeCountdown.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// Told the new address after a binding. Answers whether it took it; a
// delegate that does not answers false, and the e-mail screen stays open.
class LockEmailDelegate {
public:
    virtual ~LockEmailDelegate() = default;
    virtual bool lockEmail(const std::string& email) {
        (void)email;
        return false;
    }
};

// "绑定邮箱" / "修改邮箱": binds an e-mail address with a code the shop mails
// to it. With an address passed in (change mode) the old address must be
// typed first; it is checked here only and never sent.
class LockEmailViewController : public QV_ViewController, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<LockEmailViewController> create(const std::string& email);
    std::string className() const override { return "LockEmailViewController"; }

    // The member's current address (kept under the shop's name for it).
    std::string phoneNumber;
    std::shared_ptr<platform::TextField> textFieldOldPhoneNumber;  // change mode only
    std::shared_ptr<platform::TextField> textFieldPhoneNumber;
    std::shared_ptr<platform::TextField> textFieldCode;
    std::shared_ptr<platform::Button> buttonCode;
    std::shared_ptr<SmsCodeCountdown> countdown;
    std::weak_ptr<LockEmailDelegate> delegate;

    bool isChangeMode() const;

    void viewDidLoad() override;
    void keyboardHidden(platform::Button& sender);
    void sendRequestGetSMS();
    void buttonPressedClick(platform::Button& sender);
    // The two bindings: a first address, or a new one for the old.
    void bind_email();
    void modify_email();

    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    LockEmailViewController() = default;

private:
    void sendBinding(const std::string& op);
};
