#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

// What the log-in screen offers the login prompt: closing what it presented
// (a guest's tab bar) so that it shows again.
class LoginPromptTarget {
public:
    virtual ~LoginPromptTarget() = default;
    virtual void againLogin() = 0;
};

// What the signed-in tab-bar controller offers every screen.
class TabBarOperations {
public:
    virtual ~TabBarOperations() = default;
    virtual void refreshShopCartGoodsNumberAndTotalAmount() = 0;
    virtual void refreshInterface() = 0;
    virtual void saveBabyInformation() = 0;
    virtual void jumpOrders() = 0;
    // Reloads the cart tab when it is the one showing (an add that landed
    // after the tab loaded its cart).
    virtual void reloadShopCartIfShowing() = 0;
};

// The login prompt and the calls into the tab-bar controller. The tab-bar
// operations reach it only when it is the window's root (a signed-in
// member); a guest's tab bar is presented over the log-in screen instead.
class QV_CallMethod {
public:
    static void againLogin();
    static void refreshShopCartGoodsNumberAndTotalAmount();
    static void refreshInterface();
    static void saveBabyInformation();
    static void jumpOrders();

    // The app window's root screen, or null.
    static std::shared_ptr<platform::ViewController> rootViewController();

private:
    static std::shared_ptr<TabBarOperations> rootTabBar();
};
