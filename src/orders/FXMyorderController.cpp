#include "orders/FXMyorderController.h"

std::shared_ptr<FXMyorderController> FXMyorderController::create(long where) {
    auto screen = std::shared_ptr<FXMyorderController>(new FXMyorderController());
    screen->where = where;
    return screen;
}

void FXMyorderController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("我的订单");
}

void FXMyorderController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
