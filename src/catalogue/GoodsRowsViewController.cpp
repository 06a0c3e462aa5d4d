/*
 * Gives the screens that list goods rows their shared behaviour: parsing goods from a reply,
 * paging, building the table and routing taps. A page reply is parsed with the caller's GoodsKeys
 * and stamped with the store id. The pager then merges it into dataArray before the table reloads.
 * goodsPerSection() chooses one goods per section or one per row. goodsAt maps index paths back
 * the same way, so the table counts and the lookups always agree. Row taps open the product, the
 * similar button opens a goods list, and the cart button sends the goods to the cart.
 */
#include "catalogue/GoodsRowsViewController.h"

#include "app/ScanningViewController.h"
#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "product/ProductViewController.h"

using namespace platform;

std::vector<std::shared_ptr<ProductModel>> GoodsRowsViewController::goodsFromList(const Json* list,
                                                                                   const GoodsKeys& keys) {
    std::vector<std::shared_ptr<ProductModel>> goods;
    // An empty list or a value that is not an array yields no goods; rows that are not objects are
    // skipped.
    if (QV_CommonTool::isEmptyArray(list) || !list->is_array()) return goods;
    for (const auto& row : *list) {
        if (!row.is_object()) continue;
        auto model = ProductModel::create();
        model->productID = textAt(row, "goods_id");
        model->productName = textAt(row, "goods_name");
        // The picture and price fields come from keys that differ per caller; prices pass through
        // priceText.
        model->productImage = textAt(row, keys.productImage);
        model->productPrice = priceText(valueAt(row, keys.productPrice));
        model->productOldprice = priceText(valueAt(row, keys.productOldprice));
        // Optional keys that are absent leave the matching field unset rather than read.
        if (keys.shopId) model->shopId = textAt(row, keys.shopId);
        model->nums = textAt(row, "goods_salenum");
        if (keys.bagIcon) model->bagIcon = textAt(row, keys.bagIcon);
        model->goodsStock = textAt(row, "goods_storage");
        if (keys.fav_id) model->fav_id = textAt(row, keys.fav_id);
        goods.push_back(std::move(model));
    }
    return goods;
}

std::shared_ptr<ProductModel> GoodsRowsViewController::goodsAt(const IndexPath& indexPath) const {
    // The index comes from the section when each goods has its own section, and from the row
    // otherwise.
    const long index = goodsPerSection() ? indexPath.section : indexPath.row;
    // Out-of-range paths return nullptr, which every caller checks before using the goods.
    if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size()) return nullptr;
    return dataArray[static_cast<std::size_t>(index)];
}

void GoodsRowsViewController::loadMemberPage(const std::string& act, const std::string& op, const GoodsKeys& keys) {
    auto request = ShopRequest::bareApi(act, op);
    // The page number comes from the pager, which loadNewStatus and loadMoreStatus move before
    // each request.
    request.set("curpage", pager.page);
    request.set("userid", Session::userid());
    auto store = QV_AppCache::addressVo();
    const std::optional<std::string> storeId = store ? store->communityId : std::nullopt;
    request.set("store_id", storeId);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<GoodsRowsViewController>(
                     sharedAs<GoodsRowsViewController>(), &GoodsRowsViewController::pager,
                     [keys, storeId](GoodsRowsViewController& self, const Json& reply) {
                         auto page = goodsFromList(Envelope::listData(reply), keys);
                         // This overwrites any shopId read through keys.shopId with the store id
                         // the request was sent for.
                         for (auto& goods : page) goods->shopId = storeId;
                         self.configuration(std::move(page));
                     }));
}

void GoodsRowsViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void GoodsRowsViewController::setUpSearch() {
    view()->addSubview(ListSearchHeader::build(
        view()->frame().width(),
        {bindTarget(this, &GoodsRowsViewController::classificationButtonClick),
         bindTarget(this, &GoodsRowsViewController::searchButtonClick),
         bindTarget(this, &GoodsRowsViewController::serviceButtonClick)}));
}

