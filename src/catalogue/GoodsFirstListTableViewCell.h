#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// A first-level category row: a hairline at the top, the selection bar on
// the left and the centred name.
class GoodsFirstListTableViewCell : public platform::TableViewCell {
public:
    GoodsFirstListTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "GoodsFirstListTableViewCell"; }

    std::shared_ptr<platform::View> colorView;
    std::shared_ptr<platform::Label> titleLabel;
};
