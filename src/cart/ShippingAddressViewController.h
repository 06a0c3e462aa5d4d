#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cart/ShippingAddressCell.h"
#include "foundation/AddressVo.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// Receives the address chosen for the settlement, with the changes_address
// reply's listData (the hashes and "allow_offpay" for that address).
class ShippingAddressViewControllerDelegate {
public:
    virtual ~ShippingAddressViewControllerDelegate() = default;
    virtual void shippingAddress(const std::shared_ptr<AddressVo>& address, const nlohmann::ordered_json& dic) {
        (void)address;
        (void)dic;
    }
};

// The member's book of delivery addresses ("我的收货地址"). `where` 1 chooses
// the settlement's address (a card tap tells the delegate and closes the
// list); `where` 2 only manages the addresses.
class ShippingAddressViewController : public QV_ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public ShippingAddressCellDelegate {
public:
    static constexpr long kWhereSettlement = 1;
    static constexpr long kWhereMemberCentre = 2;

    static std::shared_ptr<ShippingAddressViewController> create(long where,
                                                                 std::optional<std::string> freight_hash);
    std::string className() const override { return "ShippingAddressViewController"; }

    long where;
    std::optional<std::string> freight_hash;
    std::weak_ptr<ShippingAddressViewControllerDelegate> delegate;
    // The addresses in reply order, one section each.
    std::vector<std::shared_ptr<AddressVo>> tableArray;
    std::shared_ptr<platform::TableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpButton();
    void setUpTableView();
    void tableArrayFromNetwork();
    // The table header: the empty notice, or next to nothing.
    void setUpEvaualeView();
    void setUpEvaualeView1();
    void addbuttonDidClick();
    void changesAddress(const platform::IndexPath& indexPath);

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void defaultButtonDidClick(const platform::IndexPath& indexPath) override;
    void editorButtonDidClick(const platform::IndexPath& indexPath) override;
    void deleteButtonDidClick(const platform::IndexPath& indexPath) override;

protected:
    ShippingAddressViewController(long where, std::optional<std::string> freight_hash);

private:
    // The address of a card, or null when the list no longer has that section.
    std::shared_ptr<AddressVo> addressAt(const platform::IndexPath& indexPath) const;
    // Set-default and delete: the card's address id to `op`, a guest asked to log
    // in first; after "00" `done` updates the addresses and the table reloads.
    void sendForCard(const platform::IndexPath& indexPath, const std::string& op,
                     void (*done)(ShippingAddressViewController&, const AddressVo::Text&));
};
