/*
 * Shows the member's browsing history: viewDidLoad sets the "足迹" title, builds search, table and
 * pull-to-refresh, and loads the first page. loadPage reuses the same
 * member_index/goodsbrowse_list request for later pages. Rows, cells and cart adds come from
 * GoodsRowsViewController.
 */
#include "catalogue/FootprintViewController.h"

using namespace platform;

std::shared_ptr<FootprintViewController> FootprintViewController::create() {
    return std::shared_ptr<FootprintViewController>(new FootprintViewController());
}

void FootprintViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("足迹");
    setUpSearch();
    setUptableView();
    setupRefresh();
    tableArrayFromNetwork();
}

void FootprintViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // The tab bar is hidden on every appearance, not only the first.
    setTabBarHidden(true);
}

// History rows carry no badge and no favourite id.
void FootprintViewController::tableArrayFromNetwork() {
    loadMemberPage("member_index", "goodsbrowse_list", {"goods_image", "goods_price", "goods_marketprice"});
}

CartAdd::Options FootprintViewController::cartOptions() const {
    CartAdd::Options options;
    // Cart adds from the history skip the login gate and session-end handling.
    options.loginGate = false;
    options.handlesSessionEnd = false;
    return options;
}

std::optional<double> FootprintViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 150; }

std::optional<double> FootprintViewController::heightForHeaderInSection(TableView&, long) { return 1e-13; }
