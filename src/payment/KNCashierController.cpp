/*
 * Runs the cashier screen. It loads the payment methods from "checkstand" and shows the order
 * amount in section 0 and the methods in section 1. The chosen method is marked with isDefault "1"
 * and kept in shopCarPayModel. The pay button posts "checkstand_save" and then hands the
 * provider's data to PaymentHandOff for WeChat or Alipay, or jumps to the order list for any other
 * method. Every payment result is reported through serverWeChatFeedback, which closes the cashier
 * once the report succeeds.
 */
#include "payment/KNCashierController.h"

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "payment/PayCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
// Used for the amount text and for the pay button.
const Color kTheme = Color::rgb(251, 124, 175);

std::shared_ptr<Label> rowLabel(Rect frame, const std::string& text, double fontSize) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setText(text);
    return label;
}

// A row made anew each time, holding its labels.
std::shared_ptr<TableViewCell> plainRow(const std::string& reuseIdentifier) {
    // Made anew each time rather than reused, so labels added to it never pile up.
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, reuseIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}
}  // namespace

std::shared_ptr<KNCashierController> KNCashierController::create(const Json& dic, long where) {
    auto screen = std::shared_ptr<KNCashierController>(new KNCashierController());
    // Both values are read as text from the given JSON.
    screen->pay_sn = textAt(dic, "pay_sn");
    screen->payAmount = textAt(dic, "payAmount");
    // The value of where decides what the back button does: 1 pops this screen, 2 goes to the
    // first tab and the stack's root, and any other value does nothing.
    screen->where = where;
    return screen;
}

void KNCashierController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setupTableView();
    tableArrayFromNetwork();
    // handOff_ exists only after viewDidLoad, so the payment and report methods need the view to
    // have loaded first.
    handOff_ = std::make_unique<PaymentHandOff>(sharedAs<PayingScreen>(), replyScreen());
    handOff_->observeResults();
}

void KNCashierController::setupNav() {
    navigationItem().setTitle("收银台");
    setupBackItem();
}

void KNCashierController::setupTableView() {
    const auto& screen = Screen::main();
    tableView = std::make_shared<TableView>(Rect(0, 0, screen.width(), screen.height() - 64), TableViewStyle::Plain);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setShowsVerticalScrollIndicator(false);
    auto self = sharedAs<KNCashierController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void KNCashierController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_order", "checkstand")
                       .set("store_id", ShopRequest::storeId())
                       .set("userid", Session::userid());
    StandardOptions options;
    options.handlesSessionEnd = false;
    // Held weakly, so a reply that arrives after the screen is gone does nothing.
    std::weak_ptr<KNCashierController> weak = sharedAs<KNCashierController>();
    sendStandard(request, replyScreen(), options, {.success = [weak](const Json& reply) {
                     auto self = weak.lock();
                     if (!self) return;
                     const Json* list = Envelope::listData(reply);
                     if (list && list->is_array()) {
                         for (const auto& element : *list) {
                             auto method = KNShopCarPayModel::fromReply(element);
                             // When several methods have isDefault "1", the last one in the list
                             // becomes the choice.
                             if (method->isDefault == "1") self->shopCarPayModel = method;
                             self->payArr.push_back(method);
                         }
                     }
                     // The table is reloaded even when the list is missing or is not an array.
                     self->tableView->reloadData();
                 }});
}

void KNCashierController::leftBtnDidClick() {
    auto nav = navigationController();
    if (!nav) return;
    if (where == 2) {
        if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
        nav->popToRootViewControllerAnimated(true);
    } else if (where == 1) {
        nav->popViewControllerAnimated(true);
    }
}

void KNCashierController::commitBtnIBAction() {
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    // The choice must exist and still be marked as the default.
    if (!shopCarPayModel || shopCarPayModel->isDefault != "1") {
        QV_UIAlertView::showMessage("请选择支付方式", "确定");
        return;
    }
    auto request = ShopRequest::bareApi("member_order", "checkstand_save")
                       .set("store_id", ShopRequest::storeId())
                       .set("userid", Session::userid())
                       .set("pay_sn", pay_sn)
                       .set("payment_id", shopCarPayModel->payId);
    StandardOptions options;
    options.handlesSessionEnd = false;
    std::weak_ptr<KNCashierController> weak = sharedAs<KNCashierController>();
    sendStandard(request, replyScreen(), options, {.success = [weak](const Json& reply) {
                     auto self = weak.lock();
                     const Json* listData = Envelope::listData(reply);
                     // Without the provider's data there is nothing to pay with.
                     if (!self || !listData || !listData->is_object()) return;
                     const std::string& type = self->shopCarPayModel->typeString;
                     // Only WeChat and Alipay need the provider's pay serial to be checked.
                     const bool online = type == KNShopCarPayModel::kWeChat || type == KNShopCarPayModel::kAlipay;
                     // The serial paid so far stays for another try.
                     if (online && !PaymentHandOff::paySnOrAlert(*listData)) return;
                     // The serial and amount from the reply replace the earlier ones before the
                     // hand-off, so Alipay and the later report use the new serial.
                     self->pay_sn = textAt(*listData, "pay_sn");
                     self->payAmount = priceText(valueAt(*listData, "order_total"));
                     self->tableView->reloadData();
                     if (type == KNShopCarPayModel::kWeChat) {
                         Session::setPayStyle("wechat");
                         self->getNetWorkForWechat(*listData);
                     } else if (type == KNShopCarPayModel::kAlipay) {
                         Session::setPayStyle("ali");
                         self->getNetWorkForAliPay(*listData);
                     } else {
                         // Cash on delivery and the like: nothing to hand over;
                         // the member tab's order list shows the order.
                         auto nav = self->navigationController();
                         // Index 3 selects the member tab, as the comment above says.
                         if (auto tabs = self->tabBarController()) tabs->setSelectedIndex(3);
                         if (nav) nav->popToRootViewControllerAnimated(true);
                         QV_CallMethod::jumpOrders();
                     }
                 }});
}

