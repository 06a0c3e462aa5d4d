/*
 * Declares the address row cell, which keeps its model, its computed height and the views filled
 * from that model. Only setShopCarSettleM is public for updates; it runs the private fill and
 * layout steps in order.
 */
#pragma once

#include <memory>
#include <string>

#include "cart/KNShopCarSettleModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The settlement's delivery address: receiver, phone and the address line
// between two red stripes.
class KNShopCarSettleCell : public platform::TableViewCell {
public:
    // This reuse identifier differs from the class name, so the row is dequeued under this exact
    // string.
    static constexpr const char* kReuseIdentifier = "shopCarSettleCell";

    KNShopCarSettleCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopCarSettleCell"; }

    static std::shared_ptr<KNShopCarSettleCell> shopCarSettleWithTableView(platform::TableView& tableView);

    std::shared_ptr<KNShopCarSettleModel> shopCarSettleM;
    // Set by settingFrame; with the fixed layout it always comes to 70.
    double cellHeight = 0;
    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::Label> nickNameLabel;
    std::shared_ptr<platform::Label> phoneLabel;
    std::shared_ptr<platform::ImageView> locationView;
    std::shared_ptr<platform::Label> locationLabel;
    std::shared_ptr<platform::ImageView> lineImageV;

    // Stores the address, fills and lays out the row.
    void setShopCarSettleM(const std::shared_ptr<KNShopCarSettleModel>& model);

private:
    void makeTheView();
    void settingData();
    void settingFrame();
};
