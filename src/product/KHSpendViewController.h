#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/GoodsListCell.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "product/ProductModel.h"

// The points mall "积分商城" on the second interface: goods bought with
// points ("积分兑换") or with points and cash ("积分加现金"). The two tab
// buttons switch which price the rows show; the bottom bar shows the stored
// cart count and leads to the cart tab. Whatever goods the server lists, the
// mall shows its two own entries.
class KHSpendViewController : public QV_ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public GoodsListCellDelegate {
public:
    static std::shared_ptr<KHSpendViewController> create();
    std::string className() const override { return "KHSpendViewController"; }

    void viewDidLoad() override;

    void collectBtn();
    void timeButtonsClick(platform::Button& button);
    void setUpTabView();
    void setupViewBottomView();
    void shoppingcartButtonClick(const ProductModel& goods);
    void bottomViewShopCarBtnIBAction();
    // 0120: sent once, when the view loads.
    void tableArrayFromNetwork();
    void configuration(std::vector<std::shared_ptr<ProductModel>> rows);

    // The mall's own two entries, in list order.
    static std::vector<std::shared_ptr<ProductModel>> builtInEntries();

    std::shared_ptr<platform::TableView> tabView;
    std::shared_ptr<platform::Label> shopcartLabel;
    std::shared_ptr<platform::Label> totalPrice;
    std::vector<std::shared_ptr<ProductModel>> dataArray;
    std::shared_ptr<platform::Button> cashBtn;
    std::shared_ptr<platform::Button> intergalBtn;
    // The list's page; nothing gives it a value, so 0120 goes without pageNo.
    std::optional<std::string> page;
    bool isremo = false;
    // 1: "积分兑换" (points), 2: "积分加现金" (points and cash).
    long buttonTag = 1;
    long select = 0;

    // TableViewDataSource / TableViewDelegate
    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;

    // GoodsListCellDelegate
    void shoppingcartButtonDidClick(const platform::IndexPath& indexPath) override;

private:
    KHSpendViewController() = default;
    std::shared_ptr<KHSpendViewController> self() { return sharedAs<KHSpendViewController>(); }
    // A refused or failed list: the page back by one, unless it is "1".
    void stepPageBack();
};
