#include "member/SystemMessageViewController.h"

#include "platform/ui/Label.h"

std::shared_ptr<SystemMessageViewController> SystemMessageViewController::create(std::string message, long where) {
    auto screen = std::shared_ptr<SystemMessageViewController>(new SystemMessageViewController());
    screen->message = std::move(message);
    screen->where = where;
    screen->presentedModally = where == 2;
    return screen;
}

void SystemMessageViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    const double W = view()->frame().width();
    auto text = std::make_shared<platform::Label>(platform::Rect(10, 10, W - 20, 0));
    text->setNumberOfLines(0);
    text->setFont(platform::Font::systemFont(15));
    text->setText(message);
    text->setFrame({10, 10, W - 20, text->sizeThatFits({W - 20, 10000}).height});
    view()->addSubview(text);
}

void SystemMessageViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
