/*
 * Drives the order list screen. viewDidLoad builds five tab buttons, an underline and a grouped
 * table. Each appearance, tab tap or pull resets or advances the pager and calls getMyOrderData.
 * Its reply handler turns listData entries into models, and configuration merges them into
 * dataArray by pager.isremo and reloads the table. Each order is one section of one row: stateRow
 * gives the row's texts from the state code, and the two cell button callbacks switch on the same
 * codes to choose pay, cancel, confirm, evaluate or buy again, each first passing signedIn.
 */
#include "orders/FXMyorderController.h"

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "orders/CancelReasonViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

namespace {
// The selected tab's title colour and the underline colour.
const Color kChosen = Color::rgb(255, 75, 0);
// Indexed by tab position. A tab's index is also the select value and, for tabs 1 to 4, the
// state_type sent.
const char* const kTabTitles[] = {"全部", "待付款", "待发货", "待收货", "待评价"};
// The tab index selected after a buy-again succeeds.
constexpr int kCartTab = 2;

// A member id of "0" gets the login prompt instead of the action.
bool signedIn() {
    // Returns true at once when signed in. Otherwise it starts the login prompt, and every caller
    // abandons its action.
    if (!Session::isSignedOut()) return true;
    QV_CallMethod::againLogin();
    return false;
}
}  // namespace

std::shared_ptr<FXMyorderController> FXMyorderController::create(long where) {
    // Built with new because the default constructor is protected, which std::make_shared cannot
    // reach.
    auto screen = std::shared_ptr<FXMyorderController>(new FXMyorderController());
    screen->where = where;
    return screen;
}

void FXMyorderController::setSelect(long value) { select = value; }

// For example, state 1 gives the text 待付款, a right button 去付款 and a left button 取消订单. A null title
// hides that button.
FXMyorderController::StateRow FXMyorderController::stateRow(int state) {
    switch (state) {
        case 0: return {"取消", "再次购买", nullptr};
        case 1: return {"待付款", "去付款", "取消订单"};
        case 2: return {"待发货", "取消订单", nullptr};
        case 3: return {"已发货", "确认收货", nullptr};
        case 4: return {"等待评价", "去评价", "再次购买"};
        case 5: return {"订单完成", "再次购买", nullptr};
        case 6: return {"等待审核", nullptr, nullptr};
        default: return {"", nullptr, nullptr};
    }
}

void FXMyorderController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    const double w = view()->frame().width();
    // Each button is a fifth of the view width. On a 375-wide view, tab 2 spans x 150 to 225.
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        auto button = Button::create(ButtonType::Custom, Rect(double(i) * w / 5, 0, w / 5, 44));
        button->setBackgroundColor(Color::white());
        button->setTitle(kTabTitles[i]);
        button->titleLabel()->setFont(Font::systemFont(15));
        // select may be set through setSelect before the view loads, so the first highlight
        // follows it.
        button->setTitleColor(long(i) == select ? kChosen : Color::black());
        button->addTarget(this, &FXMyorderController::titleButtonClick, ControlEvent::TouchUpInside);
        tabButtons[i] = button;
        view()->addSubview(button);
    }
    // The line starts at x 0, one tab wide, under the 44-high strip; placeUnderline moves it under
    // the selected tab.
    BtnlineView = std::make_shared<View>(Rect(0, 44, w / 5, 2));
    BtnlineView->setBackgroundColor(kChosen);
    placeUnderline();
    view()->addSubview(BtnlineView);
    setUpTableView();
    setupRefresh();
}

void FXMyorderController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
    reloadFirstPage();
}

void FXMyorderController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("我的订单");
}

void FXMyorderController::placeUnderline() {
    // An out-of-range select, such as 7, or a button not yet made leaves the line where it is.
    if (select < 0 || select >= long(tabButtons.size()) || !tabButtons[std::size_t(select)]) return;
    Rect line = BtnlineView->frame();
    // Lines up the line's right edge with the tab's right edge; since both are a fifth wide, the
    // line sits exactly under the tab. For tab 2 on a 375-wide view, x = 225 - 75 = 150.
    line.origin.x = tabButtons[std::size_t(select)]->frame().maxX() - line.width();
    BtnlineView->setFrame(line);
}

void FXMyorderController::setUpTableView() {
    const auto frame = view()->frame();
    // The table starts at y 49, below the tab strip and underline. Its height takes 64 and 49 off
    // the view height.
    tableView = std::make_shared<TableView>(Rect(0, 49, frame.width(), frame.height() - 64 - 49), TableViewStyle::Grouped);
    auto self = sharedAs<FXMyorderController>();
    tableView->setDelegate(self);
    tableView->setDataSource(self);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void FXMyorderController::setupRefresh() {
    tableView->setHeader(RefreshControl::header(this, &FXMyorderController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &FXMyorderController::loadMoreStatus));
}

void FXMyorderController::titleButtonClick(Button& button) {
    // The page is reset before select changes, so the request asks for the first page of the newly
    // chosen tab.
    pager.loadNew();
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        tabButtons[i]->setTitleColor(Color::black());
        // Finds the tapped tab by comparing button identity, not by title.
        if (tabButtons[i].get() == &button) select = long(i);
    }
    button.setTitleColor(kChosen);
    placeUnderline();
    getMyOrderData();
}

