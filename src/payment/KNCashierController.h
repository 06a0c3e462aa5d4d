#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "payment/KNShopCarPayModel.h"
#include "payment/PaymentHandOff.h"
#include "platform/ui/TableView.h"

// The cashier ("收银台"): pays an order the server holds unpaid. It lists the
// payment methods, registers the chosen one (the server answers with a fresh
// payment serial and the provider's data), hands the payment to WeChat or
// Alipay and reports the outcome; a reported outcome closes it.
// Entry value 2: opened by the settlement after a failed payment (back goes
// to the home tab); 1: from the order list or detail (back pops).
class KNCashierController : public QV_ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public PayingScreen {
public:
    // initWithDic:WithWhere: — "pay_sn" and "payAmount", each as "%@" text.
    static std::shared_ptr<KNCashierController> create(const nlohmann::ordered_json& dic, long where);
    std::string className() const override { return "KNCashierController"; }

    std::string pay_sn;
    std::string payAmount;
    long where = 1;
    std::vector<std::shared_ptr<KNShopCarPayModel>> payArr;
    std::shared_ptr<KNShopCarPayModel> shopCarPayModel;
    std::shared_ptr<platform::TableView> tableView;

    void viewDidLoad() override;
    void setupNav();
    void setupTableView();
    // member_order/checkstand, once.
    void tableArrayFromNetwork();

    void leftBtnDidClick() override;
    // The pay button.
    void commitBtnIBAction();

    // The hand-off and its results.
    void getNetWorkForWechat(const nlohmann::ordered_json& dic);
    void getNetWorkForAliPay(const nlohmann::ordered_json& dic);
    void praySuccess() override;
    void prayAliFailure() override;
    void praySuccess1(const platform::Notification& notification) override;
    void prayAliFailure1(const platform::Notification& notification) override;
    void prayWechatSuccess() override;
    void prayWeChatFailure() override;
    // Reports the outcome ("1" paid, "0" not); "00" closes the cashier.
    void serverWeChatFeedback(const std::string& state);

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    KNCashierController() = default;

private:
    // Takes the cashier off its navigation stack, wherever it stands on it.
    void removeItself();
    std::unique_ptr<PaymentHandOff> handOff_;
};
