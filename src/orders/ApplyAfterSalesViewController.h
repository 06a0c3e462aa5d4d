#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "foundation/Value.h"
#include "orders/AfterSalesGoodsVo.h"
#include "orders/AfterSalesVo.h"
#include "orders/ApplyAfterSalesTableViewCell.h"
#include "orders/FXMyOrderModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

// "申请售后": asks for after-sales service on one order. The member lowers
// how many of each goods go back, chooses one type of service, describes the
// problem and submits; the after-sales list follows.
class ApplyAfterSalesViewController : public QV_ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public platform::TextViewDelegate,
                                      public ApplyAfterSalesTableViewCellDelegate {
  public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<ApplyAfterSalesViewController> create(
        std::shared_ptr<FXMyOrderModel> model);  // initWithOrderModel:
    std::string className() const override { return "ApplyAfterSalesViewController"; }

    // The tag of the first type button; the chosen one's is kept in `number`.
    static constexpr long kTypeTag = 1000;

    std::shared_ptr<FXMyOrderModel> model;
    AfterSalesVo afterSalesVo;
    std::vector<std::shared_ptr<AfterSalesGoodsVo>> dataArray;
    Json refundArray = Json::array();  // the types: {"bdId", "bdName"}
    long number = 0;                   // 0 while no type is chosen
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::Label> storeLabel;
    std::shared_ptr<platform::Label> moneyLabel;
    std::shared_ptr<platform::Label> addressLabel;
    std::shared_ptr<platform::TextView> describeText;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    // Loads what may go back (app/refund/applyRefund.action).
    void tableArrayFromNetwork();
    void setUptableView();
    void buttonClick(platform::Button& button);
    void submitButtonDidClick();
    void willShowKeyboard(const platform::Notification& notification);
    void hideShowKeyboard(const platform::Notification& notification);

    // "orderDetailId,quantity" of every goods joined by "|"; nullopt without goods.
    std::optional<std::string> productInfo() const;
    // The sum of price × quantity to return of every goods, in fen.
    Cents refundAmount() const;
    // The rows of type buttons, three to a row.
    long typeRows() const;

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView,
                                                   long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView,
                                                   long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView,
                                                           long section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView,
                                                           long section) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    bool shouldChangeTextInRange(platform::TextView& textView, platform::TextRange range,
                                 const std::string& replacement) override;
    void textViewDidChange(platform::TextView& textView) override;

    void addAndSubtractButtonDidClick(const platform::IndexPath& indexPath,
                                      const std::string& count) override;

  protected:
    ApplyAfterSalesViewController() = default;

  private:
    void fill(const Json& reply);
    void markType(long tag, bool chosen);

    // What the member entered, put back into every rebuilt footer: the
    // table makes the footer anew whenever it scrolls back into view.
    std::string typedDescription_;
    std::optional<std::string> computedTotal_;
    platform::Observation keyboardShow_;
    platform::Observation keyboardHide_;
};
