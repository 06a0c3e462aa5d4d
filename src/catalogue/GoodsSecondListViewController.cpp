/*
 * Builds the goods list screen: a search box in the navigation bar, a three-button sort bar and a
 * grouped table below it, and fetches pages of goods through the request that `where` selects. The
 * create functions store the category or the goods and the entry point, and viewDidLoad builds the
 * views before it sends the first page. Every request goes through sendGoodsRequest, whose success
 * handler turns the reply list into records and merges them into dataArray through configuration.
 * A sort tap resets the pager to the first page, stores the key in priceNumber and resends, so
 * priceNumber, order and the button colours together describe the current sort.
 */
#include "catalogue/GoodsSecondListViewController.h"

#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"

using namespace platform;

namespace {
// Title colour of the sort button now in force; kGrey marks the other two.
const Color kSelected = Color::rgb(224, 3, 5);
const Color kGrey = Color::rgb(102, 102, 102);

// The community of the cached address record, or no value when nothing is cached; requests pass
// that missing value on as their store_id.
std::optional<std::string> storeId() {
    auto record = QV_AppCache::addressVo();
    return record ? record->communityId : std::nullopt;
}
}  // namespace

// Only the category is set and goods stays null, so this form serves the category and keyword
// lists.
std::shared_ptr<GoodsSecondListViewController> GoodsSecondListViewController::create(std::shared_ptr<GoodsFirstListVo> category, long where) {
    // The constructor is protected, which std::make_shared cannot reach, so the new screen is
    // wrapped in a shared_ptr directly; sharedAs in setUpTableView relies on that ownership.
    auto screen = std::shared_ptr<GoodsSecondListViewController>(new GoodsSecondListViewController());
    screen->category = std::move(category);
    screen->where = where;
    return screen;
}

std::shared_ptr<GoodsSecondListViewController> GoodsSecondListViewController::create(std::shared_ptr<ProductModel> goods, long where) {
    auto screen = std::shared_ptr<GoodsSecondListViewController>(new GoodsSecondListViewController());
    screen->goods = std::move(goods);
    screen->where = where;
    return screen;
}

// The views are built before the first request, so the reply finds the table to reload. The sort
// bar starts with "综合" coloured, which matches priceNumber 1.
void GoodsSecondListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpScreeningView();
    setUpTableView();
    setupRefresh();
    loadPage();
}

void GoodsSecondListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Hidden on every appearance, because the screen may come back from one that shows the tab
    // bar.
    setTabBarHidden(true);
}

void GoodsSecondListViewController::setupNav() {
    setupBackItem();
    const double W = view()->frame().width();
    navigationItem().setTitleView(
        ListSearchHeader::titleSearchBox(W, bindTarget(this, &GoodsSecondListViewController::searchButtonClick)));
    navigationItem().setRightBarButtonItem(UIBarButtonItem_Extension::itemChangeLocationWithImage(
        "classification", "", this, &GoodsSecondListViewController::rightBarButtonItemClick));
}

void GoodsSecondListViewController::setUpScreeningView() {
    const double W = view()->frame().width();
    // A 40-point bar split into three equal buttons; with W 375 they sit at x 0, 125 and 250, each
    // 125 wide. The price button shows "salaryNo" until the first price tap.
    auto bar = std::make_shared<View>(Rect(0, 0, W, 40));
    bar->setBackgroundColor(Color::white());
    comprehensiveButton = Button::create(ButtonType::System, Rect(0, 0, W / 3, 40));
    comprehensiveButton->setTitle("综合");
    comprehensiveButton->setTitleColor(kSelected);
    comprehensiveButton->addTarget(this, &GoodsSecondListViewController::comprehensiveButtonClick,
                                   ControlEvent::TouchUpInside);
    bar->addSubview(comprehensiveButton);
    salesButton = Button::create(ButtonType::System, Rect(W / 3, 0, W / 3, 40));
    salesButton->setTitle("销量");
    salesButton->setTitleColor(kGrey);
    salesButton->addTarget(this, &GoodsSecondListViewController::salesButtonClick, ControlEvent::TouchUpInside);
    bar->addSubview(salesButton);
    priceButton = KNTitleBtn::create(Rect(2 * W / 3, 0, W / 3, 40));
    priceButton->setTitle("价格");
    priceButton->setImage(Image::named("salaryNo"));
    priceButton->addTarget(this, &GoodsSecondListViewController::priceButtonClick, ControlEvent::TouchUpInside);
    bar->addSubview(priceButton);
    view()->addSubview(bar);
}

