#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The member tab.
class KNMineController : public QV_ViewController {
public:
    static std::shared_ptr<KNMineController> create();
    std::string className() const override { return "KNMineController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    // The settings screen.
    void leftBtnDidClick() override;

    // The full order list, pushed on this tab's stack.
    void orderCellIBAction();
    // Favourites and browsing history.
    void collectionGoodsIBAction();
    void historyFootIBAction();

protected:
    KNMineController() = default;
};
