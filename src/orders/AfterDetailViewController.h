#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "orders/FXMyOrderModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "product/ProductModel.h"

// "退单详情": one after-sales case, read-only: its number and state, the
// receiver, the pick-up address and the store, the goods going back (folded
// to three beyond three), the amount asked back, the amount refunded and
// when it was filed.
class AfterDetailViewController : public QV_ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
  public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<AfterDetailViewController> create(
        const std::string& refundId);  // initWithRefundId:
    std::string className() const override { return "AfterDetailViewController"; }

    std::string refundId;
    std::shared_ptr<FXMyOrderModel> orderDetailModel = FXMyOrderModel::create();
    std::vector<std::shared_ptr<ProductModel>> goodsArray;
    bool moreGoods = false;  // all goods shown
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::Label> orderNum, orderState, personalName, personalPhone, address,
        shopName;
    std::shared_ptr<platform::Label> salePriceL, salePaidL, orderTimeL;

    void viewDidLoad() override;
    void setupNav();
    // The case (app/refund/getRefunddetail.action), once.
    void getOrderDetailData();
    void setUptableView();

    // The width of `text` on one line `height` high; 0 for no text.
    static double TextWidth(const std::string& text, const platform::Font& font, double height);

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
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 const platform::IndexPath& indexPath) override;

  protected:
    AfterDetailViewController() = default;

  private:
    void fill(const Json& reply);
    long goodsCount() const { return static_cast<long>(goodsArray.size()); }
    // The fold or unfold row: the last row unfolded, row 3 folded.
    bool isControlRow(long row) const;
};
