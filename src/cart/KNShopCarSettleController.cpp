/*
 * Runs the cart checkout screen, built by create from a reply that fillFrom turns into address,
 * goods, amount, payment-method and delivery-style models. viewDidLoad builds the main table, the
 * bottom bar with its total, the payment hand-off and the keyboard observers. The controller is
 * the data source and delegate both for the main table and for a delivery-style drop-down, and
 * tells them apart by tag. Coupon and points choices recompute the shown amounts from the offered
 * cents through showAmounts. commitBtnIBAction checks the inputs, sends buy_step2 and then hands
 * off to WeChat, Alipay or the orders list; payment outcomes come back through
 * serverWeChatFeedback.
 */
#include "cart/KNShopCarSettleController.h"

#include "cart/KNShopCarMoneyCell.h"
#include "cart/KNShopSettleSendStyleCell.h"
#include "cart/ShopCartGoodsListViewController.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "payment/KNCashierController.h"
#include "payment/PayCell.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kGrey241 = Color::rgb(241, 241, 241);
// These prompts are shown text and also markers: commitBtnIBAction compares against kNoName and
// kNoAddress to refuse submission.
constexpr const char* kNoName = "请修改姓名";
constexpr const char* kNoPhone = "请修改手机号";
constexpr const char* kNoAddress = "请修改收货地址";
constexpr long kHomeTab = 0;

// Sections appear in this order, top to bottom; kSectionCount comes to 7.
enum Section : long { kAddress, kGoods, kSendStyle, kCoupon, kNote, kPayment, kAmounts, kSectionCount };

// The delivery address of a buy_step1 reply, with the prompts for what it lacks.
std::shared_ptr<KNShopCarSettleModel> addressFrom(const Json* info) {
    // A missing or empty address_info gives all three prompts and the address id "0".
    auto model = std::make_shared<KNShopCarSettleModel>();
    if (QV_CommonTool::isEmptyDictionary(info)) {
        model->nickName = kNoName;
        model->phoneString = kNoPhone;
        model->locationString = kNoAddress;
        model->memberId = "0";
        return model;
    }
    const Json& address = *info;
    // Each field falls back to its own prompt, so a name can be present while the phone shows its
    // prompt.
    model->nickName = QV_CommonTool::isEmpty(valueAt(address, "true_name")) ? kNoName : textAt(address, "true_name");
    model->phoneString = QV_CommonTool::isEmpty(valueAt(address, "mob_phone")) ? kNoPhone : textAt(address, "mob_phone");
    model->communityName = textAt(address, "area_info");
    model->address = textAt(address, "address");
    // The shown line is the area text followed by the street address; an empty street address
    // shows the prompt even when an area is present.
    model->locationString = QV_CommonTool::isEmpty(valueAt(address, "address"))
                                ? std::string(kNoAddress)
                                : shownText(model->communityName) + *model->address;
    model->memberId = textAt(address, "address_id");
    return model;
}

// Attributed-string ranges count UTF-16 units, while find returns a byte offset into UTF-8 text;
// each Chinese character here is three bytes but one unit.
std::size_t utf16Offset(const std::string& text, std::string::size_type bytes) {
    return utf16Count(text.substr(0, bytes));
}
}  // namespace

std::shared_ptr<KNShopCarSettleController> KNShopCarSettleController::create(const Json& dic,
                                                                             const std::string& cartId) {
    auto screen = std::shared_ptr<KNShopCarSettleController>(new KNShopCarSettleController());
    // fillFrom does not read cart_Id, so it can be assigned afterwards.
    screen->fillFrom(dic);
    screen->cart_Id = cartId;
    return screen;
}

