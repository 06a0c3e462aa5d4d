/*
 * Pages through member_index/pointvoucher_list into dataArray, shown as one section per coupon
 * with a single row, and exchanges a tapped coupon whose state is 0. viewDidLoad sets up the
 * navigation bar, the table and the refresh controls, then asks for the first page. The refresh
 * header and footer move pager and fetch again. The reply parser builds the models and passes them
 * to configuration, which merges them through pager and reloads. Each cell is coloured by its
 * coupon's status through showState. A successful exchange sets that model's status to 1 and
 * reloads the table.
 */
#include "member/CouponsListViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "member/CouponsListCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"

using namespace platform;

// Uses new because the constructor is protected and std::make_shared cannot reach it.
std::shared_ptr<CouponsListViewController> CouponsListViewController::create(long where) {
    return std::shared_ptr<CouponsListViewController>(new CouponsListViewController(where));
}

// The table must exist before setupRefresh attaches its header and footer, and before any reply
// reloads it.
void CouponsListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
    setupRefresh();
    getdataFromNetwork();
}

void CouponsListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void CouponsListViewController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("我的优惠券");
}

void CouponsListViewController::leftBtnDidClick() {
    if (where == kWherePresented) dismissViewControllerAnimated(true);
    else if (where == kWherePushed)
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void CouponsListViewController::setUpTableView() {
    // With one section per coupon, the 10-point section header gives the gap between cards.
    tableView = addListTable(TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
}

void CouponsListViewController::setupRefresh() {
    tableView->setHeader(RefreshControl::header(this, &CouponsListViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &CouponsListViewController::loadMoreStatus));
}

// The header stops refreshing as soon as the request is sent, not when the reply arrives. The same
// holds for the footer in loadMoreStatus.
void CouponsListViewController::loadNewStatus() {
    pager.loadNew();
    getdataFromNetwork();
    if (auto header = tableView->header()) header->endRefreshing();
}

void CouponsListViewController::loadMoreStatus() {
    pager.loadMore();
    getdataFromNetwork();
    if (auto footer = tableView->footer()) footer->endRefreshing();
}

void CouponsListViewController::getdataFromNetwork() {
    // pager.page is sent as curpage, so loadNewStatus and loadMoreStatus choose the page by moving
    // pager before this call.
    auto request = ShopRequest::bareApi("member_index", "pointvoucher_list");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    request.set("curpage", pager.page);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<CouponsListViewController>(
                     sharedAs<CouponsListViewController>(), &CouponsListViewController::pager,
                     [](CouponsListViewController& self, const Json& reply) {
                         std::vector<std::shared_ptr<CouponsListModel>> page;
                         const Json* list = Envelope::listData(reply);
                         // A missing, empty or non-array list gives an empty page, which
                         // configuration turns into the "没有优惠券" hint.
                         if (!QV_CommonTool::isEmptyArray(list) && list->is_array())
                             for (const auto& entry : *list) page.push_back(CouponsListModel::fromMemberList(entry));
                         self.configuration(std::move(page));
                     }));
}

void CouponsListViewController::configuration(std::vector<std::shared_ptr<CouponsListModel>> page) {
    // An empty page returns before the merge, so dataArray and the table keep whatever rows they
    // had.
    if (page.empty()) {
        showHint("没有优惠券", 50);
        return;
    }
    pager.merge(dataArray, std::move(page));
    if (tableView) tableView->reloadData();
}

void CouponsListViewController::voucherexchange(const std::shared_ptr<CouponsListModel>& coupon) {
    auto request = ShopRequest::bareApi("member_index", "voucherexchange_save");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    request.set("voucher_t_id", textOf(coupon->cdId));
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A weak pointer lets the reply arrive after the screen is gone. The captured coupon is a
    // shared pointer, so its status is still updated.
    std::weak_ptr<CouponsListViewController> weak = sharedAs<CouponsListViewController>();
    // The coupon that was tapped turns grey, wherever a reload has moved it.
    sendStandard(request, replyScreen(), options, {[weak, coupon](const Json&) {
                                                        coupon->status = 1;
                                                        if (auto self = weak.lock(); self && self->tableView)
                                                            self->tableView->reloadData();
                                                    },
                                                    {}, {}});
}

// One section per coupon, each holding a single row (see numberOfRowsInSection).
long CouponsListViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

long CouponsListViewController::numberOfRowsInSection(TableView&, long) { return 1; }

namespace {

// The card's look by the member's state. A state the list does not know shows
// the card as a new one (no colour of its own, no mark), so a reused card
// keeps nothing of the coupon it showed before.
void showState(CouponsListCell& cell, const std::optional<int>& status) {
    Color colour = Color::clear();
    const char* mark = nullptr;
    // value_or(-1) sends nullopt to the default branch, the same path as any unlisted number.
    switch (status.value_or(-1)) {
        case 0: colour = UIColor_KNColor::themeColor(); break;
        case 1: mark = "m_pic3_03.png"; break;
        case 2: mark = "m_pic1_03.png"; break;
        case 3:
        case 4: mark = "m_pic2_03.png"; break;
        default: break;
    }
    // Any state with a mark shows grey (186, 186, 186). State 0 shows the theme colour, and an
    // unknown state stays clear.
    if (mark) colour = UIColor_KNColor::colorWithR(186, 186, 186);
    cell.backView->setBackgroundColor(colour);
    cell.isusedImg->setHidden(!mark);
    // The image is cleared when there is no mark, so a reused cell does not keep the previous
    // coupon's mark.
    cell.isusedImg->setImage(mark ? Image::named(mark) : Image());
}

}  // namespace

std::shared_ptr<TableViewCell> CouponsListViewController::cellForRowAtIndexPath(TableView& table,
                                                                                const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<CouponsListCell>(table, CouponsListCell::kReuseIdentifier);
    // A section outside dataArray gets the dequeued cell back without filling it.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArray.size()) return cell;
    const auto& coupon = *dataArray[static_cast<std::size_t>(indexPath.section)];
    cell->showCoupon(coupon);
    showState(*cell, coupon.status);
    return cell;
}

// 140 matches the card height set in CouponsListCell.
std::optional<double> CouponsListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 140; }

std::optional<double> CouponsListViewController::heightForHeaderInSection(TableView&, long) { return 10; }

// A practically zero-height footer, so only the 10-point headers separate the cards.
std::optional<double> CouponsListViewController::heightForFooterInSection(TableView&, long) { return 1e-13; }

void CouponsListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < dataArray.size()) {
        auto coupon = dataArray[static_cast<std::size_t>(indexPath.section)];
        // An optional holding nullopt compares unequal to 0, so a coupon in an unknown state, like
        // a used one, starts no exchange.
        if (coupon->status == 0) voucherexchange(coupon);
    }
    view()->endEditing(true);
}
