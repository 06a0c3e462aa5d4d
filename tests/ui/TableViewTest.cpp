/*
 * Tests the table view's data source protocol and layout. Rows serves as both data source and
 * delegate and logs each call in order. Its section and row counts, heights and header title can
 * be changed per test through its members. The fixture builds a 375-wide table wired to one shared
 * Rows. The tests check the order in which calls are asked, header height rules, the visible range
 * and cell reuse, selection by tap versus by code, and offset clamping after a reload.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// A table data source and delegate that records what it is asked.
struct Rows : TableViewDataSource, TableViewDelegate {
    // Defaults to two sections, with 2 and 1 rows. Header and footer heights default to nullopt,
    // meaning no height is given.
    std::vector<long> rowsPerSection{2, 1};
    std::vector<std::string> calls;
    std::function<std::optional<double>(long)> headerHeight = [](long) { return std::nullopt; };
    std::function<std::optional<double>(long)> footerHeight = [](long) { return std::nullopt; };
    std::optional<std::string> headerTitle;
    double rowHeight = 50;
    std::vector<IndexPath> selected;

    long numberOfSectionsInTableView(TableView&) override {
        calls.push_back("sections");
        return static_cast<long>(rowsPerSection.size());
    }
    long numberOfRowsInSection(TableView&, long s) override {
        calls.push_back("rows " + std::to_string(s));
        // The section is used as an index with no bounds check, so the table must ask only for
        // sections below the count it was given.
        return rowsPerSection[static_cast<std::size_t>(s)];
    }
    std::optional<double> heightForHeaderInSection(TableView&, long s) override {
        calls.push_back("header " + std::to_string(s));
        return headerHeight(s);
    }
    std::optional<double> heightForFooterInSection(TableView&, long s) override {
        calls.push_back("footer " + std::to_string(s));
        return footerHeight(s);
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        calls.push_back("height " + std::to_string(ip.section) + "," + std::to_string(ip.row));
        return rowHeight;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long) override {
        return headerTitle;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                         const IndexPath& ip) override {
        calls.push_back("cell " + std::to_string(ip.section) + "," + std::to_string(ip.row));
        // A cell is dequeued before one is made, which lets the reuse test see the same object
        // again. Its label text is what the driver finds.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("行 " + std::to_string(ip.section) + "-" +
                                   std::to_string(ip.row));
        return cell;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        selected.push_back(ip);
    }
};

}  // namespace

class TableViewTest : public UiTest {
  protected:
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> makeTable(TableViewStyle style, double height = 600) {
        auto table = std::make_shared<TableView>(Rect(0, 0, 375, height), style);
        table->setDataSource(rows);
        table->setDelegate(rows);
        return table;
    }
};

// Counts are asked for all sections first. Then each section gives its header, footer and row
// heights, and cells are asked for only at layout. Content height: 10 + 2 * 50 + 10 for section 0,
// plus 1e-9 + 50 + 10 for section 1.
TEST_F(TableViewTest, AsksCountsThenHeightsThenVisibleCells) {
    auto table = makeTable(TableViewStyle::Grouped);
    rows->headerHeight = [](long s) {
        return s == 0 ? std::optional<double>(10) : std::optional<double>(1e-9);
    };
    rows->footerHeight = [](long) { return std::optional<double>(10); };
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(rows->calls,
              (std::vector<std::string>{"sections", "rows 0", "rows 1", "header 0", "footer 0",
                                        "height 0,0", "height 0,1", "header 1", "footer 1",
                                        "height 1,0", "cell 0,0", "cell 0,1", "cell 1,0"}));
    EXPECT_EQ(table->contentSize().height, 10 + 100 + 10 + 1e-9 + 50 + 10);
}

// Grouped tables keep 1e-9 as given and treat 0 or nullopt as the grouped default. Plain tables
// keep 0, but a title forces the titled default even when 0 is given.
TEST_F(TableViewTest, TinyHeaderMeansNoneAndZeroMeansTheDefault) {
    struct Case {
        TableViewStyle style;
        std::optional<double> given;
        std::optional<std::string> title;
        double expected;
    };
    const Case cases[] = {
        {TableViewStyle::Grouped, 1e-9, std::nullopt, 1e-9},
        {TableViewStyle::Grouped, 0.0, std::nullopt, TableView::kGroupedHeaderHeight},
        {TableViewStyle::Grouped, std::nullopt, std::nullopt, TableView::kGroupedHeaderHeight},
        {TableViewStyle::Grouped, 150.0, std::nullopt, 150},
        {TableViewStyle::Plain, 0.0, std::nullopt, 0},
        {TableViewStyle::Plain, std::nullopt, "热销推荐", TableView::kPlainTitledHeaderHeight},
        {TableViewStyle::Plain, 0.0, "热销推荐", TableView::kPlainTitledHeaderHeight},
    };
    for (const auto& c : cases) {
        // The lambda captures c by reference. It is used only within the same iteration, where c
        // is still alive.
        rows->headerHeight = [&c](long) { return c.given; };
        rows->headerTitle = c.title;
        auto table = makeTable(c.style);
        EXPECT_DOUBLE_EQ(table->heightOfHeaderInSection(0), c.expected);
    }
}

// The table is 250 tall with 100-point rows, so rows 0 to 2 start within its bounds. At offset
// 1000 the first visible row is 1000 / 100 = 10, and row 0's cell object shows up again among the
// visible cells.
TEST_F(TableViewTest, OnlyRowsInsideTheBoundsHaveCellsAndScrolledAwayCellsAreReused) {
    rows->rowsPerSection = {20};
    rows->rowHeight = 100;
    auto table = makeTable(TableViewStyle::Plain, 250);
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows(),
              (std::vector<IndexPath>{IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}}));
    auto first = table->cellForRowAtIndexPath(IndexPath{0, 0});
    table->setContentOffset(Point{0, 1000});
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0}), nullptr);
    auto visible = table->visibleCells();
    EXPECT_NE(std::find(visible.begin(), visible.end(), first), visible.end());  // handed out again
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 10}));
}

TEST_F(TableViewTest, TappingARowSelectsItThroughTheDelegateButCodeSelectionDoesNot) {
    auto screen = std::make_shared<ViewController>();
    showWindow(screen);
    auto table = makeTable(TableViewStyle::Plain, 300);
    screen->view()->addSubview(table);
    // Selecting from code does not call didSelectRowAtIndexPath, so only the tap is recorded.
    table->selectRowAtIndexPath(IndexPath{0, 1});
    EXPECT_TRUE(rows->selected.empty());
    EXPECT_TRUE(driver.tap("行 1-0"));
    EXPECT_EQ(rows->selected, std::vector<IndexPath>{(IndexPath{1, 0})});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 0}));
    table->deselectRowAtIndexPath(IndexPath{1, 0});
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    // A row below the table's bounds is not on screen.
    rows->rowsPerSection = {30};
    table->reloadData();
    // With 50-point rows in a 300-tall table, row 5 spans 250 to 300 and row 6 starts at 300,
    // outside the bounds.
    EXPECT_TRUE(driver.isShowing("行 0-5"));
    EXPECT_FALSE(driver.isShowing("行 0-6"));
    EXPECT_FALSE(driver.tap("行 0-6"));
}

// Thirty 50-point rows are 1500 tall, and 1200 = 1500 - 300 shows the last rows. After reloading
// with 8 rows (400 tall), the offset is clamped to 400 - 300 = 100. With 2 rows (100 tall, less
// than the table), it returns to 0.
TEST_F(TableViewTest, AReloadWithFewerRowsBringsAnOffsetPastTheEndBackToTheRows) {
    auto screen = std::make_shared<ViewController>();
    showWindow(screen);
    rows->rowsPerSection = {30};
    auto table = makeTable(TableViewStyle::Plain, 300);
    screen->view()->addSubview(table);
    table->setContentOffset(Point{0, 1200});  // scrolled to the last rows
    settle();
    ASSERT_TRUE(driver.isShowing("行 0-29"));

    rows->rowsPerSection = {8};  // 400 pt: still longer than the table
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Point{0, 100}));
    rows->rowsPerSection = {2};  // shorter than the table
    table->reloadData();
    settle();
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(driver.isShowing("行 0-0"));
    EXPECT_TRUE(driver.isShowing("行 0-1"));
}
