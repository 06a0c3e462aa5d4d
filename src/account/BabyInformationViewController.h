#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The baby-profile form, presented after a registration.
class BabyInformationViewController : public QV_ViewController {
public:
    static std::shared_ptr<BabyInformationViewController> create();
    std::string className() const override { return "BabyInformationViewController"; }

    // The choices start empty.
    std::string relationship;
    std::string constellation;
    std::string gender;

protected:
    BabyInformationViewController() = default;
};
