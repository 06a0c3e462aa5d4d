#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// A read-only system message. Entry value 1: pushed; 2: presented.
class SystemMessageViewController : public QV_ViewController {
public:
    static std::shared_ptr<SystemMessageViewController> create(std::string message, long where);
    std::string className() const override { return "SystemMessageViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::string message;
    long where = 1;
protected:
    SystemMessageViewController() = default;
};
