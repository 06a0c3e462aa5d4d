/*
 * Fetches the list of ways to earn points once, when the view loads. Each server entry becomes its
 * own grouped section of a single row, with the description on the left and the points on the
 * right. The reply handler appends entries to dataArray and reloads the table, and the table
 * callbacks read dataArray by section index.
 */
#include "member/KHPointViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"

using namespace platform;

std::shared_ptr<KHPointViewController> KHPointViewController::create() {
    return std::shared_ptr<KHPointViewController>(new KHPointViewController());
}

void KHPointViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("赚取积分");
    setupBackItem();
    tabView = addListTable(TableViewStyle::Grouped);
    tabView->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    tabView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    tableArrayFromNetwork();
}

void KHPointViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_index", "point_desc");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A page popped before its reply still takes it.
    options.keepScreenAlive = true;
    // The handler holds a strong reference, so it keeps the controller alive until the reply
    // arrives, in line with keepScreenAlive.
    auto self = sharedAs<KHPointViewController>();
    sendStandard(request, replyScreen(), options, {[self](const Json& reply) {
                                                        const Json* list = Envelope::listData(reply);
                                                        // Entries are appended, not replaced. Only an array
                                                        // reply adds anything, and any other reply still
                                                        // reloads the table.
                                                        if (!QV_CommonTool::isEmptyArray(list) && list->is_array())
                                                            for (const auto& entry : *list) self->dataArray.push_back(entry);
                                                        self->tabView->reloadData();
                                                    },
                                                    {}, {}});
}

// There is one section per entry, so the section index and the dataArray index are the same; an
// empty list gives no sections.
long KHPointViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

long KHPointViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> KHPointViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("KHPointsViewController");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "KHPointsViewController");
    // A section outside dataArray returns the cell untouched, so a reused cell keeps its old
    // texts.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArray.size()) return cell;
    const Json& entry = dataArray[static_cast<std::size_t>(indexPath.section)];
    cell->textLabel()->setText(shownTextAt(entry, "point_info"));
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->detailTextLabel()->setText(shownTextAt(entry, "point_num"));
    cell->detailTextLabel()->setTextColor(UIColor_KNColor::colorWithR(170, 171, 170));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> KHPointViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 50; }

// Every header gets a near-zero height, leaving no visible gap above a section; the footer height
// below does the same.
std::optional<double> KHPointViewController::heightForHeaderInSection(TableView&, long) { return 1e-18; }

std::optional<double> KHPointViewController::heightForFooterInSection(TableView&, long) { return 1e-18; }
