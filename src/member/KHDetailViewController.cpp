/*
 * Shows the member's points log from member_index/points_log as rows of raw JSON entries in one
 * plain section. viewDidLoad builds the table with its refresh header and footer, then asks for
 * page pager.page. The reply's list data must be a non-empty object whose points_list array
 * becomes the page. That page is merged into dataArray through pager, whose isremo the constructor
 * sets. Each row is a KHIntergralTableViewCell given its entry as is.
 */
#include "member/KHDetailViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "member/KHIntergralTableViewCell.h"
#include "platform/ui/RefreshControl.h"

using namespace platform;

std::shared_ptr<KHDetailViewController> KHDetailViewController::create() {
    return std::shared_ptr<KHDetailViewController>(new KHDetailViewController());
}

// The first page replaces whatever rows there are.
KHDetailViewController::KHDetailViewController() { pager.isremo = true; }

void KHDetailViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("积分明细");
    setupBackItem();
    tabView = addListTable(TableViewStyle::Plain);
    tabView->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    tabView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    // The refresh controls need the table, so they are attached right after addListTable.
    tabView->setHeader(RefreshControl::header(this, &KHDetailViewController::loadNewStatus));
    tabView->setFooter(RefreshControl::footer(this, &KHDetailViewController::loadMoreStatus));
    tableArrayFromNetwork();
}

void KHDetailViewController::loadNewStatus() {
    pager.loadNew();
    tableArrayFromNetwork();
    if (auto header = tabView->header()) header->endRefreshing();
}

void KHDetailViewController::loadMoreStatus() {
    pager.loadMore();
    tableArrayFromNetwork();
    if (auto footer = tabView->footer()) footer->endRefreshing();
}

void KHDetailViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_index", "points_log");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    // pager.page goes out as curpage, so loadNewStatus and loadMoreStatus move pager first.
    request.set("curpage", pager.page);
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A screen popped before its reply still takes it.
    options.keepScreenAlive = true;
    auto handlers = Pager::handlers<KHDetailViewController>(
        sharedAs<KHDetailViewController>(), &KHDetailViewController::pager, [](KHDetailViewController& screen, const Json& reply) {
            std::vector<Json> page;
            const Json* list = Envelope::listData(reply);
            // A list that is not an object, or is empty, or lacks an array points_list, gives an
            // empty page.
            if (list && list->is_object() && !list->empty()) {
                const Json* log = valueAt(*list, "points_list");
                if (!QV_CommonTool::isEmptyArray(log) && log->is_array()) page.assign(log->begin(), log->end());
            }
            // Unlike the coupon list, an empty page still goes through merge and reload, so what
            // happens to the existing rows is up to pager's rules.
            screen.pager.merge(screen.dataArray, std::move(page));
            screen.tabView->reloadData();
        });
    sendStandard(request, replyScreen(), options, std::move(handlers));
}

long KHDetailViewController::numberOfRowsInSection(TableView&, long) { return static_cast<long>(dataArray.size()); }

std::shared_ptr<TableViewCell> KHDetailViewController::cellForRowAtIndexPath(TableView& table,
                                                                             const IndexPath& indexPath) {
    // A reused cell that is not a KHIntergralTableViewCell casts to null, and a new Value1 cell is
    // made under the same identifier.
    auto cell = std::dynamic_pointer_cast<KHIntergralTableViewCell>(table.dequeueReusableCell("KHDetailViewController"));
    if (!cell) cell = std::make_shared<KHIntergralTableViewCell>(TableViewCellStyle::Value1, "KHDetailViewController");
    // A row outside dataArray returns the cell unfilled.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < dataArray.size())
        cell->showEntry(dataArray[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

// Fixed 70-point rows.
std::optional<double> KHDetailViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 70; }

// Header and footer are practically zero in height, so the table has no visible gaps.
std::optional<double> KHDetailViewController::heightForHeaderInSection(TableView&, long) { return 1e-18; }

std::optional<double> KHDetailViewController::heightForFooterInSection(TableView&, long) { return 1e-18; }
