#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/VisibleCells.h"

namespace platform {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewCellEditingStyle { None, Delete, Insert };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { None, Fade, Right, Left, Top, Bottom, Automatic };

// What the table shows. The two counts and the cells are required.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 const IndexPath& indexPath) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual bool canEditRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style,
                                    const IndexPath& indexPath) {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
};

// How the table looks and what a tap does. A height the delegate does not
// give (nullopt) is the table's own; a header or footer height of 0 means
// "the default" as on the phone, so screens that want none give a tiny
// positive height (1e-9).
class TableViewDelegate : public virtual ScrollViewDelegate {
  public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView& tableView,
                                                          const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooterInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, long section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell,
                                 const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView,
                                                                    const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
};

// A vertical list of sections of rows. The data is asked for in the phone's
// order when the table reloads: the number of sections, the rows of every
// section, then per section the header, footer and row heights; the cells of
// the rows inside the table's bounds are asked for when the table lays out.
// Only those rows have cells; scrolled-away cells wait for reuse.
class TableView : public ScrollView {
  public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kPlainTitledHeaderHeight = 22;
    static constexpr double kGroupedHeaderHeight = 10;
    static constexpr double kGroupedTitledHeaderHeight = 38;
    static constexpr double kGroupedFooterHeight = 10;

    using CellFactory =
        std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    std::string className() const override { return "TableView"; }
    TableViewStyle style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    // Heights used when the delegate gives none; unset: the style's default.
    void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
    void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s; }
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c) { separatorColor_ = c; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets i) { separatorInset_ = i; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool isEditing() const { return editing_; }
    void setEditing(bool e, bool animated = false) {
        (void)animated;
        editing_ = e;
    }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);

    // Above the first section / below the last; their heights are their own.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<View>& view);

    // Cells.
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A cell class built as T(style Default, reuse identifier).
    template <class T>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass(reuseIdentifier, [](const std::string& id) {
            return std::make_shared<T>(TableViewCellStyle::Default, id);
        });
    }
    // A waiting cell of that identifier, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
    // A waiting cell or a new one of the registered class (null when none is registered).
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                       const IndexPath& indexPath);

    // Asks the data source again; selection is cleared. The cells, headers
    // and footers on screen stay in the window, hidden, until the table lays
    // out again, so their pictures keep loading.
    void reloadData();
    // The data source has already changed: the table reloads.
    void reloadSections(const std::set<long>& sections,
                        TableViewRowAnimation animation = TableViewRowAnimation::None);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& rows,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& rows,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void beginUpdates() {}
    void endUpdates() { reloadData(); }

    long numberOfSections();
    long numberOfRowsInSection(long section);
    double heightOfHeaderInSection(long section);
    double heightOfFooterInSection(long section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(long section);
    Rect rectForFooterInSection(long section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);

    // Cells on screen (after layout).
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::shared_ptr<View> headerViewForSection(long section) const;
    std::shared_ptr<View> footerViewForSection(long section) const;

    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                bool animated = false);

    // Selection from code: the delegate is not told.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated = false,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated = false);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    // The user's gestures, as the driver performs them.
    // A tap on a row: selects it and tells the delegate. False when the table
    // takes no selection or the row does not exist.
    bool tapRow(const IndexPath& indexPath);
    // A swipe and "delete" on a row: the data source commits the deletion.
    bool swipeToDelete(const IndexPath& indexPath);

    void layoutSubviews() override;

  private:
    struct SectionLayout {
        double headerY = 0, headerHeight = 0;
        double footerY = 0, footerHeight = 0;
        std::vector<double> rowY, rowHeight;
    };
    void ensureLoaded();
    void computeLayout();
    double defaultHeaderHeight(long section, bool footer);
    void placeSupplementary(std::map<long, std::shared_ptr<View>>& shown, long section, double y,
                            double h, bool footer, double top, double bottom);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    std::optional<double> sectionHeaderHeight_;
    std::optional<double> sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true;
    bool editing_ = false;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    bool loaded_ = false;
    bool loading_ = false;
    std::vector<SectionLayout> sections_;
    VisibleCells<TableViewCell> cells_;
    RetiredViews retired_;
    std::map<long, std::shared_ptr<View>> headers_;
    std::map<long, std::shared_ptr<View>> footers_;
    std::unordered_map<std::string, CellFactory> factories_;
    std::optional<IndexPath> selected_;
};

// A waiting cell of that identifier as T, else a new T made with the default
// style and the identifier; `created` tells which it was.
template <class T>
std::shared_ptr<T> dequeueOrCreateCell(TableView& table, const std::string& reuseIdentifier,
                                       bool* created = nullptr) {
    auto cell = std::dynamic_pointer_cast<T>(table.dequeueReusableCell(reuseIdentifier));
    if (created) *created = !cell;
    if (!cell) cell = std::make_shared<T>(TableViewCellStyle::Default, reuseIdentifier);
    return cell;
}

}  // namespace platform
