#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The search screen.
class SearchGoodsViewController : public QV_ViewController {
public:
    static std::shared_ptr<SearchGoodsViewController> create();
    std::string className() const override { return "SearchGoodsViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    SearchGoodsViewController() = default;
};