void GoodsRowsViewController::classificationButtonClick() { push(GoodsFirstListViewController::create()); }

void GoodsRowsViewController::searchButtonClick() { push(SearchGoodsViewController::create()); }

void GoodsRowsViewController::serviceButtonClick() { push(ScanningViewController::create()); }

void GoodsRowsViewController::setUptableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 40, frame.width(), frame.height() - 103), TableViewStyle::Plain);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<GoodsRowsViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void GoodsRowsViewController::setupRefresh() {
    tableView->setHeader(RefreshControl::header(this, &GoodsRowsViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &GoodsRowsViewController::loadMoreStatus));
}

void GoodsRowsViewController::loadNewStatus() {
    pager.loadNew();
    // The pull indicator stops as soon as the request is issued, not when the reply arrives.
    if (auto header = tableView->header()) header->endRefreshing();
    loadPage();
}

void GoodsRowsViewController::loadMoreStatus() {
    pager.loadMore();
    if (auto footer = tableView->footer()) footer->endRefreshing();
    loadPage();
}

std::shared_ptr<Label> GoodsRowsViewController::thereLabel() {
    auto label = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 150));
    label->setText(emptyText());
    label->setTextColor(Color::black());
    label->setBackgroundColor(Color::rgb(241, 241, 241));
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(14));
    return label;
}

void GoodsRowsViewController::configuration(std::vector<std::shared_ptr<ProductModel>> page) {
    // The pager decides whether the page replaces or extends dataArray.
    pager.merge(dataArray, std::move(page));
    // Without a table, the merged data is kept but nothing is shown.
    if (!tableView) return;
    // A list with no goods shows the empty label as the table header. Any goods remove it.
    tableView->setTableHeaderView(dataArray.empty() ? thereLabel() : nullptr);
    tableView->reloadData();
}

void GoodsRowsViewController::shoppingcartButtonClick(const ProductModel& goods) {
    CartAdd::send(goods, sharedAs<ShopReplyScreen>(), cartOptions());
}

long GoodsRowsViewController::numberOfSectionsInTableView(TableView&) {
    return goodsPerSection() ? static_cast<long>(dataArray.size()) : 1;
}

long GoodsRowsViewController::numberOfRowsInSection(TableView&, long) {
    return goodsPerSection() ? 1 : static_cast<long>(dataArray.size());
}

std::shared_ptr<TableViewCell> GoodsRowsViewController::cellForRowAtIndexPath(TableView& table,
                                                                              const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<GoodsListCell>(table.dequeueReusableCell(reuseIdentifier()));
    // A failed dequeue creates a fresh row under the same identifier.
    if (!cell) cell = std::make_shared<GoodsListCell>(TableViewCellStyle::Default, reuseIdentifier());
    auto goods = goodsAt(indexPath);
    // A path with no goods returns the row unfilled.
    if (!goods) return cell;
    // The fill comes first, so changes made by adjustRow win over it.
    cell->fill(*goods, sharedAs<GoodsListCellDelegate>(), indexPath);
    adjustRow(*cell, *goods);
    return cell;
}

// The default adjustment only turns off the selection highlight.
void GoodsRowsViewController::adjustRow(GoodsListCell& cell, const ProductModel&) {
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
}

void GoodsRowsViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Tapping a row opens that goods item's product screen.
    if (auto goods = goodsAt(indexPath)) push(ProductViewController::create(goods, 1));
}

void GoodsRowsViewController::similarBtnDidClick(const IndexPath& indexPath) {
    if (auto goods = goodsAt(indexPath)) push(GoodsSecondListViewController::create(goods, 4));
}

void GoodsRowsViewController::shoppingcartButtonDidClick(const IndexPath& indexPath) {
    // The cart button looks its goods up again by index path, so the click always acts on the
    // goods now at that position.
    if (auto goods = goodsAt(indexPath)) shoppingcartButtonClick(*goods);
}
