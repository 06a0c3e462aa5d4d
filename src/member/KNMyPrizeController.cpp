/*
 * Lists the member's prizes one per section, each section holding a single card row. viewDidLoad
 * sets up the grouped table with a pull-down header and a pull-up footer, then fetches the current
 * page. The header's loadNewStatus and the footer's loadMoreStatus move the shared pager before
 * fetching again. getdata sends request 0118 with pager.page and turns the reply's list into prize
 * models. configuration then merges them into dataArr through the pager and reloads the table.
 */
#include "member/KNMyPrizeController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "member/KNMyPrizeCell.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefreshControl.h"

using namespace platform;

std::shared_ptr<KNMyPrizeController> KNMyPrizeController::create() {
    return std::shared_ptr<KNMyPrizeController>(new KNMyPrizeController());
}

void KNMyPrizeController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("我的奖品");
    setupBackItem();
    tableView = addListTable(TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setHeader(RefreshControl::header(this, &KNMyPrizeController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &KNMyPrizeController::loadMoreStatus));
    getdata();
}

void KNMyPrizeController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void KNMyPrizeController::loadNewStatus() {
    pager.loadNew();
    getdata();
    // The header stops spinning as soon as the request is sent, without waiting for the reply.
    if (auto header = tableView->header()) header->endRefreshing();
}

void KNMyPrizeController::loadMoreStatus() {
    pager.loadMore();
    getdata();
    if (auto footer = tableView->footer()) footer->endRefreshing();
}

void KNMyPrizeController::getdata() {
    auto request = ShopRequest::action("0118", true, true);
    request.set("page", pager.page);
    StandardOptions options;
    options.loading = std::nullopt;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    options.keepScreenAlive = true;
    // Pager::handlers binds the reply to this screen and its pager member; the lambda receives the
    // screen and the reply.
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<KNMyPrizeController>(
                     sharedAs<KNMyPrizeController>(), &KNMyPrizeController::pager,
                     [](KNMyPrizeController& self, const Json& reply) {
                         std::vector<std::shared_ptr<KNMyPrizeModel>> page;
                         const Json* list = Envelope::listData(reply);
                         // A missing, empty or non-array list leaves the page empty, which
                         // configuration turns into the "没有奖品" hint.
                         if (!QV_CommonTool::isEmptyArray(list) && list->is_array())
                             for (const auto& entry : *list) page.push_back(KNMyPrizeModel::fromEntry(entry));
                         self.configuration(std::move(page));
                     }));
}

void KNMyPrizeController::configuration(std::vector<std::shared_ptr<KNMyPrizeModel>> page) {
    // An empty page returns before merging, so rows already shown stay and the table is not
    // reloaded.
    if (page.empty()) {
        showHint("没有奖品", 50);
        return;
    }
    pager.merge(dataArr, std::move(page));
    if (tableView) tableView->reloadData();
}

long KNMyPrizeController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArr.size()); }

long KNMyPrizeController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> KNMyPrizeController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<KNMyPrizeCell>(table, "KNMyPrizeCell");
    // A section outside dataArr gets the dequeued cell as it is.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArr.size()) return cell;
    const auto& prize = *dataArr[static_cast<std::size_t>(indexPath.section)];
    setImageWithURL(cell->iconView, textOf(prize.icon), Image::named("HeadPortrait"));
    cell->timeLabel->setText("中奖日期:" + shownText(prize.time));
    // A quantity without its unit still reads "X2".
    cell->countLabel->setText(shownAround("X", prize.count, shownText(prize.unit)));
    cell->describLabel->setText(shownText(prize.describ));
    // Only a status of exactly "2" shows the mark; a missing status keeps it hidden.
    cell->markView->setHidden(prize.mark != "2");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// 100 points holds the card, whose lowest views end at 90 and 91.
std::optional<double> KNMyPrizeController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 100; }

std::optional<double> KNMyPrizeController::heightForHeaderInSection(TableView&, long) { return 1e-19; }

// Each prize is its own section, so this footer is the 10-point gap between cards.
std::optional<double> KNMyPrizeController::heightForFooterInSection(TableView&, long) { return 10; }
