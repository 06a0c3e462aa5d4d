/*
 * Declares the invoice type row: its reuse key, its factory, and the heading label and three type
 * buttons it exposes to the code that fills the form.
 */
#pragma once

#include <memory>
#include <string>

#include "cart/KNBillBtn.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The invoice type row: "发票类型" over three type buttons (which do nothing).
class KNBillCell : public platform::TableViewCell {
public:
    // The table hands back waiting rows of this kind under this key. It differs from the title and
    // content rows' keys.
    static constexpr const char* kReuseIdentifier = "billCell";

    static std::shared_ptr<KNBillCell> billCellWithTableView(platform::TableView& tableView);
    KNBillCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "KNBillCell"; }

    std::shared_ptr<platform::Label> billTypeLabel;
    std::shared_ptr<KNBillBtn> paperBtn;
    std::shared_ptr<KNBillBtn> elcBtn;
    std::shared_ptr<KNBillBtn> taxBtn;

private:
    void makeTheView();
    void setupSubViewsFrame();
};
