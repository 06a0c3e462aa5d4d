#include "catalogue/HomePageViewController.h"

#include "foundation/QV_AppCache.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<HomePageViewController> HomePageViewController::create() {
    return std::shared_ptr<HomePageViewController>(new HomePageViewController());
}

void HomePageViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    if (auto store = QV_AppCache::addressVo()) navigationItem().setTitle(store->store_name.value_or("(null)"));
    imageURLsFromNetwork();
}

void HomePageViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
}

void HomePageViewController::imageURLsFromNetwork() {
    auto self = std::static_pointer_cast<HomePageViewController>(shared_from_this());
    std::weak_ptr<HomePageViewController> weak = self;
    auto hudView = navigationController() ? navigationController()->view() : view();
    showHudInView1(hudView, kLoadingCaption);
    StandardOptions options;
    options.loading = std::nullopt;  // shown above, over the navigation controller
    sendStandard(ShopRequest::api("shop", "showslide"), replyScreen(), options,
                 {[weak](const Json&) {
                      auto screen = weak.lock();
                      if (!screen || Session::isSignedOut()) return;
                      screen->getShopCartNumberAndPrice();
                      screen->getMessageNumber();
                  },
                  {},
                  {}});
}

void HomePageViewController::getShopCartNumberAndPrice() {
    ShopRequest::api("member_cart", "cart_stat")
        .send(
            [](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                const Json* data = Envelope::listData(reply);
                Session::writeCartTotalsFromReply(valueAt(data, "goods_count"), valueAt(data, "price_number"));
                QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
            },
            nullptr);
}

void HomePageViewController::getMessageNumber() {
    ShopRequest::api("member_index", "my_message_count")
        .send(
            [](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                Session::setMyNewMessages(integerValue(valueAt(Envelope::listData(reply), "message_count")) >= 1);
            },
            nullptr);
}
