#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The invoice content heading row: "发票内容" over a line.
class KNBillContentCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "billContentCell";

    static std::shared_ptr<KNBillContentCell> billContentWithTableView(platform::TableView& tableView);
    KNBillContentCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "KNBillContentCell"; }

    // The grey 14-point heading of the invoice rows, at (20, 14), half the screen wide.
    static std::shared_ptr<platform::Label> headingLabel(const std::string& text);

private:
    void makeTheView();
};
