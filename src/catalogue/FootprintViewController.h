/*
 * Declares the history screen as a GoodsRowsViewController that supplies only its request, row and
 * header heights, cell reuse id, empty text and cart options, while the base class drives paging
 * through loadPage. Instances come from create because the constructor is protected.
 */
#pragma once

#include <memory>
#include <string>

#include "catalogue/GoodsRowsViewController.h"

// The member's browsing history "足迹", page by page; read-only.
class FootprintViewController : public GoodsRowsViewController {
public:
    static std::shared_ptr<FootprintViewController> create();
    std::string className() const override { return "FootprintViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The page `pager.page` of member_index/goodsbrowse_list.
    void tableArrayFromNetwork();

    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;

protected:
    FootprintViewController() = default;
    void loadPage() override { tableArrayFromNetwork(); }
    // Uses the same "FootprintCell" reuse id as the favourites screen.
    std::string reuseIdentifier() const override { return "FootprintCell"; }
    std::string emptyText() const override { return "没有浏览任何商品"; }
    CartAdd::Options cartOptions() const override;
};
