/*
 * Declares the category screen as data source and delegate for both its left table and its right
 * tile collection. The two vectors hold the two levels, and the request methods fill them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/GoodsFirstListVo.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

// The category screen: first-level categories on the left, the selected
// one's children as picture tiles on the right; a tile opens its goods list.
class GoodsFirstListViewController : public QV_ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::CollectionViewDataSource,
                                     public platform::CollectionViewDelegate {
public:
    // The constructor is protected, so this is the way to get an instance, already owned by a
    // shared_ptr.
    static std::shared_ptr<GoodsFirstListViewController> create();
    std::string className() const override { return "GoodsFirstListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The left first-level column.
    std::shared_ptr<platform::TableView> tableView;
    // The right tile area, laid out by flowLayout.
    std::shared_ptr<platform::CollectionView> collectionView;
    std::shared_ptr<platform::CollectionViewFlowLayout> flowLayout;
    // The first-level entries. Once a row is selected, the entry or entries with the selected
    // listID carry isClick "1" and the others "0".
    std::vector<std::shared_ptr<GoodsFirstListVo>> tableArray;
    // The children of the selected entry, each with its picture path. They are replaced whole by
    // every children reply.
    std::vector<std::shared_ptr<GoodsFirstListVo>> collectionArray;

    // Requests the first level, selects its first entry and then requests that entry's children.
    void tableArrayFromNetwork();
    // The children of `category` (none: the request goes without "gc_id").
    void collectionArrayFromNetwork(const std::shared_ptr<GoodsFirstListVo>& category);

    // Opens the search screen from the title search box.
    void searchButtonClick();
    // Opens the scanning screen from the right bar button.
    void rightBarButtonItemClick();

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    // Requests the tapped row's children, then re-marks the selection and reloads.
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    long numberOfItemsInSection(platform::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                         platform::CollectionViewFlowLayout& layout,
                                                         const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               platform::CollectionViewFlowLayout& layout,
                                                               long section) override;
    // Opens the goods list of the tapped tile.
    void didSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    GoodsFirstListViewController() = default;

private:
    void setupNav();
    void setUpTableView();
    void setUpCollectionView();
    // The width of the left column and of one tile.
    static double columnWidth();
    // Pushes with animation; it does nothing when the screen is not in a navigation controller.
    void push(const std::shared_ptr<platform::ViewController>& screen);
};
