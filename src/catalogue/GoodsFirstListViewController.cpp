/*
 * Shows a two-level category picker: a narrow left table of first-level categories and, to its
 * right, a collection of child-category tiles with pictures. On load it requests the top level and
 * marks the first entry as selected. The reply then starts a second request for that entry's
 * children. Tapping a left row requests the tapped category's children and moves the selection
 * flag to it. Both reply callbacks hold the screen only weakly, so a reply that arrives after the
 * screen is gone changes nothing. Tapping a tile opens that child's goods list, and the navigation
 * bar leads to search and scanning.
 */
#include "catalogue/GoodsFirstListViewController.h"

#include "app/ScanningViewController.h"
#include "catalogue/GoodsFirstListCollectionViewCell.h"
#include "catalogue/GoodsFirstListTableViewCell.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const char* kTileIdentifier = "GoodsFirstListCell_id";

// The categories of a reply list, one per dictionary; nothing for any other shape.
std::vector<std::shared_ptr<GoodsFirstListVo>> categoriesFrom(const Json* list, bool withPicture) {
    // Rows keep the reply's order, so the first dictionary becomes the entry that is selected by
    // default.
    std::vector<std::shared_ptr<GoodsFirstListVo>> categories;
    // An empty list or a value that is not an array gives an empty vector, which leaves the table
    // or the tiles showing nothing after a reload.
    if (QV_CommonTool::isEmptyArray(list) || !list->is_array()) return categories;
    for (const auto& row : *list) {
        if (!row.is_object()) continue;
        auto category = GoodsFirstListVo::create();
        category->listTitle = textAt(row, "gc_name");
        category->listID = textAt(row, "gc_id");
        // Only the children request asks for pictures, so first-level entries always leave
        // gcPicpath unset.
        if (withPicture) category->gcPicpath = textAt(row, "image");
        categories.push_back(std::move(category));
    }
    return categories;
}

// goods_class is named without "op"; the store and the member follow the category.
ShopRequest goodsClassRequest(const std::optional<std::string>& gcId) {
    auto request = ShopRequest::bareApi("goods_class");
    // A missing id is passed as an unset optional; collectionArrayFromNetwork relies on this when
    // no first-level entry exists.
    request.set("gc_id", gcId);
    auto store = QV_AppCache::addressVo();
    // Without a cached address, store_id gets no value.
    request.set("store_id", store ? store->communityId : std::nullopt);
    request.set("userid", Session::userid());
    return request;
}
}  // namespace

std::shared_ptr<GoodsFirstListViewController> GoodsFirstListViewController::create() {
    return std::shared_ptr<GoodsFirstListViewController>(new GoodsFirstListViewController());
}

// A quarter of the screen width after 40 points of margin. For example, a 375-point screen gives
// (375 - 40) / 4 = 83.75 for both the left column and each tile.
double GoodsFirstListViewController::columnWidth() { return (Screen::main().width() - 40) / 4; }

void GoodsFirstListViewController::viewDidLoad() {
    // The setup calls must run before tableArrayFromNetwork, because its reply reloads both
    // tableView and collectionView.
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
    setUpCollectionView();
    tableArrayFromNetwork();
}

void GoodsFirstListViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // This is called on every appearance, so the tab bar is hidden again after returning from a
    // pushed screen.
    setTabBarHidden(true);
}

void GoodsFirstListViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void GoodsFirstListViewController::setupNav() {
    setupBackItem();
    const double V = view()->frame().width();
    navigationItem().setTitleView(
        ListSearchHeader::titleSearchBox(V, bindTarget(this, &GoodsFirstListViewController::searchButtonClick)));
    navigationItem().setRightBarButtonItem(UIBarButtonItem_Extension::itemChangeLocationWithImage(
        "scanning", "", this, &GoodsFirstListViewController::rightBarButtonItemClick));
}

void GoodsFirstListViewController::setUpTableView() {
    const double H = view()->frame().height();
    // The left table spans the full column width and starts at the top of the view, 64 points
    // shorter than the view.
    tableView = std::make_shared<TableView>(Rect(0, 0, columnWidth(), H - 64), TableViewStyle::Plain);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The constructor is protected, so instances come only from create(), which owns them in a
    // shared_ptr before the controller registers itself as data source and delegate.
    auto self = sharedAs<GoodsFirstListViewController>();
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView);
}

