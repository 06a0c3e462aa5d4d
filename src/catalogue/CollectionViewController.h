#pragma once

#include <memory>
#include <string>

#include "catalogue/GoodsRowsViewController.h"
#include "platform/ui/BarButtonItem.h"

// The member's favourites "收藏", page by page; "编辑" shows a delete button
// on every row.
class CollectionViewController : public GoodsRowsViewController {
public:
    static std::shared_ptr<CollectionViewController> create();
    std::string className() const override { return "CollectionViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    bool isEditor = false;

    // The page `pager.page` of member_favorites/favorites_list.
    void tableArrayFromNetwork();
    // Toggles edit mode and the right item's title "编辑" / "取消".
    void rightBarButtonItem();
    void deleteBtnDidClick(const platform::IndexPath& indexPath) override;
    // Removes one favourite on the server, then from the rows.
    void deleteBtnClick(const ProductModel& goods);

    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;

protected:
    CollectionViewController() = default;
    void loadPage() override { tableArrayFromNetwork(); }
    std::string reuseIdentifier() const override { return "FootprintCell"; }
    std::string emptyText() const override { return "您还没有收藏任何商品"; }
    void adjustRow(GoodsListCell& cell, const ProductModel& goods) override;
    CartAdd::Options cartOptions() const override;

private:
    std::shared_ptr<platform::BarButtonItem> editItem_;
};
