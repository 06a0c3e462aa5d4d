#include "product/ProductViewController.h"

std::shared_ptr<ProductViewController> ProductViewController::create(std::shared_ptr<ProductModel> goods, long where) {
    auto screen = std::shared_ptr<ProductViewController>(new ProductViewController());
    screen->goods = std::move(goods);
    screen->where = where;
    screen->presentedModally = where == 2;
    return screen;
}

void ProductViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void ProductViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