void KNShopCarSettleController::fillFrom(const Json& dic) {
    // A reply that is not an object is treated as an empty one, so every lookup falls back to its
    // default.
    const Json& data = dic.is_object() ? dic : Json::object();
    shopCartDic = data;
    cartIds = textAt(data, "cart_show_ids");
    freight_hash = textAt(data, "freight_hash");
    vat_hash = textAt(data, "vat_hash");
    offpay_hash = textAt(data, "offpay_hash");
    offpay_hash_batch = textAt(data, "offpay_hash_batch");
    // When couponNum ends up empty, the coupon row hides its count.
    couponNum = shownAround("", valueAt(data, "coupons"), "张");
    goodsNum = textAt(data, "goods_nums");
    goodsAmount = priceText(valueAt(data, "goods_total"));
    integralAmount = priceText(valueAt(data, "integral_money"));
    integral = shownAround("可用积分", valueAt(data, "integral"), "") +
               shownAround("可抵押", valueAt(data, "integral_money"), "元");
    isSupport = textAt(data, "allow_offpay");
    // These start the coupon and points choices from nothing, so showAmounts deducts only what the
    // reply offered.
    isIntegral = false;
    instructions = "可用";
    cbAmount = "0";
    couponsId.reset();

    shopCarSettleM = addressFrom(valueAt(data, "address_info"));

    shopCarGoodsInfoM = std::make_shared<KNSHopCarGoodsInfoModel>();
    shopCarGoodsInfoM->storeNameString = textAt(data, "store_name");
    if (const Json* images = valueAt(data, "goods_images"); images && images->is_array()) {
        for (const auto& image : *images) {
            auto goods = std::make_shared<ProductModel>();
            goods->productImage = textOf(image);
            shopCarGoodsInfoM->goodsArray.push_back(goods);
        }
    }
    shopCarGoodsInfoM->muchLeftString = priceText(valueAt(data, "store_free_price"));
    // isBuy is set only when store_free_price is above zero cents; it decides both the goods row's
    // layout and its height.
    shopCarGoodsInfoM->isBuy = centsOf(valueAt(data, "store_free_price")) > 0;

    moneyM = std::make_shared<KNShopCarMoneyModel>();
    moneyM->goodsMoneyString = goodsAmount;
    moneyM->freightAmount = priceText(valueAt(data, "freight"));
    // The offered total and discount are kept in cents as a base, so showAmounts recomputes from
    // them on every change rather than from shown text.
    offeredTotal_ = centsOf(valueAt(data, "actual_price"));
    offeredDiscount_ = centsOf(valueAt(data, "preferential_price"));
    // moneyM must already exist here, because showAmounts writes into it.
    showAmounts();

    payArr.clear();
    shopCarPayModel.reset();
    if (const Json* methods = valueAt(data, "payment_list"); methods && methods->is_array()) {
        for (const auto& element : *methods) {
            if (!element.is_object()) continue;
            auto method = KNShopCarPayModel::fromReply(element);
            // Each method starts out allowed; only cash on delivery is then disallowed, and only
            // when allow_offpay is "0".
            method->isSupport = "1";
            // If several methods are flagged default, the last one in the list becomes the chosen
            // method.
            if (method->isDefault == "1") shopCarPayModel = method;
            if (method->typeString == KNShopCarPayModel::kCashOnDelivery && isSupport == "0") method->isSupport = "0";
            payArr.push_back(method);
        }
    }

    sendStyleArr.clear();
    if (const Json* styles = valueAt(data, "distribution_info"); styles && styles->is_array()) {
        for (const auto& element : *styles) {
            if (!element.is_object()) continue;
            auto style = std::make_shared<KNShopCarSendStyleModel>();
            style->sendStyleString = textAt(element, "distribution_info");
            style->dbmId = textAt(element, "distribution_id");
            sendStyleArr.push_back(style);
        }
    }
    // The first style is preselected; an empty list leaves none, and submission then sends no
    // distribution_id.
    sendStyleM = sendStyleArr.empty() ? nullptr : sendStyleArr.front();
}

void KNShopCarSettleController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // The height is read once; the table, the bar and the keyboard restore all lay out from it.
    viewHeight_ = view()->frame().height();
    setupNav();
    setupTableView();
    setupBottomView();
    // handOff_ is created before anything can pay, because the payment and feedback methods
    // dereference it without checking.
    handOff_ = std::make_unique<PaymentHandOff>(sharedAs<PayingScreen>(), replyScreen());
    handOff_->observeResults();
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<KNShopCarSettleController> weak = sharedAs<KNShopCarSettleController>();
    // The closures hold the controller weakly, so the observers do not keep it alive; a destroyed
    // controller makes them do nothing.
    keyboardShow_ = center.addObserver(this, kKeyboardWillShowNotification, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->willShowKeyboard(note);
    });
    keyboardHide_ = center.addObserver(this, kKeyboardWillHideNotification, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->hideShowKeyboard(note);
    });
}

