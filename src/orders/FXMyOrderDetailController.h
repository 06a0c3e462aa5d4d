#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// One order. Entry value 1: pushed; 3: presented from a push message.
class FXMyOrderDetailController : public QV_ViewController {
public:
    static std::shared_ptr<FXMyOrderDetailController> create(std::string orderId, long where);
    std::string className() const override { return "FXMyOrderDetailController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::string orderId;
    long where = 1;
protected:
    FXMyOrderDetailController() = default;
};
