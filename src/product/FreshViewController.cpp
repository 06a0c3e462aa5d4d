/*
 * Builds and runs the fresh-food hall screen. Loading sends the 0200 request; its reply clears
 * `buttonsArray` and every subview, fills the categories, then builds the outer scroll view, the
 * goods grid, the search header, the icon strip and the refresh controls, in that order. Building
 * the strip selects the first category, which resets `pager` and sends 0201 for its goods. Each
 * page reply is merged into `dataArray` by `SpecialSales::merge` and the grid reloads. `pager`,
 * `model`, `buttonTag` and `labelTag` carry the current category and selection between taps,
 * refreshes and replies.
 */
#include "product/FreshViewController.h"

#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "product/CartAdd.h"
#include "product/ProductViewController.h"
#include "product/SpecialSales.h"

using namespace platform;

namespace {
// Set as the grid's tag and handed to every tile in `cellForItemAtIndexPath`; the tile delegates
// here receive it back but ignore it.
constexpr long kGridTag = 1;
// Background of an unchosen strip button, also restored on the previously chosen one.
const Color kStripBackground = Color::rgb(250, 250, 250);
const Color kChosen = Color::rgb(110, 185, 42);
}  // namespace

// Only `where == 2` marks the screen as presented modally, matching how `leftBtnDidClick` leaves
// it.
std::shared_ptr<FreshViewController> FreshViewController::create(std::string name, long where) {
    auto screen = std::shared_ptr<FreshViewController>(new FreshViewController());
    screen->name = std::move(name);
    screen->where = where;
    screen->presentedModally = where == 2;
    return screen;
}

void FreshViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("生鲜馆");
    buttonsArrayFromNetwork();
}

void FreshViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

// Any `where` other than 1 or 2 leaves the back button without effect.
void FreshViewController::leftBtnDidClick() {
    if (where == 2) {
        dismissViewControllerAnimated(true);
    } else if (where == 1) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

// Outside a navigation controller the push is silently skipped.
void FreshViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---------------------------------------------------------------- requests

void FreshViewController::buttonsArrayFromNetwork() {
    auto request = ShopRequest::action("0200", true, false);
    request.set("location", "3");
    request.set("classify", "1");
    // "03" is an ordinary refusal here: its message shows in the alert.
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The reply holds only a weak reference, so a reply arriving after the screen is gone returns
    // without touching anything.
    std::weak_ptr<FreshViewController> weak = self();
    sendStandard(request, replyScreen(), options, {[weak](const Json& reply) {
                     auto screen = weak.lock();
                     if (!screen) return;
                     // Everything is torn down first because each setUp call creates new views; a
                     // pull-down refresh would otherwise stack a second scroll view and strip over
                     // the old ones.
                     screen->buttonsArray.clear();
                     while (!screen->view()->subviews().empty())
                         screen->view()->subviews().back()->removeFromSuperview();
                     const Json* data = Envelope::listData(reply);
                     // An empty or non-array list leaves `buttonsArray` empty, but the screen is
                     // still rebuilt, with a strip that has no buttons.
                     if (!QV_CommonTool::isEmptyArray(data) && data->is_array()) {
                         for (const auto& entry : *data) {
                             auto category = GoodsFirstListVo::create();
                             category->listTitle = textAt(entry, "gcName");
                             category->listID = textAt(entry, "gcId");
                             category->gcPicpath = textAt(entry, "gcPicpath");
                             category->backType = textAt(entry, "backType");
                             screen->buttonsArray.push_back(category);
                         }
                     }
                     // The order matters: the grid, search header and strip are added into
                     // `scrollView`, `setupRefresh` needs both scroll views, and
                     // `setUpButtonsView` ends by selecting the first category, which sends the
                     // goods request once the grid exists to reload.
                     screen->setUpScrollView();
                     screen->setUpCollectionView();
                     screen->setUpSearch();
                     screen->setUpButtonsView();
                     screen->setupRefresh();
                 },
                 {},
                 {}});
}

// Asks for page `pager.page` of the category's goods; `Pager::handlers` receives the member
// pointer to `pager`, so it works on this screen's paging state and passes successful replies to
// `configurationDataArray`.
void FreshViewController::readDataFromNetwork(const std::shared_ptr<GoodsFirstListVo>& category) {
    auto request = ShopRequest::action("0201", true, false);
    request.set("categoryType", category->backType);
    request.set("categoryId", category->listID);
    request.set("pageNo", pager.page);
    request.set("user", Session::userid());
    request.set("location", "2");
    request.set("orderType", "1");
    StandardOptions options;
    options.handlesSessionEnd = false;
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<FreshViewController>(
                     self(), &FreshViewController::pager, [](FreshViewController& screen, const Json& reply) {
                         screen.configurationDataArray(SpecialSales::goodsOfPage(reply));
                     }));
}

