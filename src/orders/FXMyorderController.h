#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The full order list.
class FXMyorderController : public QV_ViewController {
public:
    static std::shared_ptr<FXMyorderController> create(long where);
    std::string className() const override { return "FXMyorderController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    long where = 1;
protected:
    FXMyorderController() = default;
};
