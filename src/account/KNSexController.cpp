#include "account/KNSexController.h"

std::shared_ptr<KNSexController> KNSexController::create() {
    return std::shared_ptr<KNSexController>(new KNSexController());
}

KNSexController::KNSexController() : ProfileChoiceList("性别", "genderid", {{"男", "1"}, {"女", "2"}, {"保密", "3"}}) {}

void KNSexController::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    const long code = indexPath.section == 0 ? 1 : indexPath.section == 1 ? 2 : 3;
    // The block may be the last owner of what it calls back into: keep this list until it has popped.
    auto keep = shared_from_this();
    if (sexBlock) sexBlock(code);
    popList();
}
