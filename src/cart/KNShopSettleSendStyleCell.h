#pragma once

#include <memory>
#include <string>

#include "foundation/KNTitleBtn.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The settlement's delivery-style row: "配送方式" and the drop-down button
// showing the chosen style. The settlement gives the button its action.
class KNShopSettleSendStyleCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "shopSettleSendStyleCell";

    KNShopSettleSendStyleCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopSettleSendStyleCell"; }

    static std::shared_ptr<KNShopSettleSendStyleCell> shopSettleSendStyleCell(platform::TableView& tableView);

    std::string sendStyleString;
    std::shared_ptr<KNTitleBtn> titleBtn;
    std::shared_ptr<platform::Label> label;  // inside the button

    void setSendStyleString(const std::string& style);

private:
    void makeTheView();
};