void FXMyorderController::reloadFirstPage() {
    pager.loadNew();
    getMyOrderData();
}

void FXMyorderController::getMyOrderData() {
    if (!signedIn()) return;
    auto request = ShopRequest::storeApi("member_order", "order_list");
    request.set("curpage", pager.page);
    // Tab 0 sends an empty state_type. The other tabs send their index, for example tab 3 sends
    // "3".
    request.set("state_type", select == 0 ? std::string() : format("%ld", select));
    StandardOptions options;
    options.handlesSessionEnd = true;
    options.keepScreenAlive = true;
    // The parsing lambda is handed to Pager::handlers together with this screen and a pointer to
    // its pager member.
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<FXMyorderController>(
                     sharedAs<FXMyorderController>(), &FXMyorderController::pager,
                     [](FXMyorderController& self, const Json& reply) {
                         std::vector<std::shared_ptr<FXMyOrderModel>> page;
                         const Json* list = Envelope::listData(reply);
                         // An empty or non-array listData gives an empty page. It still reaches
                         // configuration, so a refresh that returns nothing clears the rows.
                         if (!QV_CommonTool::isEmptyArray(list) && list->is_array()) {
                             for (const auto& entry : *list)
                                 if (entry.is_object()) page.push_back(FXMyOrderModel::fromOrderList(entry));
                         }
                         self.configuration(std::move(page));
                     }));
}

void FXMyorderController::configuration(std::vector<std::shared_ptr<FXMyOrderModel>> page) {
    // With isremo set, the page replaces the rows; otherwise it is appended after them.
    if (pager.isremo) dataArray.clear();
    for (auto& order : page) dataArray.push_back(std::move(order));
    // Rows are kept even before the table exists; in that case nothing is drawn.
    if (!tableView) return;
    if (dataArray.empty()) {
        auto notice = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 150));
        notice->setText("您还没有此类订单");
        notice->setTextColor(Color::black());
        notice->setTextAlignment(TextAlignment::Center);
        notice->setFont(Font::systemFont(14));
        notice->setBackgroundColor(Color::rgb(241, 241, 241));
        tableView->setTableHeaderView(notice);
    } else {
        // When there are rows, a view of near-zero height replaces the empty notice.
        tableView->setTableHeaderView(std::make_shared<View>(Rect(0, 0, view()->frame().width(), 0.0000001)));
    }
    tableView->reloadData();
}

void FXMyorderController::loadNewStatus() {
    pager.loadNew();
    // The refresh control is ended before the request is sent, so it does not wait for the reply.
    if (auto header = tableView->header()) header->endRefreshing();
    getMyOrderData();
}

void FXMyorderController::loadMoreStatus() {
    pager.loadMore();
    if (auto footer = tableView->footer()) footer->endRefreshing();
    getMyOrderData();
}

// The section number is the order's index, since each order has its own section. An out-of-range
// section gives null, and callers then do nothing.
std::shared_ptr<FXMyOrderModel> FXMyorderController::orderAt(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= dataArray.size()) return nullptr;
    return dataArray[std::size_t(indexPath.section)];
}

long FXMyorderController::numberOfSectionsInTableView(TableView&) { return long(dataArray.size()); }

long FXMyorderController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> FXMyorderController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<FXMyOrderCell>(table.dequeueReusableCell("FXMyOrderCell"));
    if (!cell) cell = std::make_shared<FXMyOrderCell>(TableViewCellStyle::Default, "FXMyOrderCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->delegate = sharedAs<FXMyOrderCellDelegate>();
    cell->indexPath = indexPath;
    auto order = orderAt(indexPath);
    // Without an order, the cell is returned with only its delegate and path set; its texts stay
    // as dequeued.
    if (!order) return cell;
    const StateRow row = stateRow(order->state());
    cell->orderState->setText(row.text);
    // orderButton is the row's right button and orderDelButton the left. Each is shown only when
    // stateRow gives it a title.
    cell->orderButton->setHidden(!row.right);
    if (row.right) cell->orderButton->setTitle(row.right);
    cell->orderDelButton->setHidden(!row.left);
    if (row.left) cell->orderDelButton->setTitle(row.left);
    if (cell->addImageView) cell->addImageView->removeFromSuperview();
    cell->setMyOrderModel(order);
    cell->orderNum->setText("订单号:" + shownText(order->orderCode));
    // The row total is settlementAmount, reformatted as a price.
    cell->goodsTotal->setText("合计:￥" + priceTextOf(textOf(order->settlementAmount)));
    return cell;
}

