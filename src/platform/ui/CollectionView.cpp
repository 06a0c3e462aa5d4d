/*
 * Builds the flow-layout grid and keeps the on-screen cells and header and footer views in step
 * with it. computeLayout asks the data source for counts and the delegate for sizes, insets and
 * spacings, and stores one frame for each header, item and footer in sections_. ensureLoaded runs
 * it lazily whenever a setter has cleared loaded_. layoutSubviews compares those frames with the
 * bounds, reuses or requests views for what intersects, and hands views that left to the retired
 * set and the supplementary pool. Selection is one optional index path, which tapItem and the
 * select methods apply to the cell that shows it.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/SubviewSlot.h"

namespace platform {

namespace {

// Strict comparisons, so rectangles that only share an edge do not count; a zero-size header or
// footer never intersects and is never placed.
bool intersects(const Rect& a, const Rect& b) {
    return a.width() > 0 && a.height() > 0 && a.x() < b.maxX() && a.maxX() > b.x() &&
           a.y() < b.maxY() && a.maxY() > b.y();
}

// Axis helpers: "across" is the direction items flow within a line, "along"
// the direction lines follow one another (the scroll direction).
struct Axes {
    bool vertical;
    double across(Size s) const { return vertical ? s.width : s.height; }
    double along(Size s) const { return vertical ? s.height : s.width; }
    // Maps across/along coordinates to x/y, so the layout is written once for both directions:
    // with vertical false, rect(5, 100, 50, 20) becomes x 100, y 5, width 20, height 50.
    Rect rect(double acrossPos, double alongPos, double acrossLen, double alongLen) const {
        return vertical ? Rect(acrossPos, alongPos, acrossLen, alongLen)
                        : Rect(alongPos, acrossPos, alongLen, acrossLen);
    }
};

}  // namespace

CollectionViewCell::CollectionViewCell(Rect frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>()) {
    addSubview(contentView_);
    contentView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

void CollectionViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, backgroundView_, view, SubviewPlace::Behind);
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(Rect(0, 0, b.width(), b.height()));
    if (backgroundView_) backgroundView_->setFrame(Rect(0, 0, b.width(), b.height()));
}

// A null layout becomes a default flow layout, so layout_ is never null and computeLayout can
// dereference it.
CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(Color::black());
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
    if (!layout) return;
    layout_ = std::move(layout);
    // Clearing loaded_ makes the next query or layout pass rebuild every frame from the new
    // settings.
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> d) {
    dataSource_ = std::move(d);
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    delegate_ = d;
    // The same object, if still alive, also goes to the scroll view as its scroll delegate; its
    // per-section answers feed the layout, so the layout is marked stale.
    ScrollView::setDelegate(std::shared_ptr<ScrollViewDelegate>(d.lock()));
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::setBackgroundView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, backgroundView_, view, SubviewPlace::Behind);
}

void CollectionView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerSupplementaryClass(const std::string& kind,
                                                const std::string& reuseIdentifier,
                                                SupplementaryFactory factory) {
    supplementaryFactories_[kind + "|" + reuseIdentifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(
    const std::string& reuseIdentifier, const IndexPath&) {
    // A cell waiting under this identifier is returned before a new one is built; the index path
    // is not used.
    if (auto cell = cells_.dequeue(reuseIdentifier)) return cell;
    auto it = factories_.find(reuseIdentifier);
    if (it == factories_.end()) {
        Log::error("collection: no cell class registered for \"" + reuseIdentifier + "\"");
        return nullptr;
    }
    auto cell = it->second();
    // A new cell is tagged with its identifier so it can be reused under the same name.
    if (cell) cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& reuseIdentifier, const IndexPath&) {
    std::string key = kind + "|" + reuseIdentifier;
    if (auto view = supplementaryPool_.take(key)) return view;
    auto it = supplementaryFactories_.find(key);
    if (it == supplementaryFactories_.end()) {
        Log::error("collection: no supplementary view registered for \"" + reuseIdentifier + "\"");
        return nullptr;
    }
    auto view = it->second();
    // Supplementary views are tagged with the combined kind|identifier key, the same key their
    // pool and factories use.
    if (view) view->reuseIdentifier_ = key;
    return view;
}

void CollectionView::reloadData() {
    // A reload asked for by a callback while computeLayout runs is ignored, since the layout is
    // being rebuilt already.
    if (loading_) return;
    // Held for the whole call so that data source or delegate code run from here cannot release
    // the last owner while members are still in use.
    auto keep = weak_from_this().lock();
    cells_.retireAll(retired_);
    // Ending an edit inside may reload again: the map is emptied first.
    for (const auto& [key, view] : std::exchange(supplementary_, {})) {
        retired_.retire(view);
        supplementaryPool_.put(view);
    }
    // Index paths may name other items after a reload, so the selection is dropped without telling
    // the delegate.
    selected_.reset();
    // Frames are rebuilt at once; placing cells waits for the scheduled layout pass.
    computeLayout();
    setNeedsLayout();
}

void CollectionView::ensureLoaded() {
    // Skipped while computeLayout runs, so queries from its callbacks read the partly built
    // sections_ instead of recursing.
    if (!loaded_ && !loading_) computeLayout();
}

void CollectionView::computeLayout() {
    // Set before any callback so that reentrant reloadData and ensureLoaded calls return at once.
    loading_ = true;
    auto keep = weak_from_this().lock();
    sections_.clear();
    auto ds = dataSource();
    auto del = delegate();
    auto& L = *layout_;
    Axes ax{L.scrollDirection == ScrollDirection::Vertical};
    Rect b = bounds();
    double extent = ax.across(b.size);
    // Stored so that layoutSubviews can tell when the across extent changes and reflow.
    layoutExtent_ = extent;
    double pos = 0;
    if (ds) {
        // Negative counts become zero; every section's item count is gathered before any delegate
        // size is asked.
        long n = std::max(0L, ds->numberOfSectionsInCollectionView(*this));
        std::vector<long> counts;
        for (long s = 0; s < n; ++s)
            counts.push_back(std::max(0L, ds->numberOfItemsInSection(*this, s)));
        for (long s = 0; s < n; ++s) {
            SectionLayout S;
            // The delegate's value for this section, else the layout's own.
            auto sectionValue = [&](auto ask, auto own) {
                // A delegate answering nullopt, or no delegate at all, leaves the layout's value,
                // such as minimumLineSpacing 10.
                return del ? (del.get()->*ask)(*this, L, s).value_or(own) : own;
            };
            EdgeInsets inset =
                sectionValue(&CollectionViewDelegate::insetForSectionAtIndex, L.sectionInset);
            double lineSp = sectionValue(
                &CollectionViewDelegate::minimumLineSpacingForSectionAtIndex, L.minimumLineSpacing);
            double interSp =
                sectionValue(&CollectionViewDelegate::minimumInteritemSpacingForSectionAtIndex,
                             L.minimumInteritemSpacing);
            Size header = sectionValue(&CollectionViewDelegate::referenceSizeForHeaderInSection,
                                       L.headerReferenceSize);
            Size footer = sectionValue(&CollectionViewDelegate::referenceSizeForFooterInSection,
                                       L.footerReferenceSize);
            std::vector<Size> sizes;
            for (long i = 0; i < counts[static_cast<std::size_t>(s)]; ++i) {
                sizes.push_back(del ? del->sizeForItemAtIndexPath(*this, L, IndexPath{s, i})
                                          .value_or(L.itemSize)
                                    : L.itemSize);
            }

            double headerAlong = ax.along(header);
            // Headers span the full extent from across 0, outside the section inset.
            S.header = ax.rect(0, pos, extent, headerAlong);
            pos += headerAlong;

            double startAcross = ax.vertical ? inset.left : inset.top;
            double endAcross = ax.vertical ? inset.right : inset.bottom;
            double available = std::max(0.0, extent - startAcross - endAcross);
            pos += ax.vertical ? inset.top : inset.left;

            S.items.resize(sizes.size());
            double lastSpacing = interSp;
            std::size_t i = 0;
            bool firstLine = true;
            while (i < sizes.size()) {
                // One line: as many items as fit with the minimum spacing.
                std::size_t j = i;
                double used = 0;
                while (j < sizes.size()) {
                    double w = ax.across(sizes[j]);
                    double next = used + (j > i ? interSp : 0) + w;
                    // The first item of a line is always taken, even if wider than available, so
                    // each line holds at least one item and the loop ends; 1e-9 keeps exact fits
                    // despite rounding. Example: available 320, items 50 wide, spacing 10: used
                    // runs 50, 110, 170, 230, 290, the sixth would make 350, so the line holds
                    // five.
                    if (j > i && next > available + 1e-9) break;
                    used = next;
                    ++j;
                }
                std::size_t count = j - i;
                double sumW = 0, lineLen = 0;
                for (std::size_t k = i; k < j; ++k) {
                    sumW += ax.across(sizes[k]);
                    lineLen = std::max(lineLen, ax.along(sizes[k]));
                }
                bool lastLine = j == sizes.size();
                double spacing = interSp;
                double x = startAcross;
                if (!lastLine && count > 1) {
                    // A full line is justified: in the example (320 - 250) / 4 = 17.5, so the
                    // fifth item ends flush at 320; the spacing is remembered for the section's
                    // last line.
                    spacing = (available - sumW) / static_cast<double>(count - 1);
                    lastSpacing = spacing;
                } else if (lastLine && count > 1) {
                    // The last line keeps the spacing of the line above, so its columns line up
                    // from the left inset; only if that overflows is it narrowed. Two items after
                    // the example line start at 0 and 67.5.
                    spacing = lastSpacing;
                    if (sumW + spacing * static_cast<double>(count - 1) > available) {
                        spacing = (available - sumW) / static_cast<double>(count - 1);
                    }
                } else if (!lastLine && count == 1) {
                    // A lone item on a line that is not the last (one too wide to share) is
                    // centred; a lone item on the last line stays at startAcross.
                    x = startAcross + (available - sumW) / 2;
                }
                if (!firstLine) pos += lineSp;
                firstLine = false;
                for (std::size_t k = i; k < j; ++k) {
                    double w = ax.across(sizes[k]), h = ax.along(sizes[k]);
                    S.items[k] = ax.rect(x, pos + (lineLen - h) / 2, w, h);
                    x += w + spacing;
                }
                pos += lineLen;
                i = j;
            }
            pos += ax.vertical ? inset.bottom : inset.right;
            double footerAlong = ax.along(footer);
            S.footer = ax.rect(0, pos, extent, footerAlong);
            pos += footerAlong;
            sections_.push_back(std::move(S));
        }
    }
    // The content grows only in the scroll direction; with no data source pos stays 0 and the
    // content is empty.
    setContentSize(ax.vertical ? Size{b.width(), pos} : Size{pos, b.height()});
    loaded_ = true;
    loading_ = false;
}

long CollectionView::numberOfSections() {
    ensureLoaded();
    return static_cast<long>(sections_.size());
}

long CollectionView::numberOfItemsInSection(long section) {
    ensureLoaded();
    // Out-of-range sections report zero items, so a single row check also validates the section.
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].items.size());
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& ip) {
    // A bad section fails the row check, since it reports zero items, before sections_ is indexed.
    if (ip.row < 0 || ip.row >= numberOfItemsInSection(ip.section)) return Rect();
    return sections_[static_cast<std::size_t>(ip.section)].items[static_cast<std::size_t>(ip.row)];
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) {
    ensureLoaded();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t i = 0; i < sections_[s].items.size(); ++i) {
            // Linear scan in content coordinates; the first containing frame wins, and gaps
            // between items give nullopt.
            if (sections_[s].items[i].contains(p))
                return IndexPath{static_cast<long>(s), static_cast<long>(i)};
        }
    }
    return std::nullopt;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(
    const IndexPath& ip) const {
    // Only shown cells are found; items outside the bounds give null.
    return cells_.at(ip);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    return cells_.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return cells_.indexPaths();
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, bool animated) {
    Rect r = frameForItemAtIndexPath(ip);
    Point max = maximumContentOffset();
    Point o = contentOffset();
    if (layout_->scrollDirection == ScrollDirection::Vertical)
        o.y = std::clamp(r.y(), -contentInset().top, max.y);
    else
        o.x = std::clamp(r.x(), -contentInset().left, max.x);
    setContentOffset(o, animated);
}

// Calls no delegate methods; only a shown cell changes now, and cells placed later take their
// state from selected_ in layoutSubviews. nullopt clears the selection.
void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool) {
    if (selected_) {
        if (auto cell = cellForItemAtIndexPath(*selected_)) cell->setSelected(false);
    }
    selected_ = ip;
    if (ip) {
        if (auto cell = cellForItemAtIndexPath(*ip)) cell->setSelected(true);
    }
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    if (auto cell = cellForItemAtIndexPath(ip)) cell->setSelected(false);
    if (selected_ == ip) selected_.reset();
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    if (selected_) return {*selected_};
    return {};
}

// Fails without any delegate call when selection is off or the path is out of range; the old item
// is deselected and reported before the new one is selected. Tapping the selected item again skips
// the deselect and reports didSelect again.
bool CollectionView::tapItem(const IndexPath& ip) {
    if (!allowsSelection_) return false;
    if (ip.row < 0 || ip.row >= numberOfItemsInSection(ip.section)) return false;
    auto keep = weak_from_this().lock();
    auto del = delegate();
    if (del && !del->shouldSelectItemAtIndexPath(*this, ip)) return false;
    if (selected_ && *selected_ != ip) {
        IndexPath old = *selected_;
        deselectItemAtIndexPath(old);
        if (del) del->didDeselectItemAtIndexPath(*this, old);
    }
    selected_ = ip;
    if (auto cell = cellForItemAtIndexPath(ip)) cell->setSelected(true);
    if (del) del->didSelectItemAtIndexPath(*this, ip);
    return true;
}

void CollectionView::placeSupplementary(const std::string& kind, long section, const Rect& frame,
                                        Rect visible) {
    auto key = std::make_pair(kind, section);
    auto it = supplementary_.find(key);
    // Views that left the bounds leave the hierarchy and go to the pool, from which
    // dequeueReusableSupplementaryView can take them.
    if (!intersects(frame, visible)) {
        if (it != supplementary_.end()) {
            it->second->removeFromSuperview();
            supplementaryPool_.put(it->second);
            supplementary_.erase(it);
        }
        return;
    }
    if (it != supplementary_.end()) {
        it->second->setFrame(frame);
        return;
    }
    auto ds = dataSource();
    if (!ds) return;
    // Asked with row 0 of the section; a null answer, the data source default, shows nothing.
    auto view = ds->viewForSupplementaryElementOfKind(*this, kind, IndexPath{section, 0});
    if (!view) return;
    view->setFrame(frame);
    // A pooled or retired view may still be a subview, so it is added only if it is not.
    if (view->superviewPointer() != this) addSubview(view);
    supplementary_[key] = view;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    ensureLoaded();
    auto keep = weak_from_this().lock();
    Rect b = bounds();
    double extent = layout_->scrollDirection == ScrollDirection::Vertical ? b.width() : b.height();
    // A changed across extent, such as a new width when scrolling vertically, reflows every line.
    if (extent != layoutExtent_ && !loading_) computeLayout();
    if (backgroundView_) backgroundView_->setFrame(b);
    retired_.beginLayout();
    std::set<IndexPath> want;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        for (std::size_t i = 0; i < sections_[s].items.size(); ++i) {
            // Frames are in content coordinates and are compared with the bounds as the visible
            // part of the content.
            if (intersects(sections_[s].items[i], b))
                want.insert(IndexPath{static_cast<long>(s), static_cast<long>(i)});
        }
    }
    // The shown set is narrowed to the wanted paths before any new cell is requested, so cells
    // that left the bounds no longer count as shown.
    cells_.keepOnly(want);
    auto ds = dataSource();
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        // A data source call below may reload, clearing and rebuilding sections_; this check and
        // the copied section keep the loop off a vector that changed under it.
        if (si >= sections_.size()) break;
        SectionLayout S = sections_[si];
        long s = static_cast<long>(si);
        placeSupplementary(kCollectionElementKindSectionHeader, s, S.header, b);
        for (std::size_t i = 0; i < S.items.size(); ++i) {
            IndexPath ip{s, static_cast<long>(i)};
            if (!want.count(ip)) continue;
            // A cell already shown is only moved, so the data source is asked only when an item
            // enters the bounds.
            if (auto shown = cells_.at(ip)) {
                shown->setFrame(S.items[i]);
                continue;
            }
            if (!ds) continue;
            auto cell = ds->cellForItemAtIndexPath(*this, ip);
            if (!cell) {
                Log::error("collection: the data source gave no cell for an item");
                continue;
            }
            cell->collection_ = std::static_pointer_cast<CollectionView>(shared_from_this());
            cell->setFrame(S.items[i]);
            // Applies the stored selection to new cells, including paths selected while off
            // screen.
            cell->setSelected(selected_ == ip);
            if (cell->superviewPointer() != this) addSubview(cell);
            cells_.show(ip, cell);
        }
        placeSupplementary(kCollectionElementKindSectionFooter, s, S.footer, b);
    }
    // Tells the retired set which views this pass shows again, as a cell or as a header or footer.
    retired_.endLayout([this](const View& view) {
        return cells_.shows(view) || std::any_of(supplementary_.begin(), supplementary_.end(),
                                                 [&](const auto& entry) { return entry.second.get() == &view; });
    });
}

}  // namespace platform
