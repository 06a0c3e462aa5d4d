#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// A row of the region picker: the region's name and the mark of the chosen row.
class QVJumpChooseTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CityCell";

    QVJumpChooseTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QVJumpChooseTableViewCell"; }

    std::shared_ptr<platform::Label> typeLabel;
    std::shared_ptr<platform::ImageView> selectView;

    // Shows the region's name, marked in the theme colour when chosen.
    void show(const std::string& name, bool marked);

private:
    void makeTheView();
};