void KNShopCarSettleController::setupNav() {
    navigationItem().setTitle("购物车结算");
    setupBackItem();
}

void KNShopCarSettleController::setupTableView() {
    const double W = Screen::main().width();
    // The table leaves 50 for the bottom bar plus a further 64 of the view's height.
    tableView = std::make_shared<TableView>(Rect(0, 0, W, viewHeight_ - 64 - 50), TableViewStyle::Plain);
    // The main table's tag lets the shared data-source methods tell it apart from the
    // delivery-style drop-down.
    tableView->setTag(kMainTable);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(kGrey241);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<KNShopCarSettleController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void KNShopCarSettleController::setupBottomView() {
    const double W = Screen::main().width();
    // The bar starts where the table ends, so the two never overlap until the keyboard moves the
    // table.
    auto bar = std::make_shared<View>(Rect(0, viewHeight_ - 64 - 50, W, 50));
    bar->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect(0, 0, W, 1));
    line->setBackgroundColor(Color::rgb(247, 247, 247));
    bar->addSubview(line);

    comuBtn = Button::create(ButtonType::System, {W - 100, 0, 100, 50});
    comuBtn->setBackgroundColor(kTheme);
    comuBtn->setTitle("提交订单");
    comuBtn->setTintColor(Color::white());
    comuBtn->setTitleColor(Color::white());
    comuBtn->titleLabel()->setFont(Font::systemFont(15));
    comuBtn->addTarget(this, &KNShopCarSettleController::commitBtnIBAction, ControlEvent::TouchUpInside);
    bar->addSubview(comuBtn);

    labelIntroduce = std::make_shared<Label>(Rect(0, 0, W - 130, 50));
    labelIntroduce->setTextAlignment(TextAlignment::Right);
    labelIntroduce->setFont(Font::systemFont(14));
    labelIntroduce->setTextColor(kTheme);
    bar->addSubview(labelIntroduce);
    // showIntroduce needs labelIntroduce, so it runs only after the label exists; the coupon and
    // points changes call it again.
    showIntroduce();
    view()->addSubview(bar);
}

void KNShopCarSettleController::showIntroduce() {
    // With goodsNum "3" and total "12.00", this gives "共3件    实付款：￥12.00".
    const std::string text = shownAround("共", goodsNum, "件    ") + "实付款：￥" + totalAmount;
    AttributedString shown(text, {.font = Font::systemFont(14), .color = kTheme});
    const auto colon = text.find("：");
    if (colon != std::string::npos)
        shown.addAttributes({0, utf16Offset(text, colon) + 1}, {.color = Color::gray()});
    const auto piece = text.find("件");
    if (piece != std::string::npos) {
        const std::size_t end = utf16Offset(text, piece);
        // For the example, "件" is at unit 2, so the range {1, 1} puts the count "3" back in the
        // theme colour; a "件" at unit 0 or 1 skips this.
        if (end > 1) shown.addAttributes({1, end - 1}, {.color = kTheme});
    }
    labelIntroduce->setAttributedText(shown);
}

// Sections and rows.

long KNShopCarSettleController::numberOfSectionsInTableView(TableView& table) {
    // In the drop-down each style is its own section with one row, so indexPath.section picks the
    // style.
    if (table.tag() == kSendStyleTable) return static_cast<long>(sendStyleArr.size());
    return kSectionCount;
}

long KNShopCarSettleController::numberOfRowsInSection(TableView& table, long section) {
    if (table.tag() == kSendStyleTable) return 1;
    // The payment section has a heading row 0 plus one row per method.
    return section == kPayment ? static_cast<long>(payArr.size()) + 1 : 1;
}

