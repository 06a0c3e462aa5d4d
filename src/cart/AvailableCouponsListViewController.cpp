/*
 * Runs the coupon chooser. viewDidLoad sets the title and back item, adds a grouped table, then
 * posts member_buy/buy_voucher_list once with the store, user and cart ids. Each object in the
 * reply's list becomes a CouponsListModel, and configuration appends them to dataArray, where
 * coupon i fills the single row of section i. Tapping a coupon hands its id and amount to the weak
 * delegate and pops the chooser. An empty reply shows only a hint.
 */
#include "cart/AvailableCouponsListViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "member/CouponsListCell.h"
#include "member/CouponsListModel.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
// A coupon of buy_voucher_list.
std::shared_ptr<CouponsListModel> couponFrom(const Json& element) {
    auto coupon = CouponsListModel::create();
    // Without an id the order could not name the coupon it deducts.
    coupon->cdId = QV_CommonTool::presentText(valueAt(element, "voucher_t_id"));
    // Amount, title and end date are kept as text for the cell to show.
    coupon->acount = textAt(element, "voucher_price");
    coupon->str1 = textAt(element, "voucher_title");
    coupon->str2 = textAt(element, "voucher_end_date");
    return coupon;
}
}  // namespace

std::shared_ptr<AvailableCouponsListViewController> AvailableCouponsListViewController::create(
    const std::string& totalPrice, const std::string& cartIds) {
    // The constructor is protected, so std::make_shared cannot reach it and the shared_ptr is
    // built from new.
    auto screen = std::shared_ptr<AvailableCouponsListViewController>(new AvailableCouponsListViewController());
    screen->totalPrice = totalPrice;
    screen->cartIds = cartIds;
    return screen;
}

void AvailableCouponsListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
    // Runs after setUpTableView, so the reply's reloadData finds a table.
    getdataFromNetwork();
}

void AvailableCouponsListViewController::setupNav() {
    navigationItem().setTitle("可用优惠券");
    setupBackItem();
}

void AvailableCouponsListViewController::setUpTableView() {
    tableView = addListTable(TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
}

void AvailableCouponsListViewController::getdataFromNetwork() {
    auto request = ShopRequest::bareApi("member_buy", "buy_voucher_list")
                       .set("store_id", ShopRequest::storeId())
                       .set("userid", Session::userid())
                       .set("cart_id", cartIds)
                       .set("ifcart", "1");
    // Weak, so a reply that arrives after the chooser is gone does nothing.
    std::weak_ptr<AvailableCouponsListViewController> weak = sharedAs<AvailableCouponsListViewController>();
    sendStandard(request, replyScreen(), {.handlesSessionEnd = false}, {.success = [weak](const Json& reply) {
                     auto self = weak.lock();
                     if (!self) return;
                     std::vector<std::shared_ptr<CouponsListModel>> coupons;
                     const Json* list = Envelope::listData(reply);
                     // A missing or empty list leaves coupons empty, and configuration then shows
                     // the hint.
                     if (!QV_CommonTool::isEmptyArray(list)) {
                         for (const auto& element : *list)
                             if (element.is_object()) coupons.push_back(couponFrom(element));
                     }
                     self->configuration(std::move(coupons));
                 }});
}

void AvailableCouponsListViewController::configuration(std::vector<std::shared_ptr<CouponsListModel>> coupons) {
    if (coupons.empty()) {
        // Returns before reloading, so the table keeps no sections.
        showHint("没有可用优惠券", 50);
        return;
    }
    // Appends rather than replaces; that is correct only because the fetch runs once.
    for (auto& coupon : coupons) dataArray.push_back(std::move(coupon));
    tableView->reloadData();
}

long AvailableCouponsListViewController::numberOfSectionsInTableView(TableView&) {
    // One section per coupon, each with one row, so the 10-point headers space the coupons apart.
    return static_cast<long>(dataArray.size());
}

long AvailableCouponsListViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::optional<double> AvailableCouponsListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 140;
}

std::optional<double> AvailableCouponsListViewController::heightForHeaderInSection(TableView&, long) { return 10; }

// Almost zero rather than zero, so the header is the only gap between coupons.
std::optional<double> AvailableCouponsListViewController::heightForFooterInSection(TableView&, long) { return 1e-13; }

std::shared_ptr<TableViewCell> AvailableCouponsListViewController::cellForRowAtIndexPath(TableView& table,
                                                                                         const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<CouponsListCell>(table, CouponsListCell::kReuseIdentifier);
    // The coupon comes from the section; the row is always 0.
    const auto index = static_cast<std::size_t>(indexPath.section);
    if (index < dataArray.size()) cell->showCoupon(*dataArray[index]);
    // Every coupon offered here can be used.
    cell->backView->setBackgroundColor(Color::rgb(251, 124, 175));
    // The used mark stays hidden because every coupon here is usable, including in a reused cell.
    cell->isusedImg->setHidden(true);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void AvailableCouponsListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.section);
    auto chosen = delegate.lock();
    // An index out of range or a delegate that is gone leaves the chooser open.
    if (index >= dataArray.size() || !chosen) return;
    const auto& coupon = *dataArray[index];
    // A coupon without an id cannot be chosen, and the tap does nothing.
    if (!coupon.cdId) return;
    chosen->availableCouponsId(*coupon.cdId, fieldText(coupon.acount));
    // Pops only when the chooser sits in a navigation stack.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
