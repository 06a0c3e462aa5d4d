#pragma once

#include <memory>
#include <string>

#include "account/ProfileChoiceList.h"

// Told the row the member tapped ({"title", "genderid"}). Answers whether it
// took the choice: a delegate that does not answers false, and the list stays.
class BabyGenderVCDelegate {
public:
    virtual ~BabyGenderVCDelegate() = default;
    virtual bool selectedBabyGender(const nlohmann::ordered_json& row) {
        (void)row;
        return false;
    }
};

// The baby's gender ("男", "女", "保密" as "genderid" 1-3).
class BabyGenderViewController : public ProfileChoiceList {
public:
    static std::shared_ptr<BabyGenderViewController> create();
    std::string className() const override { return "BabyGenderViewController"; }

    std::weak_ptr<BabyGenderVCDelegate> delegate;

    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    BabyGenderViewController();
};