std::optional<double> KNShopCarSettleController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    if (table.tag() == kSendStyleTable) return 35;
    switch (indexPath.section) {
        case kAddress: return 70;
        // These heights match the bottom of the goods row's lowest visible view: 166.5 with the
        // free-delivery prompt, 131.5 without it.
        case kGoods: return shopCarGoodsInfoM->isBuy ? 166.5 : 131.5;
        case kCoupon:
        case kAmounts: return 100;
        default: return 50;
    }
}

std::optional<double> KNShopCarSettleController::heightForHeaderInSection(TableView& table, long) {
    // The drop-down gets near-zero gaps between its one-row sections, while the main table gets 5.
    return table.tag() == kSendStyleTable ? 1e-17 : 5;
}

std::optional<double> KNShopCarSettleController::heightForFooterInSection(TableView& table, long) {
    return table.tag() == kSendStyleTable ? 1e-17 : 5;
}

std::shared_ptr<TableViewCell> KNShopCarSettleController::cellForRowAtIndexPath(TableView& table,
                                                                                const IndexPath& indexPath) {
    if (table.tag() != kSendStyleTable) return mainCell(table, indexPath);
    // Drop-down rows are plain cells reused under their own identifier; an out-of-range section
    // shows empty text.
    auto row = dequeueOrCreateCell<TableViewCell>(table, "senderStyleCellId");
    row->setBackgroundColor(Color::clear());
    row->textLabel()->setFont(Font::systemFont(12));
    row->textLabel()->setTextAlignment(TextAlignment::Center);
    const auto index = static_cast<std::size_t>(indexPath.section);
    row->textLabel()->setText(index < sendStyleArr.size() ? shownText(sendStyleArr[index]->sendStyleString) : "");
    return row;
}

std::shared_ptr<TableViewCell> KNShopCarSettleController::mainCell(TableView& table, const IndexPath& indexPath) {
    auto self = sharedAs<KNShopCarSettleController>();
    switch (indexPath.section) {
        case kAddress: {
            // cell, cell2 and cell3 are kept as members; cell3 is read again at submission for the
            // order note.
            cell = KNShopCarSettleCell::shopCarSettleWithTableView(table);
            cell->setShopCarSettleM(shopCarSettleM);
            cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell;
        }
        case kGoods: {
            cell2 = KNShopCarGoodsInfoCell::shopCarGoodsInfoCellWithTableView(table);
            cell2->setShopCarGoodsInfoM(shopCarGoodsInfoM);
            // The goods row's button calls isBuyBtnAction on this controller.
            cell2->deleagete = self;
            cell2->setSelectionStyle(TableViewCellSelectionStyle::None);
            return cell2;
        }
        case kSendStyle: {
            auto row = KNShopSettleSendStyleCell::shopSettleSendStyleCell(table);
            row->setSendStyleString(sendStyleM ? shownText(sendStyleM->sendStyleString) : "");
            // The tag tells sendGoodsToHomeIBAction that this button opens the style list, and
            // removing the old targets keeps a reused row from firing the action twice.
            row->titleBtn->setTag(kSendStyleTable);
            row->titleBtn->removeAllTargets();
            row->titleBtn->addTarget(this, &KNShopCarSettleController::sendGoodsToHomeIBAction,
                                     ControlEvent::TouchUpInside);
            row->setSelectionStyle(TableViewCellSelectionStyle::None);
            return row;
        }
        case kCoupon: {
            auto row = CouponsCell::couponsCell(table);
            row->couponLabel->setText("优惠劵");
            row->couponNumbers->setText(couponNum);
            row->couponNumbers->setHidden(couponNum.empty());
            row->label1->setText(instructions);
            row->integralLabel->setText(integral);
            // A new or reused row shows the points as they apply.
            row->switchs->setOn(isIntegral);
            row->deleagete = self;
            return row;
        }
        case kNote: {
            cell3 = KNShopSettleTimeCell::shopSettleTimeCell(table);
            // As the text field's delegate, the controller hides the keyboard on return through
            // textFieldShouldReturn.
            cell3->textField->setDelegate(self);
            cell3->setAccessoryType(TableViewCellAccessoryType::None);
            return cell3;
        }
        case kPayment: {
            if (indexPath.row == 0) {
                // The heading row is built afresh on every call instead of being dequeued.
                auto row = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "zhifufangshi");
                auto label = std::make_shared<Label>(Rect(10, 10, Screen::main().width() / 2, 30));
                label->setText("支付方式");
                label->setFont(Font::systemFont(14));
                row->contentView()->addSubview(label);
                row->setSelectionStyle(TableViewCellSelectionStyle::None);
                return row;
            }
            auto row = PayCell::payCell(table);
            const auto index = static_cast<std::size_t>(indexPath.row - 1);
            // A row past the end of payArr comes back as an empty pay cell.
            if (index >= payArr.size()) return row;
            const auto& method = *payArr[index];
            row->showMethod(method);
            const bool allowed = method.isSupport != "0";
            row->contentView()->setAlpha(allowed ? 1 : 0.4);
            // A disallowed method is dimmed to 0.4 and marked as not supported for the delivery
            // address, but it can still be tapped; choosePayment then leaves no method chosen.
            if (!allowed) row->payNameLabel->setText(method.typeString + "(配送地址不支持)");
            return row;
        }
        default: {
            // Every section not handled above, which here is kAmounts, gets the amounts row.
            auto row = KNShopCarMoneyCell::shopCarMoneyCellWithTableView(table);
            row->setMoneyM(moneyM);
            row->setSelectionStyle(TableViewCellSelectionStyle::None);
            return row;
        }
    }
}

