#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The cart tab: reloads the member's cart every time it comes on screen.
class KNShopCarController : public QV_ViewController {
public:
    static std::shared_ptr<KNShopCarController> create();
    std::string className() const override { return "KNShopCarController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tableArrayFromNetwork();

protected:
    KNShopCarController() = default;
};