// The grid reloads only once it has been built; before that the rows are merged but not shown.
void FreshViewController::configurationDataArray(std::vector<std::shared_ptr<ProductModel>> rows) {
    SpecialSales::merge(*this, pager, dataArray, std::move(rows));
    if (collectionView) collectionView->reloadData();
}

// ---------------------------------------------------------------- views

void FreshViewController::setUpScrollView() {
    // The content is one point taller than the frame, so the outer view can always be pulled
    // vertically and its refresh header can trigger even when everything fits.
    const double W = view()->frame().width(), H = view()->frame().height();
    scrollView = std::make_shared<ScrollView>(Rect(0, 0, W, H));
    scrollView->setBackgroundColor(Color::rgb(241, 241, 241));
    scrollView->setContentSize({W, H + 1});
    scrollView->setScrollEnabled(true);
    scrollView->setDirectionalLockEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setScrollsToTop(true);
    scrollView->setDelegate(std::weak_ptr<ScrollViewDelegate>(self()));
    view()->addSubview(scrollView);
}

void FreshViewController::setUpCollectionView() {
    const double W = view()->frame().width(), H = view()->frame().height();
    flowLayout = std::make_shared<CollectionViewFlowLayout>();
    flowLayout->itemSize = Size{100, 100};
    // The grid starts at y 110, below the search header (0 to 40) and the icon strip (40 to 110).
    // The 100×100 item size is replaced per item by `sizeForItemAtIndexPath`.
    collectionView = std::make_shared<CollectionView>(Rect(0, 110, W, H - 110), flowLayout);
    collectionView->setBackgroundColor(Color::clear());
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setTag(kGridTag);
    collectionView->registerClass<HomePageCell>("FreshCell_id");
    collectionView->setDelegate(std::weak_ptr<CollectionViewDelegate>(self()));
    collectionView->setDataSource(std::weak_ptr<CollectionViewDataSource>(self()));
    scrollView->addSubview(collectionView);
}

void FreshViewController::setUpSearch() {
    searchView = ListSearchHeader::build(view()->frame().width(),
                                         {bindTarget(this, &FreshViewController::classificationButtonClick),
                                          bindTarget(this, &FreshViewController::searchButtonClick),
                                          {}});
    scrollView->addSubview(searchView);
}

