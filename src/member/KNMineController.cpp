#include "member/KNMineController.h"

#include "catalogue/CollectionViewController.h"
#include "catalogue/FootprintViewController.h"
#include "orders/FXMyorderController.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<KNMineController> KNMineController::create() {
    return std::shared_ptr<KNMineController>(new KNMineController());
}

void KNMineController::viewDidLoad() { QV_ViewController::viewDidLoad(); }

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
