/*
 * Draws one saved address as a card. The subviews are made once per cell. setAddressVo fills their
 * text from the address and lays them out around the street's measured height H, which makes the
 * card 90 + H high. heightFor computes the same height from an address alone, so the table can
 * size rows before any card exists. The three buttons report their taps to the delegate through
 * tell, along with the card's stored index path.
 */
#include "cart/ShippingAddressCell.h"

#include <algorithm>

#include "foundation/QV_CommonTool.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
Font cardFont() { return Font::systemFont(13); }

std::shared_ptr<Label> cardLabel() {
    auto label = std::make_shared<Label>();
    label->setBackgroundColor(Color::clear());
    label->setFont(cardFont());
    return label;
}

// A 40-point-high button with an icon and a gray title in the card font; settingFrame later resets
// its frame.
std::shared_ptr<QVImageAndLabelButton> cardButton(double width, const std::string& image,
                                                  const std::string& title) {
    auto button = QVImageAndLabelButton::create({0, 0, width, 40});
    button->imageV()->setImage(Image::named(image));
    button->label()->setBackgroundColor(Color::clear());
    button->label()->setFont(cardFont());
    button->label()->setTextColor(Color::gray());
    button->label()->setText(title);
    return button;
}
}  // namespace

ShippingAddressCell::ShippingAddressCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeTheView();
}

void ShippingAddressCell::makeTheView() {
    setBackgroundColor(Color::white());
    contentView()->setBackgroundColor(Color::white());
    iconView = std::make_shared<ImageView>(Image::named("addressPortrait"));
    nickNameLabel = cardLabel();
    phoneLabel = cardLabel();
    locationView = std::make_shared<ImageView>(Image::named("addressCity"));
    locationLabel = cardLabel();
    locationLabel->setTextColor(Color::gray());
    locationLabel->setNumberOfLines(0);
    lineView = std::make_shared<View>();
    lineView->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    defaultButton = cardButton(100, "uncheck_icon", "设为默认");
    editorButton = cardButton(80, "editor", "编辑");
    deleteButton = cardButton(80, "delete", "删除");
    defaultButton->addTarget(this, &ShippingAddressCell::defaultButtonClick, ControlEvent::TouchUpInside);
    editorButton->addTarget(this, &ShippingAddressCell::editorButtonClick, ControlEvent::TouchUpInside);
    deleteButton->addTarget(this, &ShippingAddressCell::deleteButtonClick, ControlEvent::TouchUpInside);
    for (const std::shared_ptr<View>& v : std::initializer_list<std::shared_ptr<View>>{
             iconView, nickNameLabel, phoneLabel, locationView, locationLabel, lineView, defaultButton,
             editorButton, deleteButton})
        contentView()->addSubview(v);
}

void ShippingAddressCell::setAddressVo(std::shared_ptr<AddressVo> addressVo) {
    addressVo_ = std::move(addressVo);
    // A null address is stored but leaves the labels and frames as they were.
    if (!addressVo_) return;
    settingData();
    settingFrame();
}

void ShippingAddressCell::settingData() {
    const AddressVo& a = *addressVo_;
    nickNameLabel->setText(shownText(a.nickName));
    phoneLabel->setText(shownText(a.phoneNumber));
    const std::string area = shownText(a.area_info);
    const std::string street = shownText(a.shippingAddress);
    // A space joins region and street only when both are present: "A" and "B" give "A B", while
    // "A" and "" give "A".
    locationLabel->setText(area.empty() || street.empty() ? area + street : area + " " + street);
    // Only a value reading as the number 1 counts as default; it switches the button to the cart_y
    // image and the "默认地址" title in the theme colour.
    const bool isDefault = intValueOf(fieldText(a.isDefault)) == 1;
    defaultButton->imageV()->setImage(Image::named(isDefault ? "cart_y" : "uncheck_icon"));
    defaultButton->label()->setText(isDefault ? "默认地址" : "设为默认");
    defaultButton->label()->setTextColor(isDefault ? UIColor_KNColor::themeColor() : Color::gray());
}

double ShippingAddressCell::titleLocationLabelHeightContent(const std::string& street) {
    if (street.empty()) return 0;
    const double W = Screen::main().width();
    // Wrapped at W - 50, the location label's width, so the measured height fits the label.
    const double h = TextMeasurer::shared().boundingSize(street, cardFont(), {W - 50, 2000}).height;
    // A one-line street measuring, say, 16 still gets 20, the height of the icon beside it.
    return std::max(h, 20.0);
}

double ShippingAddressCell::titleNameLabelWidthContent(const std::string& name) {
    if (name.empty()) return 0;
    // One line at most 20 high, so the width is the name's unwrapped length.
    return TextMeasurer::shared().boundingSize(name, cardFont(), {2000, 20}, 1).width;
}

double ShippingAddressCell::heightFor(const AddressVo& address) {
    // Uses fieldText like settingFrame, so the row height the table asks for matches the card's
    // layout.
    return 90 + titleLocationLabelHeightContent(fieldText(address.shippingAddress));
}

void ShippingAddressCell::settingFrame() {
    const double W = Screen::main().width();
    const double H = titleLocationLabelHeightContent(fieldText(addressVo_->shippingAddress));
    const double N = titleNameLabelWidthContent(shownText(addressVo_->nickName));
    iconView->setFrame({10, 10, 20, 20});
    nickNameLabel->setFrame({40, 10, N, 20});
    // The phone starts 10 points after the name's measured end (40 + N + 10) and takes the rest of
    // the width.
    phoneLabel->setFrame({50 + N, 10, W - 50 - N, 20});
    locationView->setFrame({10, 40, 20, 20});
    locationLabel->setFrame({40, 40, W - 50, H});
    // Everything below the location block shifts with H: with H = 20 the line is at 69, the
    // buttons span 70 to 110, and cellHeight is 110.
    lineView->setFrame({0, 49 + H, W, 1});
    defaultButton->setFrame({10, 50 + H, 80, 40});
    editorButton->setFrame({W - 150, 50 + H, 60, 40});
    deleteButton->setFrame({W - 70, 50 + H, 60, 40});
    cellHeight = 90 + H;
}

void ShippingAddressCell::tell(void (ShippingAddressCellDelegate::*report)(const IndexPath&)) {
    auto d = delegate.lock();
    // A card never given an index path, or whose delegate is gone, reports nothing.
    if (d && indexPath) ((*d).*report)(*indexPath);
}

void ShippingAddressCell::defaultButtonClick() { tell(&ShippingAddressCellDelegate::defaultButtonDidClick); }

void ShippingAddressCell::editorButtonClick() { tell(&ShippingAddressCellDelegate::editorButtonDidClick); }

void ShippingAddressCell::deleteButtonClick() { tell(&ShippingAddressCellDelegate::deleteButtonDidClick); }
