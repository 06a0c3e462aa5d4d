/*
 * Lists the member's after-sales cases page by page, one case per section with one row each.
 * viewWillAppear resets the pager to page 1 and reloads each time the screen shows; the pull-down
 * and pull-up controls move the pager and request again. Each reply is turned into case models by
 * caseFromEntry and handed to configuration, which drops the old rows when the pager is replacing.
 * Tapping a case pushes its detail screen by rbId.
 */
#include "orders/AfterListViewController.h"

#include "foundation/Value.h"
#include "orders/AfterDetailViewController.h"
#include "orders/FXMyOrderCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"

using namespace platform;

namespace {
constexpr const char* kRowIdentifier = "FXMyOrderCell";
}

std::shared_ptr<AfterListViewController> AfterListViewController::create(long where) {
    auto screen = std::shared_ptr<AfterListViewController>(new AfterListViewController());
    screen->where = where;
    return screen;
}

// Codes 1 to 4 have texts; any other code, or text that intValueOf does not read as one of them,
// shows nothing.
std::string AfterListViewController::refundStatusText(const std::string& code) {
    switch (intValueOf(code)) {
        case 1:
            return "提交待处理";
        case 2:
            return "处理中";
        case 3:
            return "审核通过";
        case 4:
            return "审核不通过";
        default:
            return "";
    }
}

// Only the id, number, amount and state of a case, and the id, image and name of each good, are
// read. Entries of productRefundList that are not objects are skipped.
std::shared_ptr<FXMyOrderModel> AfterListViewController::caseFromEntry(const Json& entry) {
    auto refund = FXMyOrderModel::create();
    refund->rbId = textAt(entry, "rbId");
    refund->rbRefundCode = textAt(entry, "rbRefundCode");
    refund->rbRefundAmount = textAt(entry, "rbRefundAmount");
    refund->rbRefundStatus = textAt(entry, "rbRefundStatus");
    if (const Json* goods = valueAt(entry, "productRefundList"); goods && goods->is_array()) {
        for (const auto& item : *goods) {
            if (!item.is_object()) continue;
            auto product = ProductModel::create();
            product->productID = textAt(item, "goodsId");
            product->productImage = textAt(item, "goodsImg");
            product->productName = textAt(item, "goodsName");
            refund->listData.push_back(std::move(product));
        }
    }
    return refund;
}

void AfterListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
    setupRefresh();
}

void AfterListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
    // Every appearance, a return from the detail screen included, starts over at page 1 with
    // replacing on.
    pager.isremo = true;
    pager.page = "1";
    getMyOrderData();
}

void AfterListViewController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("我的售后");
}

void AfterListViewController::setUpTableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect{0, 0, frame.width(), frame.height() - 64},
                                            TableViewStyle::Grouped);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setShowsVerticalScrollIndicator(false);
    auto self = sharedAs<AfterListViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void AfterListViewController::setupRefresh() {
    tableView->setHeader(RefreshControl::header(this, &AfterListViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &AfterListViewController::loadMoreStatus));
}

void AfterListViewController::loadNewStatus() {
    pager.loadNew();
    // The spinner stops at once and does not wait for the reply.
    if (auto header = tableView->header()) header->endRefreshing();
    getMyOrderData();
}

void AfterListViewController::loadMoreStatus() {
    pager.loadMore();
    // The footer spinner likewise stops before the next page is asked for.
    if (auto footer = tableView->footer()) footer->endRefreshing();
    getMyOrderData();
}

void AfterListViewController::getMyOrderData() {
    auto request = ShopRequest::action("0414", true, true);
    request.set("pageNo", pager.page);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    // Pager::handlers is given the pager member to update. The lambda only parses the list: a
    // missing or non-array refundlist gives no cases.
    auto handlers = Pager::handlers<AfterListViewController>(
        sharedAs<AfterListViewController>(), &AfterListViewController::pager,
        [](AfterListViewController& self, const Json& reply) {
            std::vector<std::shared_ptr<FXMyOrderModel>> cases;
            if (const Json* list = valueAt(reply, "refundlist"); list && list->is_array()) {
                for (const auto& entry : *list)
                    if (entry.is_object()) cases.push_back(caseFromEntry(entry));
            }
            self.configuration(std::move(cases));
        });
    sendStandard(request, replyScreen(), options, std::move(handlers));
}

void AfterListViewController::configuration(std::vector<std::shared_ptr<FXMyOrderModel>> cases) {
    // Replacing clears the old rows even when the new page is empty, so an empty first page leaves
    // an empty table showing the hint.
    if (pager.isremo && !dataArray.empty()) dataArray.clear();
    if (cases.empty()) {
        // The hint shows for any empty page, a later one included; rows already loaded then stay.
        showHint("没有退单", 50);
    } else {
        for (auto& refund : cases) dataArray.push_back(std::move(refund));
    }
    tableView->reloadData();
}

void AfterListViewController::leftBtnDidClick() {
    auto nav = navigationController();
    if (!nav) return;
    // With 1 one screen is popped, with 2 the stack returns to its root, and any other value does
    // nothing.
    if (where == 1) {
        nav->popViewControllerAnimated(true);
    } else if (where == 2) {
        // The four-tab bar has no tab to select here: the stack returns to its root.
        nav->popToRootViewControllerAnimated(true);
    }
}

// One section per case.
long AfterListViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(dataArray.size());
}

long AfterListViewController::numberOfRowsInSection(TableView&, long) {
    return 1;
}

std::optional<double> AfterListViewController::heightForRowAtIndexPath(TableView&,
                                                                       const IndexPath&) {
    return 190;
}

std::optional<double> AfterListViewController::heightForHeaderInSection(TableView&, long) {
    return 10;
}

std::optional<double> AfterListViewController::heightForFooterInSection(TableView&, long) {
    // A near-zero footer height, so the sections are spaced only by their 10-point headers.
    return 1e-20;
}

std::shared_ptr<TableViewCell> AfterListViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<FXMyOrderCell>(table.dequeueReusableCell(kRowIdentifier));
    if (!cell) cell = std::make_shared<FXMyOrderCell>(TableViewCellStyle::Default, kRowIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto section = static_cast<std::size_t>(indexPath.section);
    // A section past the cases returns the cell unfilled.
    if (section >= dataArray.size()) return cell;
    const auto& refund = dataArray[section];
    cell->orderDelButton->setHidden(true);
    cell->orderButton->setHidden(true);
    cell->orderState->setText(refundStatusText(textOf(refund->rbRefundStatus)));
    // A reused cell's extra image view is removed before the new model is set.
    if (cell->addImageView) cell->addImageView->removeFromSuperview();
    cell->setMyOrderModel(refund);
    cell->orderNum->setText("退货单号:" + shownText(refund->rbRefundCode));
    cell->goodsTotal->setText("退款金额:￥" + priceTextOf(textOf(refund->rbRefundAmount)));
    return cell;
}

void AfterListViewController::didSelectRowAtIndexPath(TableView& table,
                                                      const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    auto nav = navigationController();
    // Nothing is pushed for a section past the cases or when there is no navigation controller.
    if (section >= dataArray.size() || !nav) return;
    nav->pushViewController(AfterDetailViewController::create(textOf(dataArray[section]->rbId)),
                            true);
}
