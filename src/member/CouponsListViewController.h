#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "member/CouponsListModel.h"
#include "platform/ui/TableView.h"

// "我的优惠券": the store's coupons with the member's state of each, page by
// page. An exchangeable coupon shows in the theme colour and a tap exchanges
// it for points; the others show grey with the mark of their state.
class CouponsListViewController : public QV_ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
public:
    // How the screen was opened: pushed (the member tab) or presented.
    static constexpr long kWherePushed = 1;
    static constexpr long kWherePresented = 2;

    static std::shared_ptr<CouponsListViewController> create(long where);
    std::string className() const override { return "CouponsListViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Back by `where`: dismiss when presented, pop when pushed, else nothing.
    void leftBtnDidClick() override;

    // The page `pager.page` of member_index/pointvoucher_list.
    void getdataFromNetwork();
    // Merges one page: an empty one only shows "没有优惠券".
    void configuration(std::vector<std::shared_ptr<CouponsListModel>> page);
    // Exchanges the coupon for points (member_index/voucherexchange_save).
    void voucherexchange(const std::shared_ptr<CouponsListModel>& coupon);
    void loadNewStatus();
    void loadMoreStatus();

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<CouponsListModel>> dataArray;
    Pager pager;
    long where = kWherePushed;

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
    explicit CouponsListViewController(long where) : where(where) {}

private:
    void setupNav();
    void setUpTableView();
    void setupRefresh();
};
