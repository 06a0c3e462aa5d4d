#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// "使用帮助": a page with its title and a way back, nothing more yet.
class KHHelpViewController : public QV_ViewController {
public:
    static std::shared_ptr<KHHelpViewController> create();
    std::string className() const override { return "KHHelpViewController"; }
    void viewDidLoad() override;

protected:
    KHHelpViewController() = default;
};
