#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/KNShareTextView.h"
#include "foundation/QV_ViewController.h"
#include "orders/CancelReasonModel.h"
#include "orders/FXMyOrderModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

// "取消订单": the member confirms that an order is to be cancelled and may
// write why; "提交" sends it and, when the server agrees, goes back to the
// screen that opened it, which shows the new state when it reappears.
// Preset reasons have no source: the list stays empty, and a chosen one
// would stay on the screen.
class CancelReasonViewController : public QV_ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::TextViewDelegate {
public:
    // initWithOrderModel:
    static std::shared_ptr<CancelReasonViewController> create(std::shared_ptr<FXMyOrderModel> order);
    std::string className() const override { return "CancelReasonViewController"; }

    std::shared_ptr<FXMyOrderModel> model;
    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<CancelReasonModel>> dataArray;
    // The reason box of the footer built last.
    std::shared_ptr<KNShareTextView> textView;

    void viewDidLoad() override;
    void rightBarButtonItem();
    // member_order/order_cancel with the typed reason when there is one.
    void getCancelReason();

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // The return key closes the keyboard instead of breaking the line.
    bool shouldChangeTextInRange(platform::TextView& textView, platform::TextRange range,
                                 const std::string& replacement) override;
    // Scrolls the box so that the insertion point stays 7 points clear of
    // its visible bottom.
    void textViewDidChange(platform::TextView& textView) override;

protected:
    CancelReasonViewController() = default;

private:
    void setupNav();
    void setUptableView();
};
