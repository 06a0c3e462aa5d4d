#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The goods of one promotion. Entry value 1: pushed; 2: presented.
class PromotionListViewController : public QV_ViewController {
public:
    static std::shared_ptr<PromotionListViewController> create(std::string activityId, long where);
    std::string className() const override { return "PromotionListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::string activityId;
    long where = 1;
protected:
    PromotionListViewController() = default;
};