// With fewer than five categories the buttons share the width; otherwise each is a fifth of it and
// the strip scrolls. For example, W 375 with 3 categories gives buttons 125 wide; with 8 they are
// 75 wide and the content is 600 wide.
void FreshViewController::setUpButtonsView() {
    const double W = view()->frame().width();
    const std::size_t n = buttonsArray.size();
    buttonScrollView = std::make_shared<ScrollView>(Rect(0, 40, W, 70));
    buttonScrollView->setBackgroundColor(Color::clear());
    buttonScrollView->setContentSize(n < 5 ? Size{W, 70} : Size{static_cast<double>(n) * W / 5, 70});
    buttonScrollView->setScrollEnabled(true);
    buttonScrollView->setBounces(false);
    buttonScrollView->setDirectionalLockEnabled(true);
    buttonScrollView->setShowsHorizontalScrollIndicator(false);
    buttonScrollView->setShowsVerticalScrollIndicator(false);
    scrollView->addSubview(buttonScrollView);
    const double w = n < 5 && n > 0 ? W / static_cast<double>(n) : W / 5;
    for (std::size_t i = 0; i < n; ++i) {
        const long index = static_cast<long>(i);
        auto button = Button::create(ButtonType::System, Rect(static_cast<double>(i) * w, 0, w, 70));
        button->setBackgroundColor(kStripBackground);
        // Buttons are tagged 1000+i and their labels 2000+i; `titleButtonsClick` relies on this
        // fixed 1000 gap to find the label from the button's tag.
        button->setTag(1000 + index);
        button->addTarget(this, &FreshViewController::titleButtonsClick, ControlEvent::TouchUpInside);
        auto icon = std::make_shared<ImageView>(Rect(w * 0.5 - 20, 0, 40, 40));
        setImageWithURL(icon, textOf(buttonsArray[i]->gcPicpath), Image::named("HeadPortrait"));
        button->addSubview(icon);
        auto label = std::make_shared<Label>(Rect(0, 40, w, 30));
        label->setTextColor(Color::gray());
        label->setFont(Font::systemFont(14));
        label->setTextAlignment(TextAlignment::Center);
        label->setTag(2000 + index);
        label->setText(shownText(buttonsArray[i]->listTitle));
        button->addSubview(label);
        buttonScrollView->addSubview(button);
    }
    // Selects the first category. With no categories, nothing carries tag 1000 and index 0 fails
    // the range check, so no goods request is sent.
    titleButtonStatusChange(1000, 2000);
}

// The pull-down header sits on the outer view and the pull-up footer on the grid, so refreshing
// reloads categories while paging loads more goods.
void FreshViewController::setupRefresh() {
    scrollView->setHeader(RefreshControl::header(this, &FreshViewController::loadNewStatus));
    collectionView->setFooter(RefreshControl::footer(this, &FreshViewController::loadMoreStatus));
}

// ---------------------------------------------------------------- taps

void FreshViewController::titleButtonsClick(Button& button) { titleButtonStatusChange(button.tag(), button.tag() + 1000); }

// The pager goes back to page "1" with `isremo` set before anything else, even when the strip is
// missing, so the next reply starts a fresh list.
void FreshViewController::titleButtonStatusChange(long newButtonTag, long newLabelTag) {
    pager.isremo = true;
    pager.page = "1";
    if (!buttonScrollView) return;
    // Tags start at 0, so on the first selection there is no previous button to restore.
    if (buttonTag != 0 && labelTag != 0) {
        if (auto old = buttonScrollView->viewWithTag(buttonTag)) old->setBackgroundColor(kStripBackground);
        if (auto old = std::dynamic_pointer_cast<Label>(buttonScrollView->viewWithTag(labelTag)))
            old->setTextColor(Color::gray());
    }
    if (auto chosen = buttonScrollView->viewWithTag(newButtonTag)) chosen->setBackgroundColor(kChosen);
    if (auto chosen = std::dynamic_pointer_cast<Label>(buttonScrollView->viewWithTag(newLabelTag)))
        chosen->setTextColor(Color::white());
    const long i = newButtonTag - 1000;
    const long n = static_cast<long>(buttonsArray.size());
    // The tag becomes an index into `buttonsArray`; out-of-range tags still update the colours and
    // stored tags but request nothing.
    if (i >= 0 && i < n) {
        model = buttonsArray[static_cast<std::size_t>(i)];
        readDataFromNetwork(model);
    }
    buttonTag = newButtonTag;
    labelTag = newLabelTag;
    // The chosen icon stays in view: the first three keep the strip at its
    // start, the last leaves it where it is.
    const double W = view()->frame().width();
    // With W 375 and 8 categories (step 75): indexes 0–2 give offset 0, index 3 gives 75, index 6
    // (n−2) gives 225, which is the strip's end (600−375), and index 7 keeps the current offset.
    if (i <= 2)
        buttonScrollView->setContentOffset({0, 0});
    else if (i == n - 2)
        buttonScrollView->setContentOffset({static_cast<double>(i - 3) * W / 5, 0});
    else if (i != n - 1)
        buttonScrollView->setContentOffset({static_cast<double>(i - 2) * W / 5, 0});
}

