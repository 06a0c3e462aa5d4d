#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/AddressVo.h"
#include "foundation/QV_ViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

// Optional receiver of an address saved in the settlement's flow.
class ModifyShippingAddressViewControllerDelegate {
public:
    virtual ~ModifyShippingAddressViewControllerDelegate() = default;
    virtual void modifyCommunityClick(const std::shared_ptr<AddressVo>& address) { (void)address; }
};

// The address form ("收货地址"): region, street, receiver and mobile number,
// saved with address_add or, for an address opened for editing, address_edit.
class ModifyShippingAddressViewController : public QV_ViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public platform::TextFieldDelegate {
public:
    // The rows; each row's text field carries its row number as tag.
    enum Row : long { kRegion = 0, kStreet = 1, kName = 2, kPhone = 3 };

    // A new empty address when `addressVo` is null.
    static std::shared_ptr<ModifyShippingAddressViewController> create(std::shared_ptr<AddressVo> addressVo,
                                                                       long where);
    std::string className() const override { return "ModifyShippingAddressViewController"; }

    // The address being edited: typed values and the chosen region go into it.
    std::shared_ptr<AddressVo> addressVo;
    long where;
    std::weak_ptr<ModifyShippingAddressViewControllerDelegate> delegate;
    std::shared_ptr<platform::TableView> tableView;
    // The field that last began editing (or the region row's, once tapped).
    std::shared_ptr<platform::TextField> textField;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpTableView();
    void setUpButton();
    // The region picker's result, when this form opened the picker.
    void ModifyAreaInfo(const platform::Notification& notification);
    void buttonDidClick();
    void editAddress();
    void addAddress();

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

    bool textFieldShouldBeginEditing(platform::TextField& textField) override;
    void textFieldDidEndEditing(platform::TextField& textField) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    ModifyShippingAddressViewController(std::shared_ptr<AddressVo> addressVo, long where);

private:
    bool isEditing() const;
    void save(const std::string& op);
    void returnAfterSaving(bool edited);
    platform::Observation areaObservation_;
};
