#include "catalogue/PromotionListViewController.h"

std::shared_ptr<PromotionListViewController> PromotionListViewController::create(std::string activityId, long where) {
    auto screen = std::shared_ptr<PromotionListViewController>(new PromotionListViewController());
    screen->activityId = std::move(activityId);
    screen->where = where;
    screen->presentedModally = where == 2;
    return screen;
}

void PromotionListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void PromotionListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
