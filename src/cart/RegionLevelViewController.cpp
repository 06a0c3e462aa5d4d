/*
 * Loads and shows one level of the region picker. viewDidLoad builds the table, then requests
 * area_list for the level's parentAreaId; the reply fills dataSource, one section of one row per
 * region. A row tap stores the entry's area_id in string, redraws so the mark moves to that row,
 * and hands the entry to the level's didChoose, which either pushes the next level or ends the
 * picker.
 */
#include "cart/RegionLevelViewController.h"

#include "cart/QVJumpChooseTableViewCell.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

RegionLevelViewController::RegionLevelViewController(long where, std::optional<std::string> marked)
    : where(where), string(std::move(marked)) {}

void RegionLevelViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    navigationItem().setTitle(levelTitle());
    navigationItem().setLeftBarButtonItem(UIBarButtonItem_Extension::itemWithImage(
        "back.png", "back.png", this, &RegionLevelViewController::leftBarButtonItem));
    setupTableView();
    sendRequestGet();
}

void RegionLevelViewController::setupTableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 64), TableViewStyle::Grouped);
    auto self = sharedAs<RegionLevelViewController>();
    tableView->setDelegate(self);
    tableView->setDataSource(self);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    view()->addSubview(tableView);
}

void RegionLevelViewController::sendRequestGet() {
    auto request = ShopRequest::bareApi("member_address", "area_list")
                       .set("area_id", parentAreaId())
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId());
    StandardOptions options;
    options.handlesSessionEnd = false;
    std::weak_ptr<RegionLevelViewController> weak = sharedAs<RegionLevelViewController>();
    sendStandard(request, replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      // A reply for a level already closed is dropped.
                      if (!self) return;
                      // The list is rebuilt from scratch; a reply without an array leaves it
                      // empty, and non-object entries are skipped.
                      self->dataSource.clear();
                      const Json* entries = Envelope::listData(reply);
                      if (entries && entries->is_array())
                          for (const auto& entry : *entries)
                              if (entry.is_object()) self->dataSource.push_back(entry);
                      self->tableView->reloadData();
                  },
                  {},
                  {}});
}

void RegionLevelViewController::leftBarButtonItem() {
    // Back pops only this level, to the one below it in the stack.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

long RegionLevelViewController::numberOfSectionsInTableView(TableView&) {
    // Each region is its own section, so a section index is a dataSource index.
    return static_cast<long>(dataSource.size());
}

long RegionLevelViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> RegionLevelViewController::cellForRowAtIndexPath(TableView& table,
                                                                               const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<QVJumpChooseTableViewCell>(table, QVJumpChooseTableViewCell::kReuseIdentifier);
    const auto section = static_cast<std::size_t>(indexPath.section);
    // An index past dataSource leaves the dequeued cell as it is.
    if (section < dataSource.size()) {
        const Json& entry = dataSource[section];
        // An id sent as a number marks its row as the same id sent as text does.
        cell->show(shownTextAt(entry, "area_name"), string && *string == textAt(entry, "area_id"));
    }
    return cell;
}

// Practically no space between the one-row sections (0 would be the grouped default).
std::optional<double> RegionLevelViewController::heightForHeaderInSection(TableView&, long) { return 1e-21; }

// The same near-zero height below each section.
std::optional<double> RegionLevelViewController::heightForFooterInSection(TableView&, long) { return 1e-21; }

void RegionLevelViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= dataSource.size()) return;
    // A copy, so didChoose gets an entry independent of later changes to dataSource.
    const Json entry = dataSource[section];
    // Setting the mark before reloadData makes the redraw move it: tapping section 2 after section
    // 0 was marked unmarks 0 and marks 2, unless both share an area_id.
    string = textAt(entry, "area_id");
    table.reloadData();
    didChoose(entry);
}
