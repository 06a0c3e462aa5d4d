#include "orders/FXMyOrderDetailController.h"

std::shared_ptr<FXMyOrderDetailController> FXMyOrderDetailController::create(std::string orderId, long where) {
    auto screen = std::shared_ptr<FXMyOrderDetailController>(new FXMyOrderDetailController());
    screen->orderId = std::move(orderId);
    screen->where = where;
    screen->presentedModally = where == 3;
    return screen;
}

void FXMyOrderDetailController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void FXMyOrderDetailController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
