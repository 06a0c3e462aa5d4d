/*
 * Fills the shared choice list with three genders under "genderid". A tapped row goes to the
 * delegate, and handBackRow gets its answer.
 */
#include "account/BabyGenderViewController.h"

std::shared_ptr<BabyGenderViewController> BabyGenderViewController::create() {
    return std::shared_ptr<BabyGenderViewController>(new BabyGenderViewController());
}

BabyGenderViewController::BabyGenderViewController()
    : ProfileChoiceList("性别", "genderid", {{"男", "1"}, {"女", "2"}, {"保密", "3"}}) {}

void BabyGenderViewController::didSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) {
    // Holds the screen alive until handBackRow returns.
    auto keep = shared_from_this();
    handBackRow(table, indexPath, [this](const Json& row) {
        auto target = delegate.lock();
        return target && target->selectedBabyGender(row);
    });
}
