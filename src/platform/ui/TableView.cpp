/*
 * A scrolling list of sections and rows. computeLayout asks the data source for counts and the
 * delegate for heights, then stores every header, row and footer position in sections_ and sets
 * the content size. layoutSubviews keeps only the cells whose rows cross the visible range: it
 * reuses those already in cells_ and asks the data source for the rest. It then places section
 * headers and footers. reloadData retires everything shown and recomputes. The flags loaded_ and
 * loading_ make layout lazy and stop it recursing when a data source call reaches back into the
 * table.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/SubviewSlot.h"

namespace platform {

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    // Grouped tables get a light grey background, and plain tables get white.
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244)
                                                        : Color::white());
    setAlwaysBounceVertical(true);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // A new data source marks the layout stale; the next ensureLoaded recomputes it.
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    delegate_ = delegate;
    auto locked = delegate.lock();
    // The table delegate also becomes the scroll delegate. If the weak pointer has already
    // expired, the scroll view receives null.
    ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(locked));
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setBackgroundView(const std::shared_ptr<View>& view) {
    // The background view goes behind every other sub-view; layoutSubviews sizes it to the visible
    // bounds.
    replaceSubview(*this, backgroundView_, view, SubviewPlace::Behind);
}

void TableView::setTableHeaderView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, tableHeaderView_, view, SubviewPlace::OnTop);
    // Its height moves every section.
    loaded_ = false;
}

void TableView::setTableFooterView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, tableFooterView_, view, SubviewPlace::OnTop);
    // Its height moves every section.
    loaded_ = false;
}

void TableView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    // Registering the same identifier again replaces the earlier factory.
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    return cells_.dequeue(reuseIdentifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                              const IndexPath&) {
    // A reusable cell comes first, then the registered factory. An unknown identifier is logged
    // and gives null.
    if (auto cell = dequeueReusableCell(reuseIdentifier)) return cell;
    auto it = factories_.find(reuseIdentifier);
    if (it == factories_.end()) {
        Log::error("table: no cell class registered for \"" + reuseIdentifier + "\"");
        return nullptr;
    }
    return it->second(reuseIdentifier);
}

void TableView::reloadData() {
    // A reload requested while computeLayout is running is ignored.
    if (loading_) return;
    auto keep = weak_from_this().lock();
    // Every shown cell and section view goes to retired_. The next layout's endLayout receives a
    // test of which views are still placed.
    cells_.retireAll(retired_);
    // Ending an edit inside may reload again: the maps are emptied first.
    const auto headers = std::exchange(headers_, {});
    const auto footers = std::exchange(footers_, {});
    for (const auto& [s, v] : headers) retired_.retire(v);
    for (const auto& [s, v] : footers) retired_.retire(v);
    // The selection is dropped because its index path may not exist in the new data.
    selected_.reset();
    computeLayout();
    setNeedsLayout();
}

// Each of these row and section edits reloads the whole table; the index paths and the animation
// are not used.
void TableView::reloadSections(const std::set<long>&, TableViewRowAnimation) {
    reloadData();
}
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
    reloadData();
}
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
    reloadData();
}
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
    reloadData();
}

void TableView::ensureLoaded() {
    // loading_ stops a data source or delegate call made during computeLayout from starting it
    // again.
    if (!loaded_ && !loading_) computeLayout();
}

// Example: a plain section with no title gets 0. A grouped one with no title gets the property, or
// kGroupedHeaderHeight, or kGroupedFooterHeight for a footer. A titled grouped section gets the
// property or kGroupedTitledHeaderHeight.
double TableView::defaultHeaderHeight(long section, bool footer) {
    auto ds = dataSource();
    std::optional<std::string> title;
    if (ds)
        title = footer ? ds->titleForFooterInSection(*this, section)
                       : ds->titleForHeaderInSection(*this, section);
    bool titled = title && !title->empty();
    const auto& property = footer ? sectionFooterHeight_ : sectionHeaderHeight_;
    if (style_ == TableViewStyle::Plain)
        return titled ? property.value_or(kPlainTitledHeaderHeight) : 0;
    if (titled) return property.value_or(kGroupedTitledHeaderHeight);
    return property.value_or(footer ? kGroupedFooterHeight : kGroupedHeaderHeight);
}

void TableView::computeLayout() {
    loading_ = true;
    auto keep = weak_from_this().lock();
    sections_.clear();
    auto ds = dataSource();
    auto del = delegate();
    // Sections start below the table header's current frame height.
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    if (ds) {
        // Negative section and row counts are treated as 0. All row counts are gathered before any
        // height is asked for.
        long n = std::max(0L, ds->numberOfSectionsInTableView(*this));
        std::vector<long> counts(static_cast<std::size_t>(n));
        for (long s = 0; s < n; ++s)
            counts[static_cast<std::size_t>(s)] = std::max(0L, ds->numberOfRowsInSection(*this, s));
        for (long s = 0; s < n; ++s) {
            SectionLayout L;
            std::optional<double> h = del ? del->heightForHeaderInSection(*this, s) : std::nullopt;
            // A delegate height counts only when it is positive; 0 or none falls back to the
            // default, so the delegate cannot zero a header this way.
            L.headerHeight = h && *h > 0 ? *h : defaultHeaderHeight(s, false);
            std::optional<double> f = del ? del->heightForFooterInSection(*this, s) : std::nullopt;
            L.footerHeight = f && *f > 0 ? *f : defaultHeaderHeight(s, true);
            long rows = counts[static_cast<std::size_t>(s)];
            for (long r = 0; r < rows; ++r) {
                std::optional<double> rh =
                    del ? del->heightForRowAtIndexPath(*this, IndexPath{s, r}) : std::nullopt;
                // The delegate row height wins, then rowHeight_; negative heights become 0.
                L.rowHeight.push_back(std::max(0.0, rh.value_or(rowHeight_)));
            }
            // Example: with no table header, a 28 header sits at 0, two 44 rows at 28 and 72, and
            // the footer at 116; a 10 footer means the next section starts at 126.
            L.headerY = y;
            y += L.headerHeight;
            for (double rh : L.rowHeight) {
                L.rowY.push_back(y);
                y += rh;
            }
            L.footerY = y;
            y += L.footerHeight;
            sections_.push_back(std::move(L));
        }
    }
    if (tableFooterView_) y += tableFooterView_->frame().height();
    // The content is as wide as the bounds and as tall as every section plus the table footer.
    setContentSize(Size{bounds().width(), y});
    loaded_ = true;
    loading_ = false;
}

long TableView::numberOfSections() {
    ensureLoaded();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    // A section's row count is the length of its stored heights.
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].rowHeight.size());
}

double TableView::heightOfHeaderInSection(long section) {
    return rectForHeaderInSection(section).height();
}
double TableView::heightOfFooterInSection(long section) {
    return rectForFooterInSection(section).height();
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    // numberOfRowsInSection loads the layout and returns 0 for a bad section, so the sections_
    // index below is in range. Bad paths give an empty Rect.
    if (ip.row < 0 || ip.row >= numberOfRowsInSection(ip.section)) return Rect();
    const auto& L = sections_[static_cast<std::size_t>(ip.section)];
    auto r = static_cast<std::size_t>(ip.row);
    return Rect(0, L.rowY[r], bounds().width(), L.rowHeight[r]);
}

Rect TableView::rectForHeaderInSection(long section) {
    if (section < 0 || section >= numberOfSections()) return Rect();
    const auto& L = sections_[static_cast<std::size_t>(section)];
    return Rect(0, L.headerY, bounds().width(), L.headerHeight);
}

Rect TableView::rectForFooterInSection(long section) {
    if (section < 0 || section >= numberOfSections()) return Rect();
    const auto& L = sections_[static_cast<std::size_t>(section)];
    return Rect(0, L.footerY, bounds().width(), L.footerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    ensureLoaded();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& L = sections_[s];
        for (std::size_t r = 0; r < L.rowY.size(); ++r) {
            // Each row spans a half-open range, so a point on a boundary belongs to the lower row.
            // Zero-height rows never match, and points in headers or footers give nullopt.
            if (p.y >= L.rowY[r] && p.y < L.rowY[r] + L.rowHeight[r])
                return IndexPath{static_cast<long>(s), static_cast<long>(r)};
        }
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) const {
    // These lookups read what the last layout placed in cells_ and do not ask the data source.
    return cells_.at(ip);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    return cells_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return cells_.indexPaths();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

std::shared_ptr<View> TableView::headerViewForSection(long section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) const {
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position,
                                       bool animated) {
    Rect r = rectForRowAtIndexPath(ip);
    Rect b = bounds();
    double y = b.y();
    // Middle example: a row at y 400 with height 44 in bounds 500 high gives 422 − 250 = 172. None
    // moves only when the row is partly outside the bounds.
    switch (position) {
        case TableViewScrollPosition::Top:
            y = r.y();
            break;
        case TableViewScrollPosition::Middle:
            y = r.midY() - b.height() / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = r.maxY() - b.height();
            break;
        case TableViewScrollPosition::None:
            if (r.y() < b.y())
                y = r.y();
            else if (r.maxY() > b.maxY())
                y = r.maxY() - b.height();
            break;
    }
    // The offset is clamped between the negative top inset and the furthest scroll.
    y = std::clamp(y, -contentInset().top, maximumContentOffset().y);
    setContentOffset(Point{b.x(), y}, animated);
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& ip, bool,
                                     TableViewScrollPosition position) {
    // The previous selection's cell is cleared if it is on screen; a selection off screen is
    // applied when its cell is laid out.
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false);
    }
    selected_ = ip;
    if (!ip) return;
    if (auto cell = cellForRowAtIndexPath(*ip)) cell->setSelected(true);
    // Selecting from code sends no delegate calls.
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool) {
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(false);
    if (selected_ == ip) selected_.reset();
}

bool TableView::tapRow(const IndexPath& ip) {
    if (!allowsSelection_) return false;
    if (ip.row < 0 || ip.row >= numberOfRowsInSection(ip.section)) return false;
    auto keep = weak_from_this().lock();
    auto del = delegate();
    // didDeselect is sent only when a different row was selected. Tapping the selected row again
    // still sends didSelect.
    if (selected_ && *selected_ != ip) {
        IndexPath old = *selected_;
        deselectRowAtIndexPath(old);
        if (del) del->didDeselectRowAtIndexPath(*this, old);
    }
    selected_ = ip;
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(true);
    if (del) del->didSelectRowAtIndexPath(*this, ip);
    return true;
}

bool TableView::swipeToDelete(const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= numberOfRowsInSection(ip.section)) return false;
    auto ds = dataSource();
    // Deletion needs the data source to allow editing. A delegate, if there is one, must answer
    // Delete. The table does not remove the row itself; that is left to commitEditingStyle.
    if (!ds || !ds->canEditRowAtIndexPath(*this, ip)) return false;
    auto del = delegate();
    if (del && del->editingStyleForRowAtIndexPath(*this, ip) != TableViewCellEditingStyle::Delete)
        return false;
    auto keep = weak_from_this().lock();
    ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, ip);
    return true;
}

void TableView::placeSupplementary(std::map<long, std::shared_ptr<View>>& shown, long section,
                                   double y, double h, bool footer, double top, double bottom) {
    // A section view shows only when it is at least 1 point high and overlaps the visible vertical
    // range. Otherwise any view shown for that section is removed.
    bool visible = h >= 1 && y < bottom && y + h > top;
    auto it = shown.find(section);
    if (!visible) {
        if (it != shown.end()) {
            it->second->removeFromSuperview();
            shown.erase(it);
        }
        return;
    }
    // A view already shown for the section is reused, and only its frame changes.
    std::shared_ptr<View> view = it == shown.end() ? nullptr : it->second;
    if (!view) {
        auto del = delegate();
        // The delegate's view comes first. Failing that, a non-empty title builds a default view,
        // with a light grey background in plain style.
        view = del ? (footer ? del->viewForFooterInSection(*this, section)
                             : del->viewForHeaderInSection(*this, section))
                   : nullptr;
        if (!view) {
            auto ds = dataSource();
            std::optional<std::string> title;
            if (ds)
                title = footer ? ds->titleForFooterInSection(*this, section)
                               : ds->titleForHeaderInSection(*this, section);
            if (title && !title->empty()) {
                auto hf = std::make_shared<TableViewHeaderFooterView>();
                hf->textLabel()->setText(*title);
                if (style_ == TableViewStyle::Plain)
                    hf->setBackgroundColor(Color::rgb(247, 247, 247));
                view = hf;
            }
        }
        // With neither a view nor a title, nothing is placed, and the sources are asked again at
        // the next layout.
        if (!view) return;
        addSubview(view);
        shown[section] = view;
    }
    view->setFrame(Rect(0, y, bounds().width(), h));
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Layout is computed lazily here if a reload or property change marked it stale.
    ensureLoaded();
    auto keep = weak_from_this().lock();
    Rect b = bounds();
    double top = b.y(), bottom = b.maxY();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (tableHeaderView_)
        tableHeaderView_->setFrame(Rect(0, 0, b.width(), tableHeaderView_->frame().height()));
    if (tableFooterView_) {
        // The table footer is pinned to the end of the content, where computeLayout reserved its
        // height.
        double y = contentSize().height - tableFooterView_->frame().height();
        tableFooterView_->setFrame(Rect(0, y, b.width(), tableFooterView_->frame().height()));
    }

    retired_.beginLayout();
    std::set<IndexPath> want;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& L = sections_[s];
        for (std::size_t r = 0; r < L.rowY.size(); ++r) {
            double y = L.rowY[r], h = L.rowHeight[r];
            // Rows are wanted when they are positive in height and cross the bounds. Example: with
            // bounds y 100 to 600, a row at 580 with height 44 is wanted, and a row at 600 is not.
            if (h > 0 && y < bottom && y + h > top)
                want.insert(IndexPath{static_cast<long>(s), static_cast<long>(r)});
        }
    }
    // Shown cells whose rows are not wanted are dropped from cells_.
    cells_.keepOnly(want);

    auto ds = dataSource();
    auto del = delegate();
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        long s = static_cast<long>(si);
        // The data source may reload from inside; stop using stale layout then.
        if (si >= sections_.size()) break;
        // The section is copied so that a reload during the loop cannot leave this reference
        // dangling.
        SectionLayout L = sections_[si];
        placeSupplementary(headers_, s, L.headerY, L.headerHeight, false, top, bottom);
        for (std::size_t r = 0; r < L.rowY.size(); ++r) {
            IndexPath ip{s, static_cast<long>(r)};
            if (!want.count(ip)) continue;
            Rect frame(0, L.rowY[r], b.width(), L.rowHeight[r]);
            // A cell already shown for this row is only moved.
            if (auto shown = cells_.at(ip)) {
                shown->setFrame(frame);
                continue;
            }
            if (!ds) continue;
            auto cell = ds->cellForRowAtIndexPath(*this, ip);
            if (!cell) {
                Log::error("table: the data source gave no cell for a row");
                continue;
            }
            // Each new cell gets a pointer back to this table.
            cell->table_ = std::static_pointer_cast<TableView>(shared_from_this());
            cell->setFrame(frame);
            cell->setSelected(selected_ == ip);
            // The cell is added only when it is not already a sub-view of this table.
            if (cell->superviewPointer() != this) addSubview(cell);
            cells_.show(ip, cell);
            if (del) del->willDisplayCell(*this, *cell, ip);
        }
        placeSupplementary(footers_, s, L.footerY, L.footerHeight, true, top, bottom);
    }
    // endLayout is told which views the table still shows as a cell, header or footer.
    retired_.endLayout([this](const View& view) {
        auto placed = [&](const auto& entry) { return entry.second.get() == &view; };
        return cells_.shows(view) || std::any_of(headers_.begin(), headers_.end(), placed) ||
               std::any_of(footers_.begin(), footers_.end(), placed);
    });
    // Section headers and footers lie over the rows.
    for (auto& [s, v] : headers_) bringSubviewToFront(v);
    // Headers and footers are raised after the cells so that they lie over the rows.
    for (auto& [s, v] : footers_) bringSubviewToFront(v);
}

}  // namespace platform
