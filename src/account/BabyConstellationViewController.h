#pragma once

#include <memory>
#include <string>

#include "account/ProfileChoiceList.h"

// Told the row the member tapped ({"title", "constellationid"}). Answers whether it
// took the choice: a delegate that does not answers false, and the list stays.
class BabyConstellationVCDelegate {
public:
    virtual ~BabyConstellationVCDelegate() = default;
    virtual bool selectedBabyConstellation(const nlohmann::ordered_json& row) {
        (void)row;
        return false;
    }
};

// The baby's star sign (the twelve signs as "constellationid" 1-12).
class BabyConstellationViewController : public ProfileChoiceList {
public:
    static std::shared_ptr<BabyConstellationViewController> create();
    std::string className() const override { return "BabyConstellationViewController"; }

    std::weak_ptr<BabyConstellationVCDelegate> delegate;

    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    BabyConstellationViewController();
};
