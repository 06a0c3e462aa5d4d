#include "catalogue/PromotionViewController.h"

std::shared_ptr<PromotionViewController> PromotionViewController::create() {
    return std::shared_ptr<PromotionViewController>(new PromotionViewController());
}

void PromotionViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("发现");
    getTableArrayFromNetwork();
}

void PromotionViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
}

void PromotionViewController::getTableArrayFromNetwork() {
    // Guests browse the discover tab too: "03" shows the server's message, never the login prompt.
    sendStandard(ShopRequest::api("shop", "faxian_list").set("curpage", pager.page), replyScreen(),
                 {.handlesSessionEnd = false}, {});
}
