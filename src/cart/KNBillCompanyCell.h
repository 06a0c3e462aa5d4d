/*
 * Declares the invoice title row: its reuse key, its factory, and the public heading and input
 * fields that hold the typed title.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

// The invoice title row: "发票抬头" over a bordered input.
class KNBillCompanyCell : public platform::TableViewCell {
public:
    // Reuse key for this row, distinct from the keys of the type and content rows.
    static constexpr const char* kReuseIdentifier = "billCompanyCell";

    static std::shared_ptr<KNBillCompanyCell> billCompanyWithTableView(platform::TableView& tableView);
    KNBillCompanyCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "KNBillCompanyCell"; }

    std::shared_ptr<platform::Label> billNameLabel;
    std::shared_ptr<platform::TextField> textField;

private:
    void makeTheView();
    void setupSubViewsFrame();
};
