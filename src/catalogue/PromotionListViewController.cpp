/*
 * Lists one promotion's goods on top of GoodsRowsViewController's table, paging and cart hooks.
 * create stores the activity id and the entry value, and the entry value decides both modal
 * presentation and how the back item leaves. Each reply sets the navigation title from the
 * promotion and hands its goods to the base class's configuration. The cart button checks the
 * session here, so cartOptions switches the base class's login gate off.
 */
#include "catalogue/PromotionListViewController.h"

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

std::shared_ptr<PromotionListViewController> PromotionListViewController::create(std::string activityId, long where) {
    auto screen = std::shared_ptr<PromotionListViewController>(new PromotionListViewController());
    screen->activityId = std::move(activityId);
    screen->where = where;
    // Entry value 2 is the modal case, matching the dismiss in leftBtnDidClick.
    screen->presentedModally = where == 2;
    return screen;
}

void PromotionListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    setUpSearch();
    setUptableView();
    setupRefresh();
    // The first page is asked for last, after the back item, search bar, table and refresh
    // controls are set up.
    readDataFromNetwork();
}

void PromotionListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // The tab bar is hidden on every appearance, not just the first.
    setTabBarHidden(true);
}

void PromotionListViewController::readDataFromNetwork() {
    auto request = ShopRequest::api("shop", "faxian_goods_list");
    request.set("xianshi_id", activityId);
    // The page number comes from the pager, so refresh and load-more only need to move pager.page
    // before calling again.
    request.set("curpage", pager.page);
    // "03" is an ordinary refusal here: its message shows in the alert.
    StandardOptions options;
    options.handlesSessionEnd = false;
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<PromotionListViewController>(
                     sharedAs<PromotionListViewController>(), &PromotionListViewController::pager,
                     [](PromotionListViewController& self, const Json& reply) {
                         // The is_object test after the emptiness check guards the lookups below,
                         // which read the reply as a dictionary.
                         const Json* data = Envelope::listData(reply);
                         // Anything but a dictionary with entries is an empty reply: nothing changes.
                         if (QV_CommonTool::isEmptyDictionary(data) || !data->is_object()) return;
                         // The title comes from the reply, so it stays as it was until a page with
                         // data arrives.
                         self.navigationItem().setTitle(shownTextAt(*data, "xianshi_title"));
                         // The goods are built from the xianshi_list rows, reading them with these
                         // four key names.
                         self.configuration(goodsFromList(valueAt(*data, "xianshi_list"),
                                                          {"goods_image", "xianshi_price", "goods_price", "image_url"}));
                     }));
}

void PromotionListViewController::leftBtnDidClick() {
    if (where == 2) dismissViewControllerAnimated(true);
    else if (where == 1) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

// The promotion's cart button asks a guest to log in before anything is sent.
void PromotionListViewController::shoppingcartButtonDidClick(const IndexPath& indexPath) {
    // A row with no goods behind it makes the tap do nothing.
    auto goods = goodsAt(indexPath);
    if (!goods) return;
    // A guest gets the login prompt, and no cart request is sent.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    shoppingcartButtonClick(*goods);
}

CartAdd::Options PromotionListViewController::cartOptions() const {
    CartAdd::Options options;
    options.loginGate = false;  // checked by the row's button first
    options.handlesSessionEnd = false;
    return options;
}

// Every row has the same fixed height of 150, whatever its content.
std::optional<double> PromotionListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 150; }

// Almost-zero heights keep the section header and footer from taking visible space.
std::optional<double> PromotionListViewController::heightForHeaderInSection(TableView&, long) { return 1e-16; }

std::optional<double> PromotionListViewController::heightForFooterInSection(TableView&, long) { return 1e-18; }
