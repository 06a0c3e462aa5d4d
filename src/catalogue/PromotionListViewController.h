#pragma once

#include <memory>
#include <string>

#include "catalogue/GoodsRowsViewController.h"

// The goods of one promotion under its own title. Entry value 1: pushed (a
// discover banner, the home tab, a message); 2: presented from a push message.
class PromotionListViewController : public GoodsRowsViewController {
public:
    static std::shared_ptr<PromotionListViewController> create(std::string activityId, long where);
    std::string className() const override { return "PromotionListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::string activityId;
    long where = 1;

    // The page `pager.page` of shop/faxian_goods_list.
    void readDataFromNetwork();
    // Where 2 dismisses, where 1 pops, any other value stays.
    void leftBtnDidClick() override;
    void shoppingcartButtonDidClick(const platform::IndexPath& indexPath) override;

    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    PromotionListViewController() = default;
    void loadPage() override { readDataFromNetwork(); }
    std::string reuseIdentifier() const override { return "OfenbuyCell"; }
    std::string emptyText() const override { return "没有发现任何活动商品"; }
    CartAdd::Options cartOptions() const override;
};
