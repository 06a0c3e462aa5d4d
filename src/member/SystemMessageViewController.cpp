/*
 * Shows one message's text in a read-only text view and closes itself by the entry value given to
 * create. The text view is built once in viewDidLoad and resized in every viewWillAppear to the
 * view's bounds, less a 10-point margin on each side.
 */
#include "member/SystemMessageViewController.h"

#include "foundation/Value.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<SystemMessageViewController> SystemMessageViewController::create(std::string messageContent,
                                                                                  long where) {
    auto screen = std::shared_ptr<SystemMessageViewController>(new SystemMessageViewController());
    screen->messageContent = std::move(messageContent);
    screen->where = where;
    return screen;
}

void SystemMessageViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTextView();
}

void SystemMessageViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Sized from this screen's view as its container shows it, so the last
    // lines of a long text can be scrolled into sight.
    const platform::Rect bounds = view()->bounds();
    // For bounds 375 by 667 the frame is 10, 10, 355, 647.
    textView->setFrame({10, 10, bounds.width() - 20, bounds.height() - 20});
}

void SystemMessageViewController::setupNav() {
    setupBackItem();
}

void SystemMessageViewController::setUpTextView() {
    const platform::Rect bounds = view()->bounds();
    textView = std::make_shared<platform::TextView>(
        platform::Rect(10, 10, bounds.width() - 20, bounds.height() - 20));
    textView->setText(shownText(messageContent));
    textView->setEditable(false);
    textView->setBackgroundColor(platform::Color::clear());
    textView->setFont(platform::Font::systemFont(15));
    view()->addSubview(textView);
}

void SystemMessageViewController::leftBtnDidClick() {
    // With 2 the presented screen is dismissed; with 1 it is popped, which does nothing when there
    // is no navigation controller.
    if (where == 2) {
        dismissViewControllerAnimated(true);
    } else if (where == 1) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}