void KNShopCarSettleController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (table.tag() == kSendStyleTable) {
        const auto index = static_cast<std::size_t>(indexPath.section);
        // The chosen style replaces the current one; the drop-down closes and only the style row
        // reloads.
        if (index < sendStyleArr.size()) sendStyleM = sendStyleArr[index];
        table.removeFromSuperview();
        tableView->reloadRowsAtIndexPaths({IndexPath::forRow(0, kSendStyle)}, TableViewRowAnimation::None);
        return;
    }
    auto nav = navigationController();
    switch (indexPath.section) {
        case kAddress: {
            // Opening the address list clears every payment choice, so submission is refused until
            // a method is tapped again, after the new address may have changed what cash on
            // delivery allows.
            for (auto& method : payArr) method->isDefault = "0";
            tableView->reloadData();
            if (!nav) return;
            auto list = ShippingAddressViewController::create(ShippingAddressViewController::kWhereSettlement,
                                                              freight_hash);
            list->delegate = sharedAs<ShippingAddressViewControllerDelegate>();
            nav->pushViewController(list, true);
            return;
        }
        case kGoods:
            if (nav) nav->pushViewController(ShopCartGoodsListViewController::create(cartIds), true);
            return;
        case kCoupon: {
            if (!nav) return;
            auto chooser = AvailableCouponsListViewController::create(goodsAmount, cart_Id);
            chooser->delegate = sharedAs<AvailableCouponsListViewControllerDelegate>();
            nav->pushViewController(chooser, true);
            return;
        }
        case kPayment:
            // Row 0 is the heading, so it selects nothing; the method rows are offset by one.
            if (indexPath.row >= 1) choosePayment(indexPath.row - 1);
            tableView->reloadData();
            return;
        default: return;
    }
}

void KNShopCarSettleController::choosePayment(long index) {
    // An out-of-range index is ignored and leaves the current choice.
    if (index < 0 || static_cast<std::size_t>(index) >= payArr.size()) return;
    const auto tapped = payArr[static_cast<std::size_t>(index)];
    for (auto& method : payArr) {
        method->isDefault = "0";
        // Matching is by payId, so every method sharing the tapped id becomes default, and the
        // last of them becomes shopCarPayModel.
        if (method->payId == tapped->payId) {
            method->isDefault = "1";
            shopCarPayModel = method;
        }
    }
    // A method the delivery address does not allow leaves none chosen.
    if (tapped->isSupport == "0") shopCarPayModel.reset();
}

// The delivery-style drop-down.

