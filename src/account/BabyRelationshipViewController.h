#pragma once

#include <memory>
#include <string>

#include "account/ProfileChoiceList.h"

// Told the row the member tapped ({"title", "relationshipid"}). Answers whether it
// took the choice: a delegate that does not answers false, and the list stays.
class BabyRelationshipVCDelegate {
public:
    virtual ~BabyRelationshipVCDelegate() = default;
    virtual bool selectedBabyRelationship(const nlohmann::ordered_json& row) {
        (void)row;
        return false;
    }
};

// The member's relationship to the baby ("relationshipid" 1-4); no screen opens it, both forms take the relationship as typed text.
class BabyRelationshipViewController : public ProfileChoiceList {
public:
    static std::shared_ptr<BabyRelationshipViewController> create();
    std::string className() const override { return "BabyRelationshipViewController"; }

    std::weak_ptr<BabyRelationshipVCDelegate> delegate;

    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    BabyRelationshipViewController();
};
