#include "account/BabyInformationViewController.h"

std::shared_ptr<BabyInformationViewController> BabyInformationViewController::create() {
    return std::shared_ptr<BabyInformationViewController>(new BabyInformationViewController());
}