void KNShopCarSettleController::sendGoodsToHomeIBAction(Button& sender) {
    // Only one style list stays open: tapping the button again replaces it.
    if (auto open = tableView2.lock()) open->removeFromSuperview();
    Rect frame = sender.convertRectToView(sender.bounds(), tableView.get());
    // The list is as tall as the styles times the button height; for example, 3 styles and a
    // 30-high button give 90.
    if (sender.tag() == kSendStyleTable) frame.size.height = static_cast<double>(sendStyleArr.size()) * sender.frame().height();
    auto dropDown = std::make_shared<TableView>(
        Rect(frame.x() + 5, frame.y() + 30, frame.width() - 10, frame.height()), TableViewStyle::Grouped);
    auto self = sharedAs<KNShopCarSettleController>();
    dropDown->setDataSource(self);
    dropDown->setDelegate(self);
    dropDown->setShowsVerticalScrollIndicator(false);
    dropDown->setTag(sender.tag());
    dropDown->setBackgroundColor(kGrey241);
    // The drop-down is held weakly; the main table keeps it alive as a subview until it is
    // removed.
    if (sender.tag() == kSendStyleTable) tableView2 = dropDown;
    tableView->addSubview(dropDown);
}

// Coupon and points.

void KNShopCarSettleController::showAmounts() {
    // The coupon always counts, while the points count only when switched on; the saturating adds
    // keep huge values from wrapping.
    const Cents coupon = centsOfText(cbAmount);
    const Cents points = isIntegral ? centsOfText(integralAmount) : 0;
    const Cents deducted = addSaturating(coupon, points);
    // For example, an offered discount of 5.00, a coupon of 10.00 and points of 2.00 show a
    // discount of 17.00, and an offered total of 30.00 becomes 18.00.
    moneyM->discountMoneyString = centsText(addSaturating(offeredDiscount_, deducted));
    // A coupon or points worth more than the order make it free, never owed
    // back; taking them back again restores the amount as it was.
    totalAmount = centsText(std::max<Cents>(0, subtractSaturating(offeredTotal_, deducted)));
    moneyM->totalAmount = totalAmount;
}

void KNShopCarSettleController::availableCouponsId(const std::string& couponId, const std::string& amount) {
    // The new coupon replaces the one applied before.
    couponsId = couponId;
    // The coupon row then reads as used, with a count of one.
    instructions = "已用";
    couponNum = "1张";
    cbAmount = amount;
    showAmounts();
    tableView->reloadData();
    // The bottom bar is refreshed as well, since it shows totalAmount.
    showIntroduce();
}

void KNShopCarSettleController::slectIntegraLabel(const std::shared_ptr<Switch>&) {
    // The flag is flipped instead of read from the switch, so each toggle must arrive exactly
    // once; the reload then sets the switch from isIntegral.
    isIntegral = !isIntegral;
    showAmounts();
    tableView->reloadData();
    showIntroduce();
}

// Neighbours' results.

void KNShopCarSettleController::shippingAddress(const std::shared_ptr<AddressVo>& address, const Json& dic) {
    // A null address keeps the current one but still takes the new hashes and cash-on-delivery
    // permission from dic.
    if (address) {
        auto chosen = std::make_shared<KNShopCarSettleModel>();
        chosen->nickName = QV_CommonTool::isEmpty(address->nickName) ? kNoName : fieldText(address->nickName);
        chosen->phoneString =
            QV_CommonTool::isEmpty(address->phoneNumber) ? kNoPhone : fieldText(address->phoneNumber);
        chosen->communityName = fieldText(address->area_info);
        chosen->address = fieldText(address->shippingAddress);
        chosen->locationString = QV_CommonTool::isEmpty(address->shippingAddress)
                                     ? std::string(kNoAddress)
                                     : shownText(chosen->communityName) + *chosen->address;
        // memberId takes the community id here, and submission sends it as address_id.
        chosen->memberId = fieldText(address->communityId);
        shopCarSettleM = chosen;
    }
    offpay_hash = textAt(dic, "offpay_hash");
    offpay_hash_batch = textAt(dic, "offpay_hash_batch");
    isSupport = textAt(dic, "allow_offpay");
    // Only cash on delivery changes its permission; the other methods keep theirs.
    for (auto& method : payArr)
        if (method->typeString == KNShopCarPayModel::kCashOnDelivery) method->isSupport = isSupport == "0" ? "0" : "1";
    if (tableView) tableView->reloadData();
}

