#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

// The settlement's buyer's-note row: "买家留言：" and the note field, whose
// text the settlement sends with the order.
class KNShopSettleTimeCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "shopSettleTimeCell";

    KNShopSettleTimeCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopSettleTimeCell"; }

    static std::shared_ptr<KNShopSettleTimeCell> shopSettleTimeCell(platform::TableView& tableView);

    std::shared_ptr<platform::TextField> textField;
    std::shared_ptr<platform::Label> invoiceLabel;

private:
    void makeTheView2();
};
