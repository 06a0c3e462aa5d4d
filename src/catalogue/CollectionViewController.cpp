/*
 * Shows the member's favourites on top of GoodsRowsViewController. viewDidLoad sets the title and
 * a pink "编辑" item, then search, table, refresh and the first page load; loadPage reuses the same
 * favorites_list request for later pages. The edit item flips isEditor and reloads, and adjustRow
 * then swaps each row's cart and similar buttons for a delete button. A delete tap sends
 * favorites_del with the row's favourite key, and on success the matching row is dropped from
 * dataArray.
 */
#include "catalogue/CollectionViewController.h"

#include <algorithm>

#include "foundation/QV_AppCache.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"

using namespace platform;

namespace {
// What a favourite is deleted by: its record id, or the goods id when the
// list gave none.
std::optional<std::string> favouriteKey(const ProductModel& goods) {
    // Example: a row whose fav_id is empty is deleted by its productID instead.
    return QV_CommonTool::isEmpty(goods.fav_id) ? goods.productID : goods.fav_id;
}
}  // namespace

std::shared_ptr<CollectionViewController> CollectionViewController::create() {
    return std::shared_ptr<CollectionViewController>(new CollectionViewController());
}

void CollectionViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("收藏");
    // Kept in editItem_ so rightBarButtonItem can retitle the same item.
    editItem_ = std::make_shared<BarButtonItem>("编辑", BarButtonItemStyle::Plain, this,
                                                &CollectionViewController::rightBarButtonItem);
    editItem_->setTintColor(Color::rgb(251, 124, 175));
    navigationItem().setRightBarButtonItem(editItem_);
    setUpSearch();
    setUptableView();
    setupRefresh();
    tableArrayFromNetwork();
}

void CollectionViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void CollectionViewController::tableArrayFromNetwork() {
    // Beyond the three fields the history list names, this also names a badge and fav_id, with the
    // fifth slot left null.
    loadMemberPage("member_favorites", "favorites_list",
                   {"goods_image", "goods_price", "goods_marketprice", "bagIcon", nullptr, "fav_id"});
}

void CollectionViewController::rightBarButtonItem() {
    isEditor = !isEditor;
    editItem_->setTitle(isEditor ? "取消" : "编辑");
    navigationItem().setRightBarButtonItem(editItem_);
    if (tableView) tableView->reloadData();
}

void CollectionViewController::deleteBtnDidClick(const IndexPath& indexPath) {
    // goodsAt gives null for a stale index path, and then nothing is sent.
    if (auto goods = goodsAt(indexPath)) deleteBtnClick(*goods);
}

void CollectionViewController::deleteBtnClick(const ProductModel& goods) {
    // The key is captured by value, so the reply finds its row by key even if rows moved while the
    // request was out.
    const auto key = favouriteKey(goods);
    auto request = ShopRequest::bareApi("member_favorites", "favorites_del");
    request.set("fav_id", key);
    request.set("userid", Session::userid());
    auto store = QV_AppCache::addressVo();
    // The store id is the cached address's communityId, or null when no address is cached.
    request.set("store_id", store ? store->communityId : std::nullopt);
    std::weak_ptr<CollectionViewController> weak = sharedAs<CollectionViewController>();
    StandardOptions options;
    options.handlesSessionEnd = true;
    sendStandard(request, replyScreen(), options,
                 {[weak, key](const Json&) {
                      auto self = weak.lock();
                      if (!self) return;
                      auto& rows = self->dataArray;
                      auto found = std::find_if(rows.begin(), rows.end(),
                                                [&key](const auto& row) { return favouriteKey(*row) == key; });
                      if (found != rows.end()) rows.erase(found);
                      if (self->tableView) self->tableView->reloadData();
                  },
                  {},
                  {}});
}

// Edit mode shows only the delete button; otherwise the rows are those of
// promotion goods.
void CollectionViewController::adjustRow(GoodsListCell& cell, const ProductModel& goods) {
    // The base layout is applied first, so edit mode only hides and shows buttons on top of it.
    GoodsRowsViewController::adjustRow(cell, goods);
    if (!isEditor) return;
    cell.shoppingcartButton->setHidden(true);
    cell.similarBtnY->setHidden(true);
    cell.deleteBtn->setHidden(false);
}

CartAdd::Options CollectionViewController::cartOptions() const {
    CartAdd::Options options;
    // Cart adds from this list skip the login gate and session-end handling.
    options.loginGate = false;
    options.handlesSessionEnd = false;
    return options;
}

std::optional<double> CollectionViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 140; }

std::optional<double> CollectionViewController::heightForHeaderInSection(TableView&, long) { return 1e-18; }