void KNShopCarSettleController::isBuyBtnAction() {
    auto nav = navigationController();
    // The tab switches first, then the navigation stack pops to its root.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(kHomeTab);
    if (nav) nav->popToRootViewControllerAnimated(true);
}

void KNShopCarSettleController::invoceTypeInvoce(const std::shared_ptr<KHInvoceModel>& model) {
    invoceModel = model;
    if (tableView) tableView->reloadData();
}

bool KNShopCarSettleController::textFieldShouldReturn(TextField& textField) {
    if (textField.isFirstResponder()) textField.resignFirstResponder();
    return true;
}

void KNShopCarSettleController::willShowKeyboard(const Notification& notification) {
    const Json* frame = valueAt(notification.userInfo, "frameEnd");
    // frameEnd must be four numbers, and the fourth is used as the keyboard height; any other
    // shape is ignored.
    if (!frame || !frame->is_array() || frame->size() != 4 || !(*frame)[3].is_number()) return;
    const double keyboardHeight = (*frame)[3].get<double>();
    // The table moves up by the keyboard height and takes the full view height, so the note field
    // stays visible.
    tableView->setFrame({0, -keyboardHeight, view()->frame().width(), view()->frame().height()});
}

void KNShopCarSettleController::hideShowKeyboard(const Notification&) {
    // This restores the frame setupTableView gave the table.
    tableView->setFrame({0, 0, view()->frame().width(), viewHeight_ - 64 - 50});
}

// Submission.

void KNShopCarSettleController::commitBtnIBAction() {
    // The checks run in this order: signed in, then the address is complete, then a payment method
    // is chosen.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    // This assumes shopCarSettleM is set, which fillFrom always does.
    if (shopCarSettleM->locationString == kNoAddress || shopCarSettleM->nickName == kNoName) {
        QV_UIAlertView::showMessage("收货信息不全，请完善收货信息", "确定");
        return;
    }
    // The method must still be flagged default; a tap on the address clears that flag even though
    // shopCarPayModel stays set.
    if (!shopCarPayModel || shopCarPayModel->isDefault != "1") {
        QV_UIAlertView::showMessage("请选择支付方式", "确定");
        return;
    }
    // The note is read only if the note row was ever built.
    const std::string note = cell3 ? cell3->textField->text() : "";
    // The voucher is sent as "id|1|amount" only when a coupon was applied; "postion" is "1" when
    // points are on; cash on delivery is sent as "offline".
    auto request =
        ShopRequest::bareApi("member_buy", "buy_step2")
            .set("store_id", ShopRequest::storeId())
            .set("userid", Session::userid())
            .set("cart_id", cart_Id)
            .set("address_id", shopCarSettleM->memberId)
            .set("invoice_id", "")
            .set("pay_name", shopCarPayModel->typeString == KNShopCarPayModel::kCashOnDelivery ? "offline" : "online")
            .set("vat_hash", vat_hash)
            .set("offpay_hash", offpay_hash)
            .set("offpay_hash_batch", offpay_hash_batch)
            .set("distr_type", "")
            .set("voucher", QV_CommonTool::isEmpty(couponsId) ? std::string() : *couponsId + "|1|" + cbAmount)
            .set("postion", isIntegral ? "1" : "0")
            .set("order_note", QV_CommonTool::isEmpty(note) ? std::string() : note)
            .set("distribution_id", sendStyleM ? std::optional(sendStyleM->dbmId) : std::nullopt)
            .set("payment_id", shopCarPayModel->payId);
    std::weak_ptr<KNShopCarSettleController> weak = sharedAs<KNShopCarSettleController>();
    sendStandard(request, replyScreen(), {.handlesSessionEnd = false}, {.success = [weak](const Json& reply) {
                     const Json* data = Envelope::listData(reply);
                     // A reply without data stops here, before the cart totals are refreshed.
                     if (!data || QV_CommonTool::isEmptyDictionary(data)) return;
                     auto self = weak.lock();
                     const auto paySn = QV_CommonTool::presentText(valueAt(*data, "pay_sn"));
                     // A reply without a serial leaves the one of an earlier
                     // hand-off for its outcome's report.
                     if (self && paySn) {
                         self->pay_sn = *paySn;
                         self->totalAmount = priceText(valueAt(*data, "order_total"));
                     }
                     // The cart no longer holds the ordered lines: its totals
                     // as the order left them, without the "￥".
                     Session::writeCartTotals(textOf(singleValueAt(*data, "goods_count")),
                                              priceText(valueAt(*data, "price_number")));
                     QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
                     // The rest needs the controller still alive and a chosen method.
                     if (!self || !self->shopCarPayModel) return;
                     const std::string& type = self->shopCarPayModel->typeString;
                     const bool online = type == KNShopCarPayModel::kWeChat || type == KNShopCarPayModel::kAlipay;
                     // For WeChat and Alipay, the reply must pass paySnOrAlert, or the flow stops
                     // here.
                     if (online && !PaymentHandOff::paySnOrAlert(*data)) return;
                     if (type == KNShopCarPayModel::kWeChat) {
                         Session::setPayStyle("wechat");
                         self->getNetWorkForWechat(*data);
                     } else if (type == KNShopCarPayModel::kAlipay) {
                         Session::setPayStyle("ali");
                         self->getNetWorkForAliPay(*data);
                     } else {
                         // Any other method, such as cash on delivery, goes straight to the orders
                         // list.
                         self->showOrders();
                     }
                 }});
}

