#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// A member-list row of an icon and a label between two hairlines, laid out
// for a row 50 points high.
class FXMineCell : public platform::TableViewCell {
public:
    FXMineCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "FXMineCell"; }

    std::shared_ptr<platform::ImageView> minelistImage;
    std::shared_ptr<platform::Label> minelistLabel;

private:
    void makeView();
};
