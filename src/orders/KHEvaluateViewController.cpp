#include "orders/KHEvaluateViewController.h"

std::shared_ptr<KHEvaluateViewController> KHEvaluateViewController::create(std::shared_ptr<FXMyOrderModel> order) {
    auto screen = std::shared_ptr<KHEvaluateViewController>(new KHEvaluateViewController());
    screen->orderModel = std::move(order);
    return screen;
}

void KHEvaluateViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("发表评价");
}
