#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "orders/FXMyOrderModel.h"
#include "platform/core/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "product/ProductModel.h"

// "订单详情": one order of the member — number and state, receiver and
// address, store, goods (folded after three), payment and delivery, note,
// latest logistics event, amounts and order time — with a bar of the
// actions its state allows. An unpaid order shows instead the time left to
// pay, counting down while the screen is on display. It asks for the order
// every time it appears, so the screens it opens report nothing back.
// Entry value 1: pushed (back pops); 2: after a payment (back opens a new
// order list); 3: presented from a push message (back dismisses).
class FXMyOrderDetailController : public QV_ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::AlertViewDelegate {
public:
    // initWithOrderId:WithWhere:
    static std::shared_ptr<FXMyOrderDetailController> create(std::string orderId, long where);
    std::string className() const override { return "FXMyOrderDetailController"; }
    ~FXMyOrderDetailController() override;

    std::string orderId;
    long where = 1;
    std::shared_ptr<FXMyOrderModel> orderDetailModel = FXMyOrderModel::create();
    std::vector<std::shared_ptr<ProductModel>> goodsArray;
    bool moreGoods = false;  // the goods list is unfolded
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::View> bottomView;  // the action or countdown bar
    std::shared_ptr<platform::Label> timelabelF;
    std::shared_ptr<platform::Button> payButton;
    std::shared_ptr<platform::Timer> timerCode;
    std::int32_t problemsTimer = 0;
    std::shared_ptr<platform::View> visualEffectView, detailView, BGView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftBtnDidClick() override;

    // member_order/show_order.
    void getOrderDetailData();
    void setUptableView();
    // The action bar of every state but 1.
    void setUpbottomView();
    // The countdown bar of an unpaid order; starts the countdown while the
    // screen is on display.
    void waitingForPaymentView();
    void timerFireMethod();
    // The expiry alert's "确定" leaves the screen.
    void clickedButtonAtIndex(platform::AlertView& alertView, long buttonIndex) override;
    // The logistics page.
    void buttonClick();
    std::shared_ptr<platform::View> setUpDetailView(const platform::IndexPath& indexPath);
    void offScroll();

    // The bar's actions.
    void payBtnDidClick();
    void cancelBtnDidClick();
    void confirmDidClick();
    void deleteDidClick();
    void againBtnDidClick();
    void applyDidClick();
    void evaluateAction();

    // "%@小时%@分钟%@秒" of a number of seconds.
    static std::string timeText(std::int32_t seconds);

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

protected:
    FXMyOrderDetailController() = default;

private:
    void setupNav();
    void stopCountdown();
    // The row of the fold control, or -1 when the list is short.
    long controlRow() const;
    double noteHeight();       // N: 0 without a note
    double logisticsHeight() const; // G: 0 without a logistics event
    // The member-id gate of every action.
    static bool signedIn();
    // order_receive and order_delete: "00" shows `done` and leaves the screen.
    void sendLeavingRequest(const std::string& op, const std::string& done, bool handlesSessionEnd);
    void push(const std::shared_ptr<platform::ViewController>& screen, bool animated = true);
    bool onScreen_ = false;
};
