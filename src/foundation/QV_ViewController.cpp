/*
 * Base screens and their shared reactions to replies: a grey screen with a clear content view,
 * back navigation, list tables and a choice of view for the loading overlay, plus a white variant.
 * ShopReplyScreen sends loading, hints, server messages and the login prompt to the HUD helpers,
 * an alert and the login call.
 */
#include "foundation/QV_ViewController.h"

#include <algorithm>

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using platform::Color;

void QV_ViewController::viewDidLoad() {
    // The grey is set before the content view is added on top of it.
    view()->setBackgroundColor(Color::rgb(241, 241, 241));
    setupContentView();
}

void QV_ViewController::setupContentView() {
    contentView = std::make_shared<platform::View>();
    contentView->setBackgroundColor(Color::clear());
    // For a 320 x 568 view with no navigation controller the content view is 0, 20, 320, 548;
    // inside one it takes the whole frame.
    const auto frame = view()->frame();
    // Beneath the status bar when no navigation bar covers it.
    if (!navigationController()) contentView->setFrame({0, 20, frame.width(), frame.height() - 20});
    else contentView->setFrame({0, 0, frame.width(), frame.height()});
    view()->addSubview(contentView);
}

void QV_ViewController::setupBackItem(const std::string& image) {
    // The same image is used for both button states.
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem_Extension::itemWithImage(image, image, this, &QV_ViewController::leftBtnDidClick));
}

void QV_ViewController::leftBtnDidClick() {
    // A modal screen is dismissed even when it also sits in a navigation controller.
    if (presentedModally) {
        dismissViewControllerAnimated(true);
        return;
    }
    // Neither modal nor in a navigation controller: the tap does nothing.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::shared_ptr<platform::View> QV_ViewController::replyView() {
    // Without a navigation controller the flag has no effect and the screen's own view is used.
    if (loadingCoversNavigation)
        if (auto nav = navigationController()) return nav->view();
    return view();
}

void QV_ViewController::popBackTo(const std::shared_ptr<platform::ViewController>& target) {
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    // One screen is popped when target is null, the stack is empty, target is already on top, or
    // it is not on the stack.
    const bool below = target && !stack.empty() && target != stack.back() &&
                       std::find(stack.begin(), stack.end(), target) != stack.end();
    if (below) nav->popToViewController(target, true);
    else nav->popViewControllerAnimated(true);
}

// A single button under the default title, with the alert as its own delegate.
void ShopReplyScreen::showServerMessage(const std::string& repMsg) { QV_UIAlertView::showMessage(repMsg, "确定"); }

void ShopReplyScreen::showLoginPrompt() { QV_CallMethod::againLogin(); }

void QV_ViewController::setTabBarHidden(bool hidden) {
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(hidden);
}

std::shared_ptr<platform::TableView> QV_ViewController::addListTable(platform::TableViewStyle style) {
    const auto frame = view()->frame();
    // A 320 x 568 view, for example, gives a 320 x 504 table at the origin.
    auto table = std::make_shared<platform::TableView>(platform::Rect(0, 0, frame.width(), frame.height() - 64), style);
    auto self = shared_from_this();
    // Each role is set only when this screen implements it; otherwise the table has none.
    if (auto source = std::dynamic_pointer_cast<platform::TableViewDataSource>(self)) table->setDataSource(source);
    if (auto delegate = std::dynamic_pointer_cast<platform::TableViewDelegate>(self)) table->setDelegate(delegate);
    table->setShowsVerticalScrollIndicator(false);
    view()->addSubview(table);
    return table;
}

// Set in the constructor so it is already in place when the screen is pushed.
KNRootController::KNRootController() { setHidesBottomBarWhenPushed(true); }

void KNRootController::viewDidLoad() { view()->setBackgroundColor(Color::white()); }
