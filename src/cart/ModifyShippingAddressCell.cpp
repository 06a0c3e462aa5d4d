/*
 * One row of the address form, built entirely in the constructor: an icon on the left, a thin
 * vertical divider, and a text field over the rest of the 60-high row. The form sets each row's
 * icon, placeholder, text, delegate and tag.
 */
#include "cart/ModifyShippingAddressCell.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Screen.h"

using namespace platform;

ModifyShippingAddressCell::ModifyShippingAddressCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    imageV = std::make_shared<ImageView>(Rect(15, 20, 20, 20));
    contentView()->addSubview(imageV);
    auto divider = std::make_shared<View>(Rect(50, 15, 1, 30));
    divider->setBackgroundColor(UIColor_KNColor::colorWithR(214, 214, 214));
    divider->setOpaque(true);
    contentView()->addSubview(divider);
    // Starting at x 60 and being 70 narrower than the screen leaves a right margin of 10.
    textField = std::make_shared<TextField>(Rect(60, 0, Screen::main().width() - 70, 60));
    textField->setBackgroundColor(Color::clear());
    textField->setFont(Font::systemFont(15));
    textField->setReturnKeyType(ReturnKeyType::Done);
    contentView()->addSubview(textField);
}
