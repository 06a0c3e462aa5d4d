#include "fuzz/ReplyOperations.h"

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "catalogue/HomePageViewController.h"
#include "member/MessageCenterViewController.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/NavigationController.h"
#include "product/CartAdd.h"

namespace fuzz {

namespace {

// The stored member's automatic sign-in lands on the home tab.
void launchSignedIn(FuzzApp& app) {
    app.returningMember();
    app.launch();
}

std::shared_ptr<HomePageViewController> homeScreen() {
    auto delegate = AppDelegate::shared();
    auto tabs = delegate ? delegate->viewController() : nullptr;
    return tabs ? tabs->homePageVC : nullptr;
}

// A screen the home tab opens, pushed onto its navigation.
void openFromHome(FuzzApp& app, const std::shared_ptr<platform::ViewController>& screen) {
    launchSignedIn(app);
    auto home = homeScreen();
    if (auto nav = home ? home->navigationController() : nullptr) nav->pushViewController(screen, false);
    app.settle();
}

void showTab(FuzzApp& app, long tab) {
    launchSignedIn(app);
    app.driver().tapTab(tab);
    app.settle();
}

// The user answers whatever alert the reply brought up with its last button.
void tapAlert(FuzzApp& app) {
    if (auto alert = platform::AlertStack::shared().top()) {
        const auto buttons = alert->buttonTitles();
        if (!buttons.empty()) app.driver().tapAlertButton(static_cast<long>(buttons.size()) - 1);
        app.settle();
    }
}

// A list's next page, then a refresh, each answered with the same reply.
void turnPages(FuzzApp& app) {
    app.driver().pullUp();
    app.settle();
    app.driver().pullDown();
    app.settle();
}

constexpr long kDiscoverTab = 1;
constexpr long kCartTab = 2;

}  // namespace

const std::vector<ReplyOperation>& replyOperations() {
    static const std::vector<ReplyOperation> operations{
        // Launch.
        {"login/aotu_login", launchSignedIn, tapAlert},
        {"index/app_version", launchSignedIn, tapAlert},
        // Home tab.
        {"shop/showslide", launchSignedIn, tapAlert},
        {"member_cart/cart_stat", launchSignedIn, nullptr},
        {"member_index/my_message_count", launchSignedIn, nullptr},
        // Discover tab.
        {"shop/faxian_list", [](FuzzApp& app) { showTab(app, kDiscoverTab); }, turnPages},
        // Cart tab.
        {"member_cart/cart_list", [](FuzzApp& app) { showTab(app, kCartTab); }, tapAlert},
        // Goods put into the cart from the home tab, as every list and tile does.
        {"member_cart/cart_add",
         [](FuzzApp& app) {
             launchSignedIn(app);
             auto goods = ProductModel::create();
             goods->productID = "88";
             if (auto home = homeScreen()) CartAdd::send(*goods, home, {});
             app.settle();
         },
         tapAlert},
        // Messages.
        {"member_index/message_list",
         [](FuzzApp& app) { openFromHome(app, MessageCenterViewController::create()); }, tapAlert},
    };
    return operations;
}

}  // namespace fuzz
