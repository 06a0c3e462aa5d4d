#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "orders/FXMyOrderModel.h"

// "发表评价": the member evaluates the goods of one order.
class KHEvaluateViewController : public QV_ViewController {
public:
    // initWithFXMyOrderModel: — reads the order's id and goods once.
    static std::shared_ptr<KHEvaluateViewController> create(std::shared_ptr<FXMyOrderModel> order);
    std::string className() const override { return "KHEvaluateViewController"; }
    void viewDidLoad() override;

    std::shared_ptr<FXMyOrderModel> orderModel;

protected:
    KHEvaluateViewController() = default;
};
