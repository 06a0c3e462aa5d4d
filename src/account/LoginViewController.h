#pragma once

#include <memory>
#include <string>

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_ViewController.h"

// The log-in screen. Entry value 1: the app's first screen; 2: after log-out.
class LoginViewController : public QV_ViewController, public LoginPromptTarget {
public:
    static std::shared_ptr<LoginViewController> create(long where);
    std::string className() const override { return "LoginViewController"; }

    long where = 1;

    void viewDidLoad() override;
    void setupNav();
    // Guest browsing: the guest store record, member id "0", and a tab bar
    // presented over this screen.
    void casuallyButtonClick();
    // Closes the guest's tab bar so this screen shows again.
    void againLogin() override;

protected:
    LoginViewController() = default;
};
