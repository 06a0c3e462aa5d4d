/*
 * Builds a grouped table for a short list of choices, with each row in its own section. The
 * dictionaries built by the constructor are read back through the section index. Heights are
 * fixed, and the table is its own data source and delegate.
 */
#include "account/ProfileChoiceList.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

ProfileChoiceList::ProfileChoiceList(std::string title, const std::string& idKey,
                                     const std::vector<std::pair<std::string, std::string>>& rows)
    : title_(std::move(title)) {
    // Each pair becomes {"title": title, idKey: id}, so subclasses read the id under their own
    // key.
    for (const auto& [rowTitle, id] : rows) dataArray.push_back(Json{{"title", rowTitle}, {idKey, id}});
}

void ProfileChoiceList::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
}

void ProfileChoiceList::setupNav() {
    navigationItem().setTitle(title_);
    setupBackItem();
}

void ProfileChoiceList::setUpTableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height()), TableViewStyle::Grouped);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setDataSource(sharedAs<TableViewDataSource>());
    tableView->setDelegate(sharedAs<TableViewDelegate>());
    view()->addSubview(tableView);
}

// One section per choice, so the section index is the position in dataArray.
long ProfileChoiceList::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

long ProfileChoiceList::numberOfRowsInSection(TableView&, long) { return 1; }

// Rows are 44 points, and the 1-point header and footer keep the sections close together.
std::optional<double> ProfileChoiceList::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 44; }

std::optional<double> ProfileChoiceList::heightForHeaderInSection(TableView&, long) { return 1; }

std::optional<double> ProfileChoiceList::heightForFooterInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> ProfileChoiceList::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("ProfileChoiceList");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "ProfileChoiceList");
    // Indexes by section rather than row, because each section holds exactly one row.
    const auto& row = dataArray[static_cast<std::size_t>(indexPath.section)];
    // A row without "title" shows an empty text.
    cell->textLabel()->setText(row.value("title", ""));
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void ProfileChoiceList::popList() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
