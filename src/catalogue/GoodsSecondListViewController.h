#pragma once

#include <memory>
#include <string>

#include "catalogue/GoodsFirstListVo.h"
#include "catalogue/GoodsRowsViewController.h"
#include "foundation/KNTitleBtn.h"
#include "platform/ui/Button.h"

// The goods list: of a category (where 1 from the category screen or a web
// page, 2 from a hot tag, 5 from a home category button), of a typed keyword
// (3) or the similar goods of one goods (4), sorted by the bar at the top.
class GoodsSecondListViewController : public GoodsRowsViewController {
public:
    static std::shared_ptr<GoodsSecondListViewController> create(std::shared_ptr<GoodsFirstListVo> category, long where);
    // The similar goods of `goods` (where 4).
    static std::shared_ptr<GoodsSecondListViewController> create(std::shared_ptr<ProductModel> goods, long where);
    std::string className() const override { return "GoodsSecondListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<GoodsFirstListVo> category;  // where 1, 2, 3, 5
    std::shared_ptr<ProductModel> goods;         // where 4
    long where = 1;
    // Sort key: 1 comprehensive, 2 sales, 3 price.
    long priceNumber = 1;
    // Price direction, flipped by every "价格" tap.
    std::string order = "2";

    std::shared_ptr<platform::Button> comprehensiveButton;
    std::shared_ptr<platform::Button> salesButton;
    std::shared_ptr<KNTitleBtn> priceButton;

    // The goods request chosen by `where`, with the sort key.
    void tableArrayFromNetwork(long key);
    void tableArrayFromNetwork1(long key);
    void similarButtonClick(long key);
    // An empty page keeps the rows and the page and says "没有商品了".
    void configuration(std::vector<std::shared_ptr<ProductModel>> page) override;

    void leftBtnDidClick() override;
    void searchButtonClick();
    void rightBarButtonItemClick();
    void comprehensiveButtonClick();
    void salesButtonClick();
    void priceButtonClick();

    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    GoodsSecondListViewController() = default;
    void loadPage() override;
    std::string reuseIdentifier() const override { return "GoodsSecondListViewCell"; }
    std::string emptyText() const override { return ""; }
    bool goodsPerSection() const override { return true; }
    void adjustRow(GoodsListCell& cell, const ProductModel& goods) override;
    CartAdd::Options cartOptions() const override;

private:
    void setupNav();
    void setUpScreeningView();
    void setUpTableView();
    void sortBy(long key);
    void sendGoodsRequest(ShopRequest request, long key);
};
