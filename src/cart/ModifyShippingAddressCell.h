#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

// A row of the address form: an icon, a divider and the row's text field.
class ModifyShippingAddressCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ModifyShippingAddressCell";

    ModifyShippingAddressCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ModifyShippingAddressCell"; }

    std::shared_ptr<platform::ImageView> imageV;
    std::shared_ptr<platform::TextField> textField;
};
