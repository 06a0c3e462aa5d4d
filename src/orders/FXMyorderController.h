#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "orders/FXMyOrderCell.h"
#include "orders/FXMyOrderModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// "我的订单": the member's orders under five state tabs, one section per
// order, page by page. Each row's buttons carry what the order's state
// allows; a row tap opens the order. It loads the first page of its tab
// every time it shows, so the screens it opens report nothing back.
// Entry value 1: opened from the member tab (back pops); any other: after a
// payment (back returns to the root).
class FXMyorderController : public QV_ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public FXMyOrderCellDelegate {
public:
    // initWithWhere:
    static std::shared_ptr<FXMyorderController> create(long where);
    std::string className() const override { return "FXMyorderController"; }

    // The tab shown first (0 全部, 1 待付款, 2 待发货, 3 待收货, 4 待评价),
    // chosen before the screen shows.
    void setSelect(long select);

    long where = 1;
    long select = 0;
    std::vector<std::shared_ptr<FXMyOrderModel>> dataArray;
    Pager pager;  // page and isremo
    std::shared_ptr<platform::TableView> tableView;
    std::array<std::shared_ptr<platform::Button>, 5> tabButtons;  // allBtn ... tobeevaluatedBtn
    std::shared_ptr<platform::View> BtnlineView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBtnDidClick() override;

    void titleButtonClick(platform::Button& button);
    // member_order/order_list of the chosen tab, page `pager.page`.
    void getMyOrderData();
    // Merges one page: a refresh replaces the rows (an empty one clears them);
    // a load-more appends. No rows shows the empty notice.
    void configuration(std::vector<std::shared_ptr<FXMyOrderModel>> page);
    void loadNewStatus();
    void loadMoreStatus();

    // Row buttons and the actions behind them.
    void orderButtonDidClick(const platform::IndexPath& indexPath) override;
    void orderDelButtonDidClick(const platform::IndexPath& indexPath) override;
    void goPay(const std::shared_ptr<FXMyOrderModel>& order);
    void cancelOrder(const std::shared_ptr<FXMyOrderModel>& order);
    void evaluationOrder(const std::shared_ptr<FXMyOrderModel>& order);
    void confirmDidClick(const std::shared_ptr<FXMyOrderModel>& order);
    void buyAgain(const std::shared_ptr<FXMyOrderModel>& order);
    // member_order/order_to_cart, shared with the order detail: the server puts
    // the order's goods into the cart; "00" lands on the cart tab with the
    // screen's stack back at its root. A failure hints "暂无".
    static void sendToCart(const std::shared_ptr<FXMyOrderModel>& order,
                           const std::shared_ptr<QV_ViewController>& screen, bool handlesSessionEnd);

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // The list's state texts and row buttons (right, left) of a state code;
    // a code outside 0-6 has no text and no buttons.
    struct StateRow {
        const char* text;
        const char* right;  // null: hidden
        const char* left;
    };
    static StateRow stateRow(int state);

protected:
    FXMyorderController() = default;

private:
    void setupNav();
    void setUpTableView();
    void setupRefresh();
    void placeUnderline();
    std::shared_ptr<FXMyOrderModel> orderAt(const platform::IndexPath& indexPath) const;
    // The first page of the chosen tab again.
    void reloadFirstPage();
    void push(const std::shared_ptr<platform::ViewController>& screen, bool animated = true);
};
