#include "account/LoginViewController.h"

#include "app/MainViewController.h"
#include "foundation/Session.h"
#include "platform/ui/Button.h"

using platform::Button;
using platform::ButtonType;
using platform::Color;
using platform::ControlEvent;
using platform::ControlState;

std::shared_ptr<LoginViewController> LoginViewController::create(long where) {
    auto screen = std::shared_ptr<LoginViewController>(new LoginViewController());
    screen->where = where;
    return screen;
}

void LoginViewController::setupNav() { navigationItem().setTitle("登录"); }

void LoginViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    const double W = view()->frame().width();
    // Beneath the input box (10 + 100) and the log-in button (20 + 50).
    const double guestY = 10 + 100 + 20 + 50 + 10;
    auto guest = Button::create(ButtonType::System, {10, guestY, W - 20, 50});
    guest->setTag(10000);
    const Color theme = Color::rgb(251, 124, 175);
    guest->setTintColor(theme);
    guest->setTitle("随便看看", ControlState::Normal);
    guest->setTitleColor(theme, ControlState::Normal);
    guest->layer().borderWidth = 1;
    guest->layer().borderColor = theme;
    guest->layer().cornerRadius = 5;
    guest->setClipsToBounds(true);
    guest->setBackgroundImage(platform::Image::withColor(Color::rgb(246, 237, 238)), ControlState::Normal);
    guest->addTarget(this, &LoginViewController::casuallyButtonClick, ControlEvent::TouchUpInside);
    view()->addSubview(guest);
}

void LoginViewController::casuallyButtonClick() {
    Session::enterAsGuest();
    presentViewController(MainViewController::create(), true);
}

void LoginViewController::againLogin() { dismissViewControllerAnimated(true); }
