#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"
#include "product/ProductModel.h"

// "详情": every goods line of the order being settled, one card per line,
// as the server lists them for the settlement's line ids. Bundle lines open
// the "套餐详情" panel.
class ShopCartGoodsListViewController : public QV_ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "OrderDetailCell";

    // init: — the settlement's line ids ("cart_show_ids").
    static std::shared_ptr<ShopCartGoodsListViewController> create(const std::string& cartIds);
    std::string className() const override { return "ShopCartGoodsListViewController"; }

    std::string cartIds;
    std::vector<std::shared_ptr<ProductModel>> goodsArray;  // line i is section i
    std::shared_ptr<platform::TableView> tableView;
    // The bundle panel while it shows: the dimmed cover, and the panel itself.
    std::shared_ptr<platform::View> visualEffectView;
    std::shared_ptr<platform::View> detailView;
    std::shared_ptr<platform::View> BGView;

    void viewDidLoad() override;
    void setupNav();
    void setUptableView();
    // member_cart/cart_show_list, once.
    void tableArrayFromNetwork();
    void configuration(std::vector<std::shared_ptr<ProductModel>> lines);
    // The bundle panel of a line, over a dimmed list.
    std::shared_ptr<platform::View> setUpDetailView(const ProductModel& line);
    void offScroll();
    void leftBtnDidClick() override;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    ShopCartGoodsListViewController() = default;
};
