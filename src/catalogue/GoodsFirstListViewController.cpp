#include "catalogue/GoodsFirstListViewController.h"

std::shared_ptr<GoodsFirstListViewController> GoodsFirstListViewController::create() { return std::shared_ptr<GoodsFirstListViewController>(new GoodsFirstListViewController()); }

void GoodsFirstListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void GoodsFirstListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
