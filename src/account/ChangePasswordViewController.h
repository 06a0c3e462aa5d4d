#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// "修改登录密码": the current password and the new one twice, confirmed in an
// alert and sent to the shop. The member stays signed in. The fields are
// found by their tags 4444 (current), 4445 (new), 4446 (confirmation); the
// confirm button carries 5555.
class ChangePasswordViewController : public QV_ViewController,
                                     public platform::TextFieldDelegate,
                                     public platform::AlertViewDelegate {
public:
    static constexpr long kCurrentTag = 4444, kNewTag = 4445, kConfirmTag = 4446, kButtonTag = 5555;

    static std::shared_ptr<ChangePasswordViewController> create();
    std::string className() const override { return "ChangePasswordViewController"; }

    void viewDidLoad() override;
    void buttonPressedClick(platform::Button& sender);
    void clickedButtonAtIndex(platform::AlertView& alertView, long buttonIndex) override;
    void sendRequest();
    void leftBarButtonItem();
    bool textFieldShouldReturn(platform::TextField& textField) override;
    // A touch outside the fields puts the keyboard away.
    void touchesBegan() override;

protected:
    ChangePasswordViewController() = default;

private:
    std::shared_ptr<platform::TextField> field(long tag);
};