void KNShopCarSettleController::showOrders() {
    auto nav = navigationController();
    // kMemberTab is selected before the stack pops, and then the orders list is opened.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(kMemberTab);
    if (nav) nav->popToRootViewControllerAnimated(true);
    QV_CallMethod::jumpOrders();
}

// Payment.

void KNShopCarSettleController::getNetWorkForWechat(const Json& dic) { handOff_->payWithWechat(dic); }

void KNShopCarSettleController::getNetWorkForAliPay(const Json& dic) {
    // Alipay is also given the reply's pay_sn directly.
    handOff_->payWithAlipay(dic, textAt(dic, "pay_sn"));
}

// Every success handler reports "1" and every failure handler reports "0", whatever their names.
void KNShopCarSettleController::praySuccess() { serverWeChatFeedback("1"); }
void KNShopCarSettleController::prayAliFailure() { serverWeChatFeedback("0"); }
void KNShopCarSettleController::praySuccess1(const Notification&) { serverWeChatFeedback("1"); }
void KNShopCarSettleController::prayAliFailure1(const Notification&) { serverWeChatFeedback("0"); }
void KNShopCarSettleController::prayWechatSuccess() { serverWeChatFeedback("1"); }
void KNShopCarSettleController::prayWeChatFailure() { serverWeChatFeedback("0"); }

void KNShopCarSettleController::serverWeChatFeedback(const std::string& state) {
    std::weak_ptr<KNShopCarSettleController> weak = sharedAs<KNShopCarSettleController>();
    // A report the server refused changes nothing; one that did not arrive
    // counts as paid for where the shopper goes next.
    handOff_->report(pay_sn, state, true,
                     {.success =
                          [weak, state](const Json&) {
                              auto self = weak.lock();
                              if (!self) return;
                              // A reported failure opens the cashier so the shopper can pay again;
                              // a success goes to the orders list.
                              if (state == "0")
                                  self->goPay();
                              else
                                  self->showOrders();
                          },
                      .refused = [](const Json&) {},
                      .failed =
                          [weak] {
                              if (auto self = weak.lock()) self->showOrders();
                          }});
}

void KNShopCarSettleController::goPay() {
    auto nav = navigationController();
    if (!nav) return;
    // The cashier gets the order's pay_sn and totalAmount, which the submission reply replaced
    // with order_total when it carried a serial.
    nav->pushViewController(KNCashierController::create({{"pay_sn", pay_sn}, {"payAmount", totalAmount}}, 2), true);
}
