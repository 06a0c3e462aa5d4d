#include "catalogue/CollectionViewController.h"

std::shared_ptr<CollectionViewController> CollectionViewController::create() { return std::shared_ptr<CollectionViewController>(new CollectionViewController()); }

void CollectionViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void CollectionViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
