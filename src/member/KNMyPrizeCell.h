#pragma once

#include <memory>
#include <string>

#include "member/KNMyPrizeModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// A prize card: the picture on the left, the draw date and the quantity
// above a line, the prize's name below it and the "received" mark.
class KNMyPrizeCell : public platform::TableViewCell {
public:
    KNMyPrizeCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNMyPrizeCell"; }

    // A waiting "myPrizeCell" of the table, or a new one.
    static std::shared_ptr<KNMyPrizeCell> myPriceCellWithTableView(platform::TableView& tableView);

    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::ImageView> markView;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::Label> countLabel;
    std::shared_ptr<platform::Label> describLabel;
    // Not filled by the list, which sets the views itself.
    std::shared_ptr<KNMyPrizeModel> myPrizeM;

private:
    void makeTheView();
};
