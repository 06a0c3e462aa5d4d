#include "catalogue/SearchGoodsViewController.h"

std::shared_ptr<SearchGoodsViewController> SearchGoodsViewController::create() { return std::shared_ptr<SearchGoodsViewController>(new SearchGoodsViewController()); }

void SearchGoodsViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void SearchGoodsViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