void GoodsSecondListViewController::setUpTableView() {
    const auto frame = view()->frame();
    // The table starts at y 40, just under the sort bar, and its height is the view height minus
    // 104.
    tableView = std::make_shared<TableView>(Rect(0, 40, frame.width(), frame.height() - 104), TableViewStyle::Grouped);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The table holds this screen as its data source and delegate through a shared pointer, which
    // needs the ownership that create sets up.
    auto self = sharedAs<GoodsSecondListViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

// ---------------------------------------------------------------- requests

void GoodsSecondListViewController::loadPage() {
    // Entries 1, 2 and 5 ask for the category's goods, 3 for the keyword search, and 4 for the
    // similar goods. Any other value sends nothing, and the list stays empty. The sort key sent is
    // always the stored priceNumber.
    switch (where) {
        case 1:
        case 2:
        case 5: tableArrayFromNetwork(priceNumber); break;
        case 3: tableArrayFromNetwork1(priceNumber); break;
        case 4: similarButtonClick(priceNumber); break;
        default: break;
    }
}

void GoodsSecondListViewController::tableArrayFromNetwork(long key) {
    auto request = ShopRequest::bareApi("goods", "goods_list");
    // gc_id is the category's listID; without a category the field gets no value.
    request.set("gc_id", category ? category->listID : std::nullopt);
    sendGoodsRequest(std::move(request), key);
}

void GoodsSecondListViewController::tableArrayFromNetwork1(long key) {
    auto request = ShopRequest::bareApi("goods", "goods_list");
    // A fixed gc_id of "0"; the keyword itself is added in sendGoodsRequest because where is 3
    // here.
    request.set("gc_id", "0");
    sendGoodsRequest(std::move(request), key);
}

void GoodsSecondListViewController::similarButtonClick(long key) {
    auto request = ShopRequest::bareApi("goods", "goods_similar_list");
    // The goods whose similar goods are listed; without one the field gets no value.
    request.set("goods_id", goods ? goods->productID : std::nullopt);
    sendGoodsRequest(std::move(request), key);
}

// The fields after the operation's own first one, in the server's order; the
// keyword search adds its text before the member.
void GoodsSecondListViewController::sendGoodsRequest(ShopRequest request, long key) {
    request.set("curpage", pager.page);
    // The sort key goes out as decimal text, for example "3" for price.
    request.set("key", format("%ld", key));
    request.set("store_id", storeId());
    // The comprehensive (1) and sales (2) sorts always send order "2"; only the price sort sends
    // the direction that priceButtonClick toggles. For example, the first price tap flips order
    // from "2" to "1" and sends key "3" with order "1".
    request.set("order", key == 1 || key == 2 ? std::string("2") : order);
    // Only the keyword list sends its typed text, which it carries in the category's listTitle.
    if (where == 3) request.set("keyword", category ? category->listTitle : std::nullopt);
    request.set("userid", Session::userid());
    // The goods requests do not tell "03" apart: its message shows like any other.
    StandardOptions options;
    options.handlesSessionEnd = false;
    // On success the reply's list becomes records read with this list's picture, price, market
    // price, badge and store keys; fav_id stays null, so it is not read. The page is handed to
    // configuration, which the virtual call routes to this class's override.
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<GoodsRowsViewController>(
                     sharedAs<GoodsRowsViewController>(), &GoodsRowsViewController::pager,
                     [](GoodsRowsViewController& self, const Json& reply) {
                         self.configuration(goodsFromList(Envelope::listData(reply),
                                                          {"goods_image_url", "goods_price", "goods_marketprice",
                                                           "goods_img_laber", "shopId"}));
                     }));
}

