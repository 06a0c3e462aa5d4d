#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

class CouponsListModel;

// What the settlement does with the coupon the shopper chose.
class AvailableCouponsListViewControllerDelegate {
public:
    virtual ~AvailableCouponsListViewControllerDelegate() = default;
    // The coupon's id and amount, as the server sent them.
    virtual void availableCouponsId(const std::string& couponId, const std::string& amount) {
        (void)couponId;
        (void)amount;
    }
};

// "可用优惠券": the coupons the server allows for the order being settled.
// A tapped coupon goes back to the settlement, and the chooser closes.
class AvailableCouponsListViewController : public QV_ViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
public:
    // init:With: — the goods amount and the cart's settle text.
    static std::shared_ptr<AvailableCouponsListViewController> create(const std::string& totalPrice,
                                                                      const std::string& cartIds);
    std::string className() const override { return "AvailableCouponsListViewController"; }

    std::string cartIds;
    std::string totalPrice;
    std::vector<std::shared_ptr<CouponsListModel>> dataArray;  // coupon i is section i
    std::shared_ptr<platform::TableView> tableView;
    std::weak_ptr<AvailableCouponsListViewControllerDelegate> delegate;

    void viewDidLoad() override;
    void setupNav();
    void setUpTableView();
    // member_buy/buy_voucher_list, once.
    void getdataFromNetwork();
    void configuration(std::vector<std::shared_ptr<CouponsListModel>> coupons);

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    AvailableCouponsListViewController() = default;
};
