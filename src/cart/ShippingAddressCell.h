#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/AddressVo.h"
#include "foundation/QVImageAndLabelButton.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

// What the address card's three buttons report, with the card's index path.
class ShippingAddressCellDelegate {
public:
    virtual ~ShippingAddressCellDelegate() = default;
    virtual void defaultButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void editorButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void deleteButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// One delivery address as a card: receiver, phone, region and street, and
// the default, edit and delete buttons under a line.
class ShippingAddressCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ShippingAddressCell";

    ShippingAddressCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ShippingAddressCell"; }

    const std::shared_ptr<AddressVo>& addressVo() const { return addressVo_; }
    // Fills the card and lays it out.
    void setAddressVo(std::shared_ptr<AddressVo> addressVo);

    std::optional<platform::IndexPath> indexPath;
    std::weak_ptr<ShippingAddressCellDelegate> delegate;
    // The card's height for its address.
    double cellHeight = 0;

    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::Label> nickNameLabel;
    std::shared_ptr<platform::Label> phoneLabel;
    std::shared_ptr<platform::ImageView> locationView;
    std::shared_ptr<platform::Label> locationLabel;
    std::shared_ptr<platform::View> lineView;
    std::shared_ptr<QVImageAndLabelButton> defaultButton;
    std::shared_ptr<QVImageAndLabelButton> editorButton;
    std::shared_ptr<QVImageAndLabelButton> deleteButton;

    // The street's wrapped height (at least 20; 0 for no street) and the
    // name's one-line width, in the card's font.
    static double titleLocationLabelHeightContent(const std::string& street);
    static double titleNameLabelWidthContent(const std::string& name);
    // The card's height for an address, without building a card.
    static double heightFor(const AddressVo& address);

    void defaultButtonClick();
    void editorButtonClick();
    void deleteButtonClick();

private:
    void makeTheView();
    void settingData();
    void settingFrame();
    // Sends `report` to the delegate when both it and the index path are set.
    void tell(void (ShippingAddressCellDelegate::*report)(const platform::IndexPath&));

    std::shared_ptr<AddressVo> addressVo_;
};
