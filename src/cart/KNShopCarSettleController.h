#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cart/AvailableCouponsListViewController.h"
#include "cart/CouponsCell.h"
#include "cart/KHInvoceModel.h"
#include "cart/KHInvoceViewController.h"
#include "cart/KNSHopCarGoodsInfoModel.h"
#include "cart/KNShopCarGoodsInfoCell.h"
#include "cart/KNShopCarMoneyModel.h"
#include "cart/KNShopCarSendStyleModel.h"
#include "cart/KNShopCarSettleCell.h"
#include "cart/KNShopCarSettleModel.h"
#include "cart/KNShopSettleTimeCell.h"
#include "cart/ShippingAddressViewController.h"
#include "foundation/QV_ViewController.h"
#include "foundation/Value.h"
#include "payment/KNShopCarPayModel.h"
#include "payment/PaymentHandOff.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

// The settlement of the ticked cart lines ("购物车结算"): address, goods,
// delivery style, coupon and points, note, payment method and amounts, then
// the order. An order paid online is handed to WeChat or Alipay from here;
// any other order opens the member tab's order list.
class KNShopCarSettleController : public QV_ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public AvailableCouponsListViewControllerDelegate,
                                  public ShippingAddressViewControllerDelegate,
                                  public CouponsCellDeleagete,
                                  public KNShopCarGoodsInfoCellDeleagete,
                                  public KHInvoceViewControllerDeleagete,
                                  public platform::TextFieldDelegate,
                                  public PayingScreen {
public:
    using Json = nlohmann::ordered_json;

    static constexpr long kMainTable = 1;
    static constexpr long kSendStyleTable = 2;
    // The order list's tab.
    static constexpr long kMemberTab = 3;

    // initWithDic:With: — buy_step1's listData and the cart-id text it was asked for.
    static std::shared_ptr<KNShopCarSettleController> create(const Json& dic, const std::string& cartId);
    std::string className() const override { return "KNShopCarSettleController"; }

    std::shared_ptr<platform::TableView> tableView;   // tag 1
    std::weak_ptr<platform::TableView> tableView2;    // the delivery-style drop-down, tag 2
    std::shared_ptr<KNShopCarSettleCell> cell;
    std::shared_ptr<KNShopCarGoodsInfoCell> cell2;
    std::shared_ptr<KNShopSettleTimeCell> cell3;
    std::shared_ptr<KNShopCarSettleModel> shopCarSettleM;
    std::shared_ptr<KNSHopCarGoodsInfoModel> shopCarGoodsInfoM;
    std::shared_ptr<KNShopCarMoneyModel> moneyM;
    std::vector<std::shared_ptr<KNShopCarPayModel>> payArr;
    std::shared_ptr<KNShopCarPayModel> shopCarPayModel;
    std::vector<std::shared_ptr<KNShopCarSendStyleModel>> sendStyleArr;
    std::shared_ptr<KNShopCarSendStyleModel> sendStyleM;
    Json shopCartDic;
    std::string cart_Id;
    std::string cartIds;
    std::string couponNum;
    std::string goodsNum;
    std::string totalAmount;
    std::string goodsAmount;
    std::shared_ptr<platform::Label> labelIntroduce;
    std::shared_ptr<platform::Button> comuBtn;
    std::optional<std::string> couponsId;  // none until a coupon is applied
    std::string instructions;
    std::string cbAmount;
    std::string pay_sn;
    std::string integral;
    std::string integralAmount;
    std::string freight_hash;
    std::string vat_hash;
    std::string offpay_hash;
    std::string offpay_hash_batch;
    bool isIntegral = false;
    std::string isSupport;
    std::shared_ptr<KHInvoceModel> invoceModel;

    void viewDidLoad() override;
    void setupNav();
    void setupTableView();
    void setupBottomView();

    // The delivery-style drop-down under the delivery row's button.
    void sendGoodsToHomeIBAction(platform::Button& sender);
    void commitBtnIBAction();

    void availableCouponsId(const std::string& couponId, const std::string& amount) override;
    void slectIntegraLabel(const std::shared_ptr<platform::Switch>& sender) override;
    // An address chosen in the address list, with changes_address's listData.
    void shippingAddress(const std::shared_ptr<AddressVo>& address, const Json& dic) override;
    void isBuyBtnAction() override;
    void invoceTypeInvoce(const std::shared_ptr<KHInvoceModel>& model) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

    void willShowKeyboard(const platform::Notification& notification);
    void hideShowKeyboard(const platform::Notification& notification);

    // The hand-off of an online payment and its outcome.
    void getNetWorkForWechat(const Json& dic);
    void getNetWorkForAliPay(const Json& dic);
    void praySuccess() override;
    void prayAliFailure() override;
    void praySuccess1(const platform::Notification& notification) override;
    void prayAliFailure1(const platform::Notification& notification) override;
    void prayWechatSuccess() override;
    void prayWeChatFailure() override;
    // Reports the outcome ("1" paid, "0" not) and moves on.
    void serverWeChatFeedback(const std::string& state);
    // The cashier for another try.
    void goPay();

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
    KNShopCarSettleController() = default;

private:
    void fillFrom(const Json& dic);
    // "共N件    实付款：￥T" with the count in the theme colour.
    void showIntroduce();
    // The discount and the amount to pay from the server's amounts with the
    // applied coupon and points.
    void showAmounts();
    std::shared_ptr<platform::TableViewCell> mainCell(platform::TableView& table, const platform::IndexPath& indexPath);
    void choosePayment(long index);
    // The order is placed: the member tab's order list, the cart at its root.
    void showOrders();

    double viewHeight_ = 0;
    // buy_step1's amount to pay and discount, in fen, before coupon and points.
    Cents offeredTotal_ = 0;
    Cents offeredDiscount_ = 0;
    std::unique_ptr<PaymentHandOff> handOff_;
    platform::Observation keyboardShow_;
    platform::Observation keyboardHide_;
};
