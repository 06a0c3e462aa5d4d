/*
 * Builds the tab bar of the client. setupSubviews creates the four tab screens, wraps each one in
 * its own navigation controller with a tagged tab item, and sets this controller as its own
 * delegate, so shouldSelectViewController sees each tab tap. The other methods use the four stored
 * screens to refresh badges and data and to reach the orders view. jumpAPP and jumpH5 present the
 * target of a push payload in a new navigation controller. The screen members stay null until
 * setupSubviews runs from viewDidLoad, and each method that uses them checks for null first.
 */
#include "app/MainViewController.h"

#include <nlohmann/json.hpp>

#include "account/BabyInformationViewController.h"
#include "app/AppNavigation.h"
#include "app/PushWebViewController.h"
#include "catalogue/PromotionListViewController.h"
#include "member/SystemMessageViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "platform/web/WebURL.h"
#include "product/ProductViewController.h"
#include "cart/KNShopCarController.h"
#include "catalogue/HomePageViewController.h"
#include "catalogue/PromotionViewController.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "member/KNMineController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/TabBarItem.h"

using platform::Color;
using platform::Image;
using platform::TabBarItem;

std::shared_ptr<MainViewController> MainViewController::create() {
    return std::shared_ptr<MainViewController>(new MainViewController());
}

void MainViewController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    setupSubviews();
    setSelectedIndex(0);
}

void MainViewController::setupSubviews() {
    homePageVC = HomePageViewController::create();
    shopCartVC = KNShopCarController::create();
    mineVC = KNMineController::create();
    promotionVC = PromotionViewController::create();

    struct Tab {
        std::shared_ptr<platform::ViewController> screen;
        const char* title;
        const char* image;
        long tag;
    };
    // The array's order gives the tab indexes 0 to 3. reloadShopCartIfShowing depends on the cart
    // being at index 2, and shouldSelectViewController depends on tags 3 and 4 marking the cart
    // and member tabs.
    const Tab tabs[] = {
        {homePageVC, "首页", "homePage", 1},
        {promotionVC, "发现", "promotion", 2},
        {shopCartVC, "购物车", "shopCart", 3},
        {mineVC, "我的", "my", 4},
    };
    std::vector<std::shared_ptr<platform::ViewController>> controllers;
    for (const auto& tab : tabs) {
        tab.screen->setTabBarItem(std::make_shared<TabBarItem>(tab.title, Image::named(tab.image), tab.tag));
        controllers.push_back(platform::NavigationController::create(tab.screen));
    }
    setViewControllers(controllers);
    tabBar()->setBarTintColor(Color::white());
    tabBar()->setSelectedItemTintColor(Color::rgb(251, 124, 175));
    // shared_from_this needs this object to be owned by a shared_ptr, which create provides.
    setDelegate(std::static_pointer_cast<MainViewController>(shared_from_this()));
}

bool MainViewController::shouldSelectViewController(platform::TabBarController&,
                                                     platform::ViewController& viewController) {
    auto item = viewController.tabBarItem();
    // Without a tab item the tag is 0, and the selection is allowed.
    const long tag = item ? item->tag() : 0;
    // A signed-out user who taps the cart or member tab gets the login prompt, and the tab does
    // not change.
    if ((tag == 3 || tag == 4) && Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return false;
    }
    return true;
}

void MainViewController::refreshShopCartGoodsNumberAndTotalAmount() {
    if (!shopCartVC) return;
    auto item = shopCartVC->tabBarItem();
    if (!item) return;
    item->setBadgeValue(Session::cartBadge());
}

void MainViewController::refreshInterface() {
    if (homePageVC) homePageVC->imageURLsFromNetwork();
    if (promotionVC) promotionVC->getTableArrayFromNetwork();
}

void MainViewController::saveBabyInformation() {
    presentViewController(addNavigationController(BabyInformationViewController::create()), true);
}

void MainViewController::jumpOrders() {
    if (mineVC) mineVC->orderCellIBAction();
}

void MainViewController::reloadShopCartIfShowing() {
    // Reloads only when the cart tab is selected, its view is loaded and it is the top of its
    // stack. With a product page pushed over the cart, for example, nothing reloads.
    if (!shopCartVC || selectedIndex() != 2 || !shopCartVC->isViewLoaded()) return;
    auto nav = shopCartVC->navigationController();
    if (nav && nav->topViewController() != shopCartVC) return;
    shopCartVC->tableArrayFromNetwork();
}

void MainViewController::setupNewMessageBoxCount(const std::string& count) {
    if (!mineVC) return;
    auto item = mineVC->tabBarItem();
    auto& defaults = platform::UserDefaults::standard();
    // The badge shows the string as given, while the stored count is its parsed value: "3" shows
    // "3" and stores 3. A value of zero or below clears the badge and stores 0.
    if (intValueOf(count) > 0) {
        if (item) item->setBadgeValue(count);
        defaults.setInteger(SessionKey::messageCount, intValueOf(count));
    } else {
        if (item) item->setBadgeValue(std::nullopt);
        defaults.setInteger(SessionKey::messageCount, 0);
    }
    // Writes the stored count out at once in both branches.
    defaults.synchronize();
}

void MainViewController::jumpAPP(const nlohmann::ordered_json& payload) {
    std::shared_ptr<platform::ViewController> screen;
    // The key picks the screen: 2 a product by store and goods id, 3 a promotion list by activity
    // id, 4 a system message titled with the sender's shown name, 5 an order detail. Any other key
    // returns without presenting anything.
    switch (integerValue(valueAt(payload, "key"))) {
        case 2: {
            auto goods = ProductModel::create();
            goods->shopId = textAt(payload, "store_id");
            goods->productID = textAt(payload, "goods_id");
            screen = ProductViewController::create(goods, 2);
            break;
        }
        case 3:
            screen = PromotionListViewController::create(textAt(payload, "activity_id"), 2);
            break;
        case 4: {
            auto message = SystemMessageViewController::create(textAt(payload, "message_body"), 2);
            message->navigationItem().setTitle(shownTextAt(payload, "from_member_name"));
            screen = message;
            break;
        }
        case 5:
            screen = FXMyOrderDetailController::create(textAt(payload, "order_id"), 3);
            break;
        default:
            return;
    }
    // `screen` is always set here, because the default case has already returned.
    presentViewController(addNavigationController(screen), true);
}

void MainViewController::jumpH5(const nlohmann::ordered_json& payload) {
    // A page from outside input opens only as a web address.
    const std::string link = textAt(payload, "link");
    // A link whose scheme is not a web one is dropped silently.
    if (!platform::isWebScheme(link)) return;
    presentViewController(addNavigationController(PushWebViewController::create(link)), true);
}
