#include "member/KNMineController.h"

#include "app/SetViewController.h"
#include "catalogue/CollectionViewController.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "catalogue/FootprintViewController.h"
#include "orders/FXMyorderController.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<KNMineController> KNMineController::create() {
    return std::shared_ptr<KNMineController>(new KNMineController());
}

void KNMineController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
}

void KNMineController::setupNav() {
    navigationItem().setTitle("我的");
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem_Extension::itemWithImage("s_1", "s_1", this, &KNMineController::leftBtnDidClick));
}

void KNMineController::leftBtnDidClick() {
    if (auto nav = navigationController()) nav->pushViewController(SetViewController::create(), true);
}

void KNMineController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
}

void KNMineController::orderCellIBAction() {
    if (auto nav = navigationController()) nav->pushViewController(FXMyorderController::create(1), true);
}

void KNMineController::collectionGoodsIBAction() {
    if (auto nav = navigationController()) nav->pushViewController(CollectionViewController::create(), true);
}

void KNMineController::historyFootIBAction() {
    if (auto nav = navigationController()) nav->pushViewController(FootprintViewController::create(), true);
}
