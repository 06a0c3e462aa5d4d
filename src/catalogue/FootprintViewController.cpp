#include "catalogue/FootprintViewController.h"

std::shared_ptr<FootprintViewController> FootprintViewController::create() { return std::shared_ptr<FootprintViewController>(new FootprintViewController()); }

void FootprintViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
}

void FootprintViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}
