#include "catalogue/GoodsSecondListViewController.h"

std::shared_ptr<GoodsSecondListViewController> GoodsSecondListViewController::create(std::shared_ptr<GoodsFirstListVo> category, long where) {
    auto screen = std::shared_ptr<GoodsSecondListViewController>(new GoodsSecondListViewController());
    screen->category = std::move(category);
    screen->where = where;
    screen->presentedModally = false;
    return screen;
}

std::shared_ptr<GoodsSecondListViewController> GoodsSecondListViewController::create(std::shared_ptr<ProductModel> goods, long where) {
    auto screen = std::shared_ptr<GoodsSecondListViewController>(new GoodsSecondListViewController());
    screen->goods = std::move(goods);
    screen->where = where;
    return screen;
}

void GoodsSecondListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void GoodsSecondListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