void GoodsFirstListViewController::setUpCollectionView() {
    const double W = Screen::main().width();
    const double H = view()->frame().height();
    const double C = columnWidth();
    // The fixed heading sits 15 points into the right-hand area and fills the 40 points above the
    // collection.
    auto heading = std::make_shared<Label>(Rect(C + 15, 0, 100, 40));
    heading->setText("类目");
    heading->setTextColor(Color::gray());
    heading->setFont(Font::systemFont(14));
    heading->setTextAlignment(TextAlignment::Left);
    view()->addSubview(heading);

    flowLayout = std::make_shared<CollectionViewFlowLayout>();
    // Each tile's size also comes from sizeForItemAtIndexPath, which returns columnWidth by 100.
    flowLayout->itemSize = Size{100, 100};
    // The collection starts below the 40-point heading, so its height is 40 less than the table's:
    // H - 64 - 40 = H - 104.
    collectionView = std::make_shared<CollectionView>(Rect(C, 40, W - C, H - 104), flowLayout);
    collectionView->setBackgroundColor(Color::clear());
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setShowsHorizontalScrollIndicator(false);
    // The registered identifier must match the one cellForItemAtIndexPath dequeues, or no tile
    // cell is obtained.
    collectionView->registerClass<GoodsFirstListCollectionViewCell>(kTileIdentifier);
    auto self = sharedAs<GoodsFirstListViewController>();
    collectionView->setDataSource(std::static_pointer_cast<CollectionViewDataSource>(self));
    collectionView->setDelegate(std::static_pointer_cast<CollectionViewDelegate>(self));
    view()->addSubview(collectionView);
}

// ---------------------------------------------------------------- requests

void GoodsFirstListViewController::tableArrayFromNetwork() {
    // A weak reference lets the screen be released while the request is still pending.
    std::weak_ptr<GoodsFirstListViewController> weak = sharedAs<GoodsFirstListViewController>();
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The top-level list is requested with gc_id "0".
    sendStandard(goodsClassRequest(std::string("0")), replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      if (!self) return;
                      // Each reply replaces the whole first level; nothing is appended.
                      self->tableArray = categoriesFrom(Envelope::listData(reply), false);
                      std::shared_ptr<GoodsFirstListVo> first;
                      if (!self->tableArray.empty()) {
                          first = self->tableArray.front();
                          // Marking the first entry makes cellForRowAtIndexPath highlight it. On
                          // an empty reply, first stays null and the children request goes without
                          // gc_id.
                          first->isClick = "1";
                      }
                      // The overlay stays up until the children have answered.
                      self->showLoading(kLoadingCaption);
                      self->collectionArrayFromNetwork(first);
                      // The table reloads after the children request has been sent, so the
                      // highlight appears without waiting for the tiles.
                      self->tableView->reloadData();
                  },
                  {},
                  {}});
}

void GoodsFirstListViewController::collectionArrayFromNetwork(const std::shared_ptr<GoodsFirstListVo>& category) {
    std::weak_ptr<GoodsFirstListViewController> weak = sharedAs<GoodsFirstListViewController>();
    StandardOptions options;
    // This request shows no loading overlay of its own, so a row tap only swaps the tiles.
    options.loading = std::nullopt;
    options.handlesSessionEnd = false;
    sendStandard(goodsClassRequest(category ? category->listID : std::nullopt), replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      if (!self) return;
                      // The previous tiles are discarded; the children are parsed with their
                      // picture paths.
                      self->collectionArray = categoriesFrom(Envelope::listData(reply), true);
                      self->collectionView->reloadData();
                  },
                  {},
                  {}});
}

void GoodsFirstListViewController::searchButtonClick() { push(SearchGoodsViewController::create()); }

void GoodsFirstListViewController::rightBarButtonItemClick() { push(ScanningViewController::create()); }

// ---------------------------------------------------------------- first level

long GoodsFirstListViewController::numberOfRowsInSection(TableView&, long) {
    return static_cast<long>(tableArray.size());
}

