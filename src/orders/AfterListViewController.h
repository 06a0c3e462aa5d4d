#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "orders/FXMyOrderModel.h"
#include "platform/ui/TableView.h"

// "我的售后": the member's after-sales cases, page by page, one per section
// in an order row without buttons; a tapped case opens its detail. Entry
// value 1 was pushed (back pops); 2 follows an application (back returns to
// the root of the stack).
class AfterListViewController : public QV_ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
  public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<AfterListViewController> create(long where);  // initWithWhere:
    std::string className() const override { return "AfterListViewController"; }

    long where = 1;
    std::vector<std::shared_ptr<FXMyOrderModel>> dataArray;
    Pager pager;  // `page` and `isremo`
    std::shared_ptr<platform::TableView> tableView;

    // The row text of a case's state code; "" for a code it does not know.
    static std::string refundStatusText(const std::string& code);
    // A case of app/refund/getRefundList.action's "refundlist"; its goods
    // become goods records ("goodsId", "goodsImg", "goodsName").
    static std::shared_ptr<FXMyOrderModel> caseFromEntry(const Json& entry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpTableView();
    void setupRefresh();
    void loadNewStatus();
    void loadMoreStatus();
    // The page `pager.page` of the cases.
    void getMyOrderData();
    // Merges one page: a refresh replaces the rows; an empty page shows "没有退单".
    void configuration(std::vector<std::shared_ptr<FXMyOrderModel>> cases);
    void leftBtnDidClick() override;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView,
                                                   long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView,
                                                   long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 const platform::IndexPath& indexPath) override;

  protected:
    AfterListViewController() = default;
};
