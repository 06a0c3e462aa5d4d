#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// Browsing history.
class FootprintViewController : public QV_ViewController {
public:
    static std::shared_ptr<FootprintViewController> create();
    std::string className() const override { return "FootprintViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    FootprintViewController() = default;
};
