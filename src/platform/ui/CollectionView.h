/*
 * Declares the collection view, its flow layout settings, its reusable view classes and the data
 * source and delegate interfaces it calls. The layout object is plain data read by
 * CollectionView::computeLayout, and the delegate may override each value per section or item. The
 * data source gives counts, cells and header or footer views; cells come from factories registered
 * under reuse identifiers and are handed out through the dequeue calls. The collection holds its
 * data source and delegate weakly, and each placed cell holds a weak pointer back to the
 * collection.
 */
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
#include "platform/ui/VisibleCells.h"

namespace platform {

// Lets the cell class hold a weak pointer to the collection before it is defined.
class CollectionView;

enum class ScrollDirection { Vertical, Horizontal };

// Passed as the kind to viewForSupplementaryElementOfKind for section headers; the footer kind
// below is used the same way, and both are part of the supplementary map keys.
inline constexpr const char* kCollectionElementKindSectionHeader =
    "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter =
    "UICollectionElementKindSectionFooter";

// The grid layout: items flow in lines across the view, lines follow one
// another in the scroll direction. Lines with several items are spread to
// the full width; the last line of a section keeps the spacing of the line
// above it (or the minimum), starting at the left inset.
class CollectionViewFlowLayout {
  public:
    // Used for every item the delegate gives no size for.
    Size itemSize{50, 50};
    // Gap between lines in the scroll direction, only between lines, never before the first.
    double minimumLineSpacing = 10;
    // Least gap between items in a line; full lines widen it to fill the available width.
    double minimumInteritemSpacing = 10;
    // Surrounds the items only; headers and footers lie outside it.
    EdgeInsets sectionInset;
    // Only the size along the scroll direction is used, since headers always span the full across
    // extent; zero places no header.
    Size headerReferenceSize;
    Size footerReferenceSize;
    // Picks which side of the bounds is the line width: the width for vertical, the height for
    // horizontal.
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
};

// A view the collection hands out again once it scrolls away.
class CollectionReusableView : public View {
  public:
    explicit CollectionReusableView(Rect frame = {}) : View(frame) {}
    std::string className() const override { return "CollectionReusableView"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}

  private:
    // Lets the collection set reuseIdentifier_ on views it builds.
    friend class CollectionView;
    // The plain identifier for cells, the kind|identifier key for supplementary views.
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
  public:
    explicit CollectionViewCell(Rect frame = {});
    std::string className() const override { return "CollectionViewCell"; }
    // Created with the cell, so it is never null.
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<View>& view) {
        selectedBackgroundView_ = view;
    }
    bool isSelected() const { return selected_; }
    // The collection calls this on select, deselect and when it places a cell.
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::shared_ptr<CollectionView> collectionView() const { return collection_.lock(); }
    void layoutSubviews() override;

  private:
    friend class CollectionView;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
    // Weak, so a cell kept elsewhere does not keep its collection alive; set when the collection
    // places the cell.
    std::weak_ptr<CollectionView> collection_;
};

class CollectionViewDataSource {
  public:
    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(CollectionView& collectionView) {
        (void)collectionView;
        return 1;
    }
    // Negative results are treated as zero.
    virtual long numberOfItemsInSection(CollectionView& collectionView, long section) = 0;
    // Asked only when an item enters the bounds, typically answered through dequeueReusableCell; a
    // null result is logged and the item stays empty.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& collectionView, const IndexPath& indexPath) = 0;
    // The index path's row is always 0; null shows no view for that kind.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& collectionView, const std::string& kind, const IndexPath& indexPath) {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
};

