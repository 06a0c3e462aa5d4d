/*
 * Finds the app's root screen and forwards the tab-bar calls to it only when it implements
 * TabBarOperations, so each of those calls does nothing for any other root. againLogin shows an
 * alert; the choice at index 1 asks the first screen of a root navigation controller to run its
 * own againLogin, when that screen implements LoginPromptTarget.
 */
#include "foundation/QV_CallMethod.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<platform::ViewController> QV_CallMethod::rootViewController() {
    auto& app = platform::Application::shared();
    std::shared_ptr<platform::Window> window;
    // The app delegate's window is preferred; the key window is the fallback only when there is no
    // delegate or the delegate has no window.
    if (auto delegate = app.delegate()) window = delegate->window();
    if (!window) window = app.keyWindow();
    return window ? window->rootViewController() : nullptr;
}

std::shared_ptr<TabBarOperations> QV_CallMethod::rootTabBar() {
    return std::dynamic_pointer_cast<TabBarOperations>(rootViewController());
}

void QV_CallMethod::againLogin() {
    platform::AlertDialog::show("提示", "你还没有登录，请问是否登录", std::string("取消"), {"登录"}, {},
                                [](platform::AlertDialog&, long index) {
                                    // The root is looked up again when a button is pressed, not
                                    // when the alert is shown.
                                    if (index != 1) return;
                                    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(
                                        rootViewController());
                                    if (!nav || nav->viewControllers().empty()) return;
                                    auto login =
                                        std::dynamic_pointer_cast<LoginPromptTarget>(nav->viewControllers().front());
                                    if (login) login->againLogin();
                                });
}

void QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount() {
    if (auto tabs = rootTabBar()) tabs->refreshShopCartGoodsNumberAndTotalAmount();
}

void QV_CallMethod::refreshInterface() {
    if (auto tabs = rootTabBar()) tabs->refreshInterface();
}

void QV_CallMethod::saveBabyInformation() {
    if (auto tabs = rootTabBar()) tabs->saveBabyInformation();
}

void QV_CallMethod::jumpOrders() {
    if (auto tabs = rootTabBar()) tabs->jumpOrders();
}
