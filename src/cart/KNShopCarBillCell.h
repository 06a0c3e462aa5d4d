#pragma once

#include <memory>
#include <string>

#include "cart/KNShopCarBillModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The summary row of a chosen invoice: "发票信息" with its type, title and content.
class KNShopCarBillCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "shopCarBillCell";

    // A waiting row or a new one; only a new one gets the disclosure indicator.
    static std::shared_ptr<KNShopCarBillCell> shopCarBillCellWithTableView(platform::TableView& tableView);
    KNShopCarBillCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "KNShopCarBillCell"; }

    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::Label> billStyleLabel;
    std::shared_ptr<platform::Label> billCompanyLabel;
    std::shared_ptr<platform::Label> billContentLabel;

    const std::shared_ptr<KNShopCarBillModel>& billM() const { return billM_; }
    // Keeps the model, then fills and lays out the row.
    void setBillM(std::shared_ptr<KNShopCarBillModel> billM);

private:
    void makeTheView();
    void settingData();
    void settingFrame();
    std::shared_ptr<KNShopCarBillModel> billM_;
};