// Taps, scrolls and the flow layout's per-item and per-section values (a
// value not given is the layout's own).
class CollectionViewDelegate : public virtual ScrollViewDelegate {
  public:
    // Returning false makes tapItem change nothing and return false.
    virtual bool shouldSelectItemAtIndexPath(CollectionView& collectionView,
                                             const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    // Called after the selection changes, also when the selected item is tapped again.
    virtual void didSelectItemAtIndexPath(CollectionView& collectionView,
                                          const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    // Called from tapItem for the previous item only when a different item is tapped.
    virtual void didDeselectItemAtIndexPath(CollectionView& collectionView,
                                            const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView& collectionView,
                                                       CollectionViewFlowLayout& layout,
                                                       const IndexPath& indexPath) {
        (void)collectionView;
        (void)layout;
        (void)indexPath;
        return std::nullopt;
    }
    // These per-section answers replace the layout's values for that section only and are asked
    // again on each computeLayout; nullopt keeps the layout's value.
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView,
                                                             CollectionViewFlowLayout& layout,
                                                             long section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(
        CollectionView& collectionView, CollectionViewFlowLayout& layout, long section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        CollectionView& collectionView, CollectionViewFlowLayout& layout, long section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView& collectionView,
                                                                CollectionViewFlowLayout& layout,
                                                                long section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView& collectionView,
                                                                CollectionViewFlowLayout& layout,
                                                                long section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
};

// A grid of items in sections, laid out by a flow layout. Like the table, it
// asks for cells only of the items inside its bounds.
class CollectionView : public ScrollView {
  public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    std::string className() const override { return "CollectionView"; }

    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const {
        return layout_;
    }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> d);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);

    // The factory runs only when no cell waits under the identifier; registering the same
    // identifier again replaces it.
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A cell class built as T(Rect()).
    template <class T>
    void registerClass(const std::string& reuseIdentifier) {
        // T must be constructible from a Rect.
        registerClass(reuseIdentifier, [] { return std::make_shared<T>(Rect()); });
    }
    void registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier,
                                    SupplementaryFactory factory);
    template <class T>
    void registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementaryClass(kind, reuseIdentifier,
                                   [] { return std::make_shared<T>(Rect()); });
    }
    // A waiting cell or a new one of the registered class (null when none is registered).
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                            const IndexPath& indexPath);
    // Null when no factory is registered for the kind and identifier.
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(
        const std::string& kind, const std::string& reuseIdentifier, const IndexPath& indexPath);

    // As the table's: what was on screen stays in the window, hidden, until
    // the collection lays out again.
    void reloadData();
    // The sections and paths are ignored; this and the three methods below reload everything.
    void reloadSections(const std::set<long>& sections) {
        (void)sections;
        reloadData();
    }
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& items) {
        (void)items;
        reloadData();
    }
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& items) {
        (void)items;
        reloadData();
    }
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& items) {
        (void)items;
        reloadData();
    }

    // These compute the layout first when it is stale.
    long numberOfSections();
    long numberOfItemsInSection(long section);
    // The item's frame in content coordinates.
    Rect frameForItemAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);

    // Null for items not currently shown.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;

    void scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated = false);
    void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated = false);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated = false);
    std::vector<IndexPath> indexPathsForSelectedItems() const;

    // A user's tap on an item: asks shouldSelect, selects, tells didSelect.
    bool tapItem(const IndexPath& indexPath);

    void layoutSubviews() override;

  private:
    // Frames in content coordinates, one per item in data source order.
    struct SectionLayout {
        Rect header, footer;
        std::vector<Rect> items;
    };
    void ensureLoaded();
    void computeLayout();
    void placeSupplementary(const std::string& kind, long section, const Rect& frame, Rect visible);

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    bool allowsSelection_ = true;
    std::shared_ptr<View> backgroundView_;
    // Cleared by the setters; ensureLoaded recomputes while it is false.
    bool loaded_ = false;
    // True only while computeLayout runs; guards against reentrant rebuilds.
    bool loading_ = false;
    // Across extent of the last computeLayout; -1 matches no real bounds size.
    double layoutExtent_ = -1;
    std::vector<SectionLayout> sections_;
    VisibleCells<CollectionViewCell> cells_;
    // Views that went out of use, kept in the hierarchy until the next layout pass ends.
    RetiredViews retired_;
    // Shown headers and footers, at most one per kind and section.
    std::map<std::pair<std::string, long>, std::shared_ptr<CollectionReusableView>> supplementary_;
    ReusePool<CollectionReusableView> supplementaryPool_;
    // Keyed by reuse identifier; supplementary factories use kind|identifier.
    std::unordered_map<std::string, CellFactory> factories_;
    std::unordered_map<std::string, SupplementaryFactory> supplementaryFactories_;
    // A single selection, so at most one item is selected.
    std::optional<IndexPath> selected_;
};

}  // namespace platform