std::shared_ptr<TableViewCell> GoodsFirstListViewController::cellForRowAtIndexPath(TableView& table,
                                                                                   const IndexPath& indexPath) {
    // Table cells are not registered, so a failed dequeue falls through to creating a new cell
    // under the same identifier.
    auto cell = std::dynamic_pointer_cast<GoodsFirstListTableViewCell>(
        table.dequeueReusableCell("GoodsFirstListTableViewCell"));
    if (!cell) cell = std::make_shared<GoodsFirstListTableViewCell>(TableViewCellStyle::Default, "GoodsFirstListTableViewCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // An index outside tableArray returns the cell without setting its title.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= tableArray.size()) return cell;
    const auto& category = tableArray[static_cast<std::size_t>(indexPath.row)];
    cell->titleLabel->setText(shownText(category->listTitle));
    // Every branch below sets the colour bar, title colour and both backgrounds, so a reused cell
    // keeps nothing of its previous row. A selected row gets the bar, the theme title colour and a
    // clear background; any other row gets a black title on white.
    const bool selected = category->isClick == "1";
    cell->colorView->setHidden(!selected);
    cell->titleLabel->setTextColor(selected ? kTheme : Color::black());
    cell->setBackgroundColor(selected ? Color::clear() : Color::white());
    cell->contentView()->setBackgroundColor(selected ? Color::clear() : Color::white());
    return cell;
}

std::optional<double> GoodsFirstListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 50; }

// The header and footer heights are close to zero, so the rows start at the very top of the table.
std::optional<double> GoodsFirstListViewController::heightForHeaderInSection(TableView&, long) { return 1e-13; }

std::optional<double> GoodsFirstListViewController::heightForFooterInSection(TableView&, long) { return 1e-13; }

void GoodsFirstListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= tableArray.size()) return;
    auto tapped = tableArray[static_cast<std::size_t>(indexPath.row)];
    // Only the tapped category's children are fetched; nothing here skips a tap on the row that is
    // already selected.
    collectionArrayFromNetwork(tapped);
    // Selection follows listID, so any entries sharing the tapped id are all marked "1" and all
    // others "0".
    for (auto& category : tableArray) category->isClick = category->listID == tapped->listID ? "1" : "0";
    table.reloadData();
}

// ---------------------------------------------------------------- second level

long GoodsFirstListViewController::numberOfItemsInSection(CollectionView&, long) {
    return static_cast<long>(collectionArray.size());
}

std::shared_ptr<CollectionViewCell> GoodsFirstListViewController::cellForItemAtIndexPath(CollectionView& collection,
                                                                                         const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<GoodsFirstListCollectionViewCell>(
        collection.dequeueReusableCell(kTileIdentifier, indexPath));
    // An index outside collectionArray leaves the tile unfilled.
    if (!cell || indexPath.item() < 0 || static_cast<std::size_t>(indexPath.item()) >= collectionArray.size())
        return cell;
    const auto& category = collectionArray[static_cast<std::size_t>(indexPath.item())];
    cell->label()->setText(shownText(category->listTitle));
    // The HeadPortrait image stands in while the picture loads or when no path is given.
    setImageWithURL(cell->imageView(), textOf(category->gcPicpath), Image::named("HeadPortrait"));
    return cell;
}

std::optional<Size> GoodsFirstListViewController::sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&,
                                                                          const IndexPath&) {
    // Tiles share the left column's width, so four columns' worth of width per tile keeps the two
    // areas in proportion.
    return Size{columnWidth(), 100};
}

std::optional<EdgeInsets> GoodsFirstListViewController::insetForSectionAtIndex(CollectionView&,
                                                                               CollectionViewFlowLayout&, long) {
    return EdgeInsets{0, 10, 10, 10};
}

void GoodsFirstListViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    if (indexPath.item() < 0 || static_cast<std::size_t>(indexPath.item()) >= collectionArray.size()) return;
    // The selected child entry is handed over whole to the goods list screen.
    push(GoodsSecondListViewController::create(collectionArray[static_cast<std::size_t>(indexPath.item())], 1));
}