std::optional<double> FXMyorderController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 192; }

std::optional<double> FXMyorderController::heightForHeaderInSection(TableView&, long section) {
    // Tiny non-zero heights: almost none above the first order, and 10 points between orders.
    return section == 0 ? 1e-19 : 10;
}

std::optional<double> FXMyorderController::heightForFooterInSection(TableView&, long) { return 1e-15; }

void FXMyorderController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    view()->endEditing(true);
    // Opens the detail screen with this order's id and 1.
    if (auto order = orderAt(indexPath)) push(FXMyOrderDetailController::create(textOf(order->orderId), 1));
}

void FXMyorderController::orderButtonDidClick(const IndexPath& indexPath) {
    auto order = orderAt(indexPath);
    if (!order) return;
    // Must agree with stateRow. State 2's right button reads 取消订单, so it cancels; states 0 and 5
    // fall to default and buy again. State 6 and unknown codes also reach default, but their right
    // button is hidden.
    switch (order->state()) {
        case 1: goPay(order); break;
        case 2: cancelOrder(order); break;
        case 3: confirmDidClick(order); break;
        case 4: evaluationOrder(order); break;
        default: buyAgain(order); break;
    }
}

void FXMyorderController::orderDelButtonDidClick(const IndexPath& indexPath) {
    auto order = orderAt(indexPath);
    if (!order) return;
    switch (order->state()) {
        // Only states 1 and 4 show a left button, so other codes do nothing here.
        case 1: cancelOrder(order); break;
        case 4: buyAgain(order); break;
        default: break;
    }
}

void FXMyorderController::push(const std::shared_ptr<ViewController>& screen, bool animated) {
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

void FXMyorderController::goPay(const std::shared_ptr<FXMyOrderModel>& order) {
    if (!signedIn()) return;
    // The cashier gets the payment serial and settlementAmount, the same amount shown as the row
    // total.
    push(KNCashierController::create({{"pay_sn", textOf(order->pay_sn)}, {"payAmount", textOf(order->settlementAmount)}}, 1));
}

void FXMyorderController::cancelOrder(const std::shared_ptr<FXMyOrderModel>& order) {
    if (!signedIn()) return;
    push(CancelReasonViewController::create(order));
}

void FXMyorderController::evaluationOrder(const std::shared_ptr<FXMyOrderModel>& order) {
    if (!signedIn()) return;
    push(KHEvaluateViewController::create(order), false);
}

void FXMyorderController::confirmDidClick(const std::shared_ptr<FXMyOrderModel>& order) {
    if (!signedIn()) return;
    auto request = ShopRequest::api("member_order", "order_receive");
    // The id goes as the model's optional text, unset included.
    request.set("order_id", order->orderId);
    StandardOptions options;
    options.keepScreenAlive = true;
    sendStandard(request, replyScreen(), options,
                 {[self = sharedAs<FXMyorderController>()](const Json&) {
                      self->showHint("确认成功");
                      // On success, the first page of the current tab is reloaded, so the row
                      // shows its new state.
                      self->reloadFirstPage();
                  },
                  {},
                  {}});
}

void FXMyorderController::buyAgain(const std::shared_ptr<FXMyOrderModel>& order) {
    if (!signedIn()) return;
    sendToCart(order, sharedAs<QV_ViewController>(), true);
}

void FXMyorderController::sendToCart(const std::shared_ptr<FXMyOrderModel>& order,
                                     const std::shared_ptr<QV_ViewController>& screen, bool handlesSessionEnd) {
    auto request = ShopRequest::api("member_order", "order_to_cart");
    request.set("order_id", order->orderId);
    StandardOptions options;
    options.handlesSessionEnd = handlesSessionEnd;
    options.hintOnFailure = false;
    // The callbacks hold only a weak pointer, so a reply after the screen is gone shows nothing
    // and navigates nowhere.
    std::weak_ptr<QV_ViewController> weak = screen;
    sendStandard(request, screen->replyScreen(), options,
                 {[weak](const Json&) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->showHint("添加购物车成功");
                      auto tabs = self->tabBarController();
                      // The cart tab is selected first, then this stack is popped to its root,
                      // then the tab bar is shown.
                      if (tabs) tabs->setSelectedIndex(kCartTab);
                      if (auto nav = self->navigationController()) nav->popToRootViewControllerAnimated(true);
                      if (tabs) tabs->tabBar()->setHidden(false);
                  },
                  {},
                  [weak] {
                      if (auto self = weak.lock()) self->showHint("暂无");
                  }});
}

void FXMyorderController::leftBtnDidClick() {
    auto nav = navigationController();
    if (!nav) return;
    // Entry value 1 only pops this screen; any other value takes the path below.
    if (where == 1) {
        nav->popViewControllerAnimated(true);
        return;
    }
    // The bar has no fifth tab: the tab-bar controller ignores the index.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(4);
    nav->popToRootViewControllerAnimated(true);
}
