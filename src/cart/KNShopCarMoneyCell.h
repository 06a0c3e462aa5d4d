#pragma once

#include <memory>
#include <string>

#include "cart/KNShopCarMoneyModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The settlement's amounts: goods, discount and freight (the total is on the
// bottom bar).
class KNShopCarMoneyCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KNShopCarMoneyCell";

    KNShopCarMoneyCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopCarMoneyCell"; }

    static std::shared_ptr<KNShopCarMoneyCell> shopCarMoneyCellWithTableView(platform::TableView& tableView);

    std::shared_ptr<KNShopCarMoneyModel> moneyM;
    std::shared_ptr<platform::Label> goodsMoneyL;
    std::shared_ptr<platform::Label> goodsMoneyLabel;
    std::shared_ptr<platform::Label> discountL;
    std::shared_ptr<platform::Label> discountLabel;
    std::shared_ptr<platform::Label> freightL;
    std::shared_ptr<platform::Label> freightLabel;

    // Stores the amounts, fills and lays out the row.
    void setMoneyM(const std::shared_ptr<KNShopCarMoneyModel>& model);

private:
    void makeTheView();
    void settingData();
    void settingFrame();
};