void KNCashierController::getNetWorkForWechat(const Json& dic) { handOff_->payWithWechat(dic); }

// Alipay also receives the serial, which the reply has just updated.
void KNCashierController::getNetWorkForAliPay(const Json& dic) { handOff_->payWithAlipay(dic, pay_sn); }

// All six result handlers reduce to two states: "1" reports success and "0" reports failure.
void KNCashierController::praySuccess() { serverWeChatFeedback("1"); }
void KNCashierController::prayAliFailure() { serverWeChatFeedback("0"); }
void KNCashierController::praySuccess1(const Notification&) { serverWeChatFeedback("1"); }
void KNCashierController::prayAliFailure1(const Notification&) { serverWeChatFeedback("0"); }
void KNCashierController::prayWechatSuccess() { serverWeChatFeedback("1"); }
void KNCashierController::prayWeChatFailure() { serverWeChatFeedback("0"); }

void KNCashierController::serverWeChatFeedback(const std::string& state) {
    std::weak_ptr<KNCashierController> weak = sharedAs<KNCashierController>();
    // "00" closes the cashier, paid or not; a refused or lost report leaves it
    // open for another try.
    handOff_->report(pay_sn, state, false, {.success = [weak](const Json&) {
                         // The screen closes only on a successful report, and only if it still
                         // exists.
                         if (auto self = weak.lock()) self->removeItself();
                     }});
}

void KNCashierController::removeItself() {
    auto nav = navigationController();
    if (!nav) return;
    auto self = shared_from_this();
    // When the cashier is on top, it pops itself with animation.
    if (nav->topViewController() == self) {
        nav->popViewControllerAnimated(true);
        return;
    }
    // A screen pushed over the cashier meanwhile stays on top.
    auto stack = nav->viewControllers();
    // Otherwise it is removed from below the screens above it, without animation.
    std::erase(stack, self);
    nav->setViewControllers(stack, false);
}

long KNCashierController::numberOfSectionsInTableView(TableView&) { return 2; }

long KNCashierController::numberOfRowsInSection(TableView&, long section) {
    // Section 1 holds a title row plus one row per method, so three methods give four rows.
    return section == 0 ? 1 : static_cast<long>(payArr.size()) + 1;
}

std::shared_ptr<TableViewCell> KNCashierController::cellForRowAtIndexPath(TableView& table,
                                                                          const IndexPath& indexPath) {
    const double W = Screen::main().width();
    if (indexPath.section == 0) {
        auto cell = plainRow("dingdanjine");
        cell->contentView()->addSubview(rowLabel({10, 10, W / 2, 30}, "订单金额", 14));
        auto amount = rowLabel({W / 2 - 10, 10, W / 2, 30}, payAmount + "元", 15);
        amount->setTextAlignment(TextAlignment::Right);
        amount->setTextColor(kTheme);
        cell->contentView()->addSubview(amount);
        return cell;
    }
    if (indexPath.row == 0) {
        auto cell = plainRow("zhifufangshi");
        cell->contentView()->addSubview(rowLabel({10, 10, W / 2, 30}, "支付方式", 14));
        return cell;
    }
    // Method rows start at row 1, so row 1 shows payArr[0].
    auto cell = PayCell::payCell(table);
    cell->showMethod(*payArr[static_cast<std::size_t>(indexPath.row - 1)]);
    return cell;
}

std::optional<double> KNCashierController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 50; }

// A tiny positive height, so the sections have practically no header gap.
std::optional<double> KNCashierController::heightForHeaderInSection(TableView&, long) { return 1e-17; }

std::optional<double> KNCashierController::heightForFooterInSection(TableView&, long section) {
    // Section 1's 150-point footer holds the pay button.
    return section == 1 ? 150 : 1;
}

std::shared_ptr<View> KNCashierController::viewForFooterInSection(TableView&, long section) {
    if (section != 1) return nullptr;
    const double W = Screen::main().width();
    auto footer = std::make_shared<View>(Rect(0, 0, W, 150));
    footer->setBackgroundColor(Color::rgb(241, 241, 241));
    auto pay = Button::create(ButtonType::System, {10, 50, W - 20, 45});
    pay->setTitle("支  付");
    pay->setBackgroundColor(kTheme);
    pay->setTintColor(Color::white());
    pay->setTitleColor(Color::white());
    pay->titleLabel()->setFont(Font::systemFont(16));
    pay->layer().cornerRadius = 5;
    pay->setClipsToBounds(true);
    pay->addTarget(this, &KNCashierController::commitBtnIBAction, ControlEvent::TouchUpInside);
    footer->addSubview(pay);
    return footer;
}

void KNCashierController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 1) return;
    // Tapping section 0 or the title row only reloads the table.
    if (indexPath.row >= 1) {
        // Every listed method can be chosen: the cashier has no delivery address to rule one out.
        const std::string chosen = payArr[static_cast<std::size_t>(indexPath.row - 1)]->payId;
        // Every method sharing the tapped method's payId is marked as the default; shopCarPayModel
        // ends up as the last one that matches.
        for (auto& method : payArr) {
            method->isDefault = "0";
            if (method->payId == chosen) {
                method->isDefault = "1";
                shopCarPayModel = method;
            }
        }
    }
    table.reloadData();
}
