#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// The row of one preset cancel reason: a check mark and the reason's label.
class CancelReasonCell : public platform::TableViewCell {
public:
    CancelReasonCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "CancelReasonCell"; }

    std::shared_ptr<platform::ImageView> selectImageView;
    std::shared_ptr<platform::Label> nameLabel;

private:
    void makeView();
};