// The header is ended at once rather than when the reply arrives. The category request then
// rebuilds the screen and returns to the first category.
void FreshViewController::loadNewStatus() {
    pager.loadNew();
    if (scrollView && scrollView->header()) scrollView->header()->endRefreshing();
    buttonsArrayFromNetwork();
}

// The footer is ended before any request, so it never waits on the reply.
void FreshViewController::loadMoreStatus() {
    if (collectionView && collectionView->footer()) collectionView->footer()->endRefreshing();
    // Without a category there is nothing to page.
    if (!model) return;
    pager.loadMore();
    readDataFromNetwork(model);
}

void FreshViewController::classificationButtonClick() { push(GoodsFirstListViewController::create()); }

void FreshViewController::searchButtonClick() { push(SearchGoodsViewController::create()); }

// Out-of-range rows yield null, and every caller returns early on null.
std::shared_ptr<ProductModel> FreshViewController::goodsAt(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= dataArray.size()) return nullptr;
    return dataArray[static_cast<std::size_t>(indexPath.row)];
}

void FreshViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    auto goods = goodsAt(indexPath);
    // `openedBundle` returns true when it has handled the tap itself, as it does for bundle goods;
    // only other goods reach the product page.
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    push(ProductViewController::create(goods, 1));
}

// The tag argument is unused; only the row selects the goods.
void FreshViewController::joinShopCarButtonDidClick(const IndexPath& indexPath, long) {
    auto goods = goodsAt(indexPath);
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    productCellAddCartButtonClick(goods);
}

void FreshViewController::similarbuttonDidClick(const IndexPath& indexPath, long) {
    auto goods = goodsAt(indexPath);
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    push(GoodsSecondListViewController::create(goods, 4));
}

// The hall adds for a guest too (the server answers), and "03" shows its message.
void FreshViewController::productCellAddCartButtonClick(const std::shared_ptr<ProductModel>& goods) {
    // With the login gate off, the add is sent even without a signed-in user.
    CartAdd::ActionOptions options;
    options.loginGate = false;
    options.handlesSessionEnd = false;
    CartAdd::sendAction(*goods, self(), options);
}

// ---------------------------------------------------------------- grid

long FreshViewController::numberOfItemsInSection(CollectionView&, long) { return static_cast<long>(dataArray.size()); }

std::shared_ptr<CollectionViewCell> FreshViewController::cellForItemAtIndexPath(CollectionView& view,
                                                                               const IndexPath& indexPath) {
    // Configuration is skipped when the reused cell is not a `HomePageCell` or the row has no
    // goods; the cell is returned as it is.
    auto cell = std::dynamic_pointer_cast<HomePageCell>(view.dequeueReusableCell("FreshCell_id", indexPath));
    if (auto goods = goodsAt(indexPath); cell && goods)
        cell->configureWithProductModel(*goods, self(), indexPath, view.tag());
    return cell;
}

std::optional<Size> FreshViewController::sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&,
                                                                const IndexPath&) {
    // Two tiles per row with a 10-point gap: a 375-wide screen gives tiles 182.5 wide and 282.5
    // tall.
    const double side = (Screen::main().width() - 10) * 0.5;
    return Size{side, side + 100};
}

std::optional<EdgeInsets> FreshViewController::insetForSectionAtIndex(CollectionView&, CollectionViewFlowLayout&,
                                                                      long) {
    return EdgeInsets{10, 0, 5, 0};
}

void FreshViewController::scrollViewDidScroll(ScrollView&) {
    // Both views are handed to `followInnerList` whichever view scrolled; this does nothing until
    // both exist.
    if (scrollView && collectionView) SpecialSales::followInnerList(*scrollView, *collectionView);
}
