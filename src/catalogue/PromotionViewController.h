#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The discover tab.
class PromotionViewController : public QV_ViewController {
public:
    static std::shared_ptr<PromotionViewController> create();
    std::string className() const override { return "PromotionViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    Pager pager;
    void getTableArrayFromNetwork();

protected:
    PromotionViewController() = default;
};
