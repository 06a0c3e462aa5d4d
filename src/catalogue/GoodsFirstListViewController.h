#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The category screen.
class GoodsFirstListViewController : public QV_ViewController {
public:
    static std::shared_ptr<GoodsFirstListViewController> create();
    std::string className() const override { return "GoodsFirstListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    GoodsFirstListViewController() = default;
};