void GoodsSecondListViewController::configuration(std::vector<std::shared_ptr<ProductModel>> page) {
    // Returns before the merge, even on a pull-down or a new sort, so a request that finds nothing
    // leaves the previous rows on screen under the hint.
    if (page.empty()) {
        UIViewController_HUD::showHint("没有商品了", 50);
        return;
    }
    // merge decides from the pager's own state whether the page replaces the rows or is appended
    // to them.
    pager.merge(dataArray, std::move(page));
    // The reply can arrive before the table exists, so the reload is skipped then.
    if (tableView) tableView->reloadData();
}

// ---------------------------------------------------------------- sorting

void GoodsSecondListViewController::sortBy(long key) {
    // The first page and the isremo flag are set before loadPage, which reads pager.page when it
    // builds the request.
    pager.page = "1";
    pager.isremo = true;
    priceNumber = key;
    loadPage();
    // Exactly one of the three buttons takes the selected colour; the request has already gone out
    // by then.
    comprehensiveButton->setTitleColor(key == 1 ? kSelected : kGrey);
    salesButton->setTitleColor(key == 2 ? kSelected : kGrey);
    priceButton->setTitleColor(key == 3 ? kSelected : kGrey);
    // Leaving the price sort restores the neutral arrow. On key 3 the arrow that priceButtonClick
    // has just set stays.
    if (key != 3) priceButton->setImage(Image::named("salaryNo"));
}

void GoodsSecondListViewController::comprehensiveButtonClick() { sortBy(1); }

void GoodsSecondListViewController::salesButtonClick() { sortBy(2); }

void GoodsSecondListViewController::priceButtonClick() {
    // Each tap flips order between "1" and "2" and shows the matching arrow. Since order starts at
    // "2", the first tap sets "1" with the "salary" image, and the second sets "2" with "salary1".
    if (order == "1") {
        order = "2";
        priceButton->setImage(Image::named("salary1"));
    } else {
        order = "1";
        priceButton->setImage(Image::named("salary"));
    }
    sortBy(3);
}

// ---------------------------------------------------------------- navigation

void GoodsSecondListViewController::leftBtnDidClick() {
    // Without a navigation controller nothing happens.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GoodsSecondListViewController::searchButtonClick() {
    // Lists opened from a hot tag (2) or from a typed keyword (3) go back to the screen they came
    // from; the others push a new search screen.
    if (where == 2 || where == 3) leftBtnDidClick();
    else push(SearchGoodsViewController::create());
}

void GoodsSecondListViewController::rightBarButtonItemClick() {
    // A list opened from the category screen (1) goes back to it; every other list pushes a new
    // category screen.
    if (where == 1) leftBtnDidClick();
    else push(GoodsFirstListViewController::create());
}

// ---------------------------------------------------------------- table

std::optional<double> GoodsSecondListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 140; }

std::optional<double> GoodsSecondListViewController::heightForHeaderInSection(TableView&, long section) {
    // Every goods has its own section, so only the first section gets a 10-point gap above it;
    // later sections are spaced by their 10-point footers.
    return section == 0 ? 10 : 1e-19;
}

std::optional<double> GoodsSecondListViewController::heightForFooterInSection(TableView&, long) { return 10; }

void GoodsSecondListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // Closes any keyboard before the base opens the product page.
    view()->endEditing(true);
    GoodsRowsViewController::didSelectRowAtIndexPath(table, indexPath);
}

void GoodsSecondListViewController::adjustRow(GoodsListCell& cell, const ProductModel& goods) {
    // Overrides the base's adjustRow without calling it. Goods whose stock parses as nonzero hide
    // similarBtnY; sold-out goods leave it as the cell has it.
    cell.setSelectionStyle(TableViewCellSelectionStyle::Default);
    if (integerValueOf(textOf(goods.goodsStock)) != 0) cell.similarBtnY->setHidden(true);
}

CartAdd::Options GoodsSecondListViewController::cartOptions() const {
    // Adding to the cart from this list passes through the login gate and handles session end
    // itself.
    CartAdd::Options options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    return options;
}
