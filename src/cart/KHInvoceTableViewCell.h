#pragma once

#include <memory>
#include <string>

#include "cart/KHInvoceModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// An invoice content row: the choice mark at the left and the content's name.
class KHInvoceTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KHInvoceTableViewCell";

    KHInvoceTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "KHInvoceTableViewCell"; }

    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::ImageView> rightImage;
    // Kept for the row's owner; the form reads neither.
    double contentHeight = 0;
    std::shared_ptr<KHInvoceModel> model;
};
