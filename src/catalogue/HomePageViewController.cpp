/*
 * Runs the home screen: one outer scroll view holding a search header, a banner carousel, a booth
 * strip, an embedded web page, a tab row and a two-column goods grid. A load is a chain of
 * requests (slides, then tabs, then booth goods, then the first tab's goods) started by
 * imageURLsFromNetwork. That function bumps loadGeneration_, so replies and page loads from an
 * earlier chain are dropped. The booth reply builds the upper part and starts the web page, and
 * only the page's finish builds the lower part under its measured height. The booth and the grid
 * share one data source, told apart by tag, and scrolling hands off between the outer view and the
 * grid at higetY.
 */
#include "catalogue/HomePageViewController.h"

#include <algorithm>
#include <cmath>

#include "app/HomeWebViewController.h"
#include "app/ScanningViewController.h"
#include "catalogue/CollectionViewController.h"
#include "catalogue/FootprintViewController.h"
#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/HomePageSelectionCell.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/PromotionListViewController.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/AppSettings.h"
#include "foundation/QV_AppCache.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "foundation/Value.h"
#include "member/MessageCenterViewController.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Params.h"
#include "platform/net/UrlDecoding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebURL.h"
#include "product/CartAdd.h"
#include "product/ProductViewController.h"

using namespace platform;

namespace {

const Color kGrey241 = Color::rgb(241, 241, 241);
const Color kTheme = Color::rgb(251, 124, 175);
// Tags that tell the grid from the booth in the shared collection-view callbacks.
constexpr long kGridTag = 1;
constexpr long kBoothTag = 2;

// The community of the cached address record, or no value when nothing is cached.
std::optional<std::string> storeId() {
    auto record = QV_AppCache::addressVo();
    return record ? record->communityId : std::nullopt;
}

// The home requests carry the store and the member, in that order.
ShopRequest homeRequest(const std::string& act, const std::string& op) {
    // The act and op come first, then store_id and userid, which is the field order the home
    // requests send.
    auto request = ShopRequest::bareApi(act, op);
    request.set("store_id", storeId());
    request.set("userid", Session::userid());
    return request;
}

// The rows of a reply list that are dictionaries; nothing for any other shape.
std::vector<const Json*> rowsOf(const Json* list) {
    // A null list or one of another type yields no rows, and rows that are not objects are
    // skipped, so the reply readers may index every row by key.
    std::vector<const Json*> rows;
    if (!list || !list->is_array()) return rows;
    for (const auto& row : *list)
        if (row.is_object()) rows.push_back(&row);
    return rows;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so replacement text is never matched again. For
    // example, "&amp;amp;" becomes "&amp;" in one call.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// There is always one more field than separators: "1,,x" gives "1", "" and "x", and text without a
// separator gives itself alone.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The standard reactions of the load chain: the overlay over the navigation
// controller stays up through every "00" and goes with a refusal or failure.
class ChainReplies : public ReplyScreen {
public:
    // `screen` gives the screen while the chain's load is still the current one.
    explicit ChainReplies(std::function<std::shared_ptr<HomePageViewController>()> screen)
        : screen_(std::move(screen)) {}
    // Loading and hiding do nothing, so the overlay that imageURLsFromNetwork shows lasts through
    // every link of the chain. Only a hint, a server message or a login prompt takes it down, and
    // only while the load is current.
    void showLoading(const std::string&) override {}
    void hideHud() override {}
    void showHint(const std::string& text) override {
        if (auto s = screen_()) {
            s->ShopReplyScreen::hideHud();
            s->ShopReplyScreen::showHint(text);
        }
    }
    void showServerMessage(const std::string& repMsg) override {
        if (auto s = screen_()) {
            s->ShopReplyScreen::hideHud();
            s->showServerMessage(repMsg);
        }
    }
    void showLoginPrompt() override {
        if (auto s = screen_()) {
            s->ShopReplyScreen::hideHud();
            s->showLoginPrompt();
        }
    }

private:
    std::function<std::shared_ptr<HomePageViewController>()> screen_;
};

double boothTileWidth() { return HomePageSelectionCell::tileWidth(); }
double boothHeight() { return 2 * (boothTileWidth() + 20); }

}  // namespace

// The constructor is not public, so the screen is wrapped in a shared_ptr directly; self() relies
// on that ownership.
std::shared_ptr<HomePageViewController> HomePageViewController::create() {
    return std::shared_ptr<HomePageViewController>(new HomePageViewController());
}

// Valid only while a shared_ptr owns the screen; the weak delegates and the chain reactions are
// all taken from it.
std::shared_ptr<HomePageViewController> HomePageViewController::self() {
    return std::static_pointer_cast<HomePageViewController>(shared_from_this());
}

void HomePageViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // The navigation items and the scroll view exist before the chain starts, since the replies
    // build into the scroll view.
    setUpNavigation();
    setUpScrollView();
    imageURLsFromNetwork();
}

void HomePageViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
    // The store name and the message image are refreshed from the cache and the session on every
    // appearance, so changes made on other screens show here.
    if (auto store = QV_AppCache::addressVo()) navigationItem().setTitle(shownText(store->store_name));
    if (rightBarButton) rightBarButton->setBackgroundImage(Image::named(Session::myNewMessages() ? "more1" : "more"));
    // Builds the menu and the top button here when no navigation controller was there at
    // viewDidLoad.
    if (!popUpView) setUpNavigation();
    // The top button lives on the navigation controller's view, which other screens share, so it
    // shows only while this screen appears.
    if (topUpButton) topUpButton->setHidden(false);
}

void HomePageViewController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    if (topUpButton) topUpButton->setHidden(true);
    ShopReplyScreen::hideHud();
}

// ---------------------------------------------------------------- loading

void HomePageViewController::sendChained(const ShopRequest& request,
                                         std::function<void(HomePageViewController&, const Json&)> success,
                                         std::function<void(HomePageViewController&)> stopped) {
    std::weak_ptr<HomePageViewController> weak = self();
    StandardOptions options;
    // No per-request overlay; the chain's one overlay is shown by imageURLsFromNetwork.
    options.loading = std::nullopt;
    options.handlesSessionEnd = false;
    // The reactions hold the screen weakly themselves.
    options.keepScreenAlive = true;
    // The generation is captured now. current() returns the screen only while it is alive and no
    // newer load has begun. Success, refusal, failure and every shown message pass through it, so
    // a superseded chain changes nothing.
    const unsigned generation = loadGeneration_;
    auto current = [weak, generation]() -> std::shared_ptr<HomePageViewController> {
        auto s = weak.lock();
        return s && s->loadGeneration_ == generation ? s : nullptr;
    };
    // A refusal and a failure both end in `stopped`, which runs only for the current load.
    auto stop = [current, stopped] {
        auto s = current();
        if (s && stopped) stopped(*s);
    };
    sendStandard(request, std::make_shared<ChainReplies>(current), options,
                 {[current, success](const Json& reply) {
                      if (auto s = current()) success(*s, reply);
                  },
                  [stop](const Json&) { stop(); }, stop});
}

void HomePageViewController::imageURLsFromNetwork() {
    // Resets the selection and paging state first. imageVTag 0 means no tab is selected, so
    // loadMoreStatus sends nothing until the tab row has been built again.
    higetY = 0;
    pullUp = false;
    imageVTag = 0;
    labelTag = 0;
    page = "1";
    // From here on, replies of any earlier chain are ignored.
    ++loadGeneration_;
    auto nav = navigationController();
    // The overlay goes on the navigation controller's view, when there is one, so it covers the
    // navigation bar as well.
    showHudInView1(nav ? nav->view() : view(), kLoadingCaption);
    sendChained(
        homeRequest("shop", "showslide"),
        [](HomePageViewController& s, const Json& reply) {
            // The slides are replaced even when the reply lists none, which leaves an empty
            // carousel.
            s.imageURLs.clear();
            for (const Json* row : rowsOf(Envelope::listData(reply))) {
                auto entry = ImageVo::create();
                entry->cover = textAt(*row, "img_url");
                entry->url = textAt(*row, "url");
                entry->type = textAt(*row, "type");
                entry->goods_id = textAt(*row, "goods_id");
                entry->activityId = textAt(*row, "activity_id");
                s.imageURLs.push_back(entry);
            }
            // The next link of the chain. The cart and message counts go out only for a signed-in
            // member, beside the chain and outside its generation check.
            s.buttonsArrayFromNetwork();
            if (!Session::isSignedOut()) {
                s.getShopCartNumberAndPrice();
                s.getMessageNumber();
            }
        },
        [](HomePageViewController& s) { s.installRefreshHeader(); });
}

void HomePageViewController::buttonsArrayFromNetwork() {
    sendChained(
        homeRequest("shop", "web_list"),
        [](HomePageViewController& s, const Json& reply) {
            const Json* list = Envelope::listData(reply);
            // An empty list keeps the tabs of the last load.
            if (list && list->is_array() && !list->empty()) {
                s.buttonsArray.clear();
                for (const Json* row : rowsOf(list)) {
                    auto tab = GoodsFirstListVo::create();
                    tab->listTitle = textAt(*row, "title");
                    tab->listID = textAt(*row, "web_id");
                    tab->gcPicpath = textAt(*row, "imgurl");
                    s.buttonsArray.push_back(tab);
                }
            }
            // Runs whether or not the tabs changed.
            s.hcArrayFromNetwork();
        },
        [](HomePageViewController& s) { s.installRefreshHeader(); });
}

void HomePageViewController::hcArrayFromNetwork() {
    sendChained(
        homeRequest("shop", "booth_goods_list"),
        [](HomePageViewController& s, const Json& reply) {
            s.hcArray.clear();
            for (const Json* row : rowsOf(Envelope::listData(reply))) {
                auto goods = ProductModel::create();
                goods->productName = textAt(*row, "gc_name");
                goods->productID = textAt(*row, "gc_id");
                goods->productImage = textAt(*row, "gc_img");
                s.hcArray.push_back(goods);
            }
            // The first tab's goods are asked for only when there are tabs. With none,
            // setUpButtonsView empties the grid.
            if (!s.buttonsArray.empty()) s.dataArrayFromNetwork(0);
            // Built after each booth reply; clearScrollContent removes the previous content first.
            s.buildUpperPart();
        },
        [](HomePageViewController& s) { s.installRefreshHeader(); });
}

void HomePageViewController::dataArrayFromNetwork(long index) {
    // An index outside the tabs sends nothing.
    if (index < 0 || index >= static_cast<long>(buttonsArray.size())) return;
    auto request = ShopRequest::bareApi("shop", "web_detail");
    request.set("web_id", buttonsArray[static_cast<std::size_t>(index)]->listID);
    request.set("store_id", storeId());
    request.set("curpage", page);
    request.set("userid", Session::userid());
    sendChained(
        request, [](HomePageViewController& s, const Json& reply) { s.gridReply(reply); },
        [](HomePageViewController& s) {
            // The next load-more asks for the same page again.
            if (s.page != "1") s.page = format("%d", intValueOf(s.page) - 1);
        });
}

void HomePageViewController::gridReply(const Json& reply) {
    const Json* data = Envelope::listData(reply);
    // A reply whose data is not a non-empty object leaves dataArray and the grid as they are.
    if (!data || !data->is_object() || data->empty()) return;
    std::vector<GridItem> goods;
    for (const Json* row : rowsOf(valueAt(data, "recommend_list"))) {
        auto item = ProductModel::create();
        item->productID = textAt(*row, "goods_id");
        item->productName = textAt(*row, "goods_name");
        item->productImage = textAt(*row, "goods_pic");
        item->productPrice = priceText(valueAt(*row, "goods_price"));
        item->productOldprice = priceText(valueAt(*row, "market_price"));
        item->shopId = textAt(*row, "store_id");
        item->nums = textAt(*row, "buy_count");
        item->bagIcon = textAt(*row, "activity_img");
        item->goodsStock = textAt(*row, "goods_stork");
        goods.emplace_back(item);
    }
    CategoryList categories;
    for (const Json* row : rowsOf(valueAt(data, "category_list"))) {
        auto category = categoryListVo::create();
        category->gcId = textAt(*row, "gc_id");
        category->gcName = textAt(*row, "gc_name");
        categories.push_back(category);
    }
    // The category tile goes before the page's last goods.
    if (!goods.empty() && !categories.empty())
        goods.insert(goods.end() - 1, GridItem(std::move(categories)));
    ConfigurationDataArray(std::move(goods));
}

void HomePageViewController::ConfigurationDataArray(std::vector<GridItem> items) {
    // A tab change or pull-down (pullUp false) replaces the items; a load-more appends them.
    if (!pullUp) dataArray.clear();
    for (auto& item : items) dataArray.push_back(std::move(item));
    if (collectionView) {
        // One empty label is made at most and reused, laid over the grid while it has no items and
        // removed once it has some.
        if (dataArray.empty()) {
            if (!thereLabel) {
                thereLabel = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 150));
                thereLabel->setText("没有更多商品了");
                thereLabel->setTextColor(Color::black());
                thereLabel->setBackgroundColor(kGrey241);
                thereLabel->setTextAlignment(TextAlignment::Center);
                thereLabel->setFont(Font::systemFont(14));
            }
            collectionView->addSubview(thereLabel);
        } else if (thereLabel) {
            thereLabel->removeFromSuperview();
        }
        collectionView->reloadData();
    }
}

void HomePageViewController::loadNewStatus() {
    pullUp = false;
    page = "1";
    getHiddenPopUpView();
    // The header stops spinning at once; the reload shows its progress through its own overlay.
    if (scrollView && scrollView->header()) scrollView->header()->endRefreshing();
    imageURLsFromNetwork();
}

void HomePageViewController::loadMoreStatus() {
    getHiddenPopUpView();
    if (collectionView && collectionView->footer()) collectionView->footer()->endRefreshing();
    // imageVTag holds 1000 plus the selected tab's index, so 1002 means tab 2. With no tab
    // selected, or an index outside the tabs, nothing is sent.
    const std::int64_t index = imageVTag - 1000;
    if (imageVTag == 0 || index < 0 || index >= static_cast<std::int64_t>(buttonsArray.size())) return;
    pullUp = true;
    // The page is advanced before the request; the stopped path in dataArrayFromNetwork steps it
    // back.
    page = format("%d", intValueOf(page) + 1);
    dataArrayFromNetwork(static_cast<long>(index));
}

void HomePageViewController::getShopCartNumberAndPrice() {
    // Also scrolls the grid and the outer view back to their tops before the counts are asked for.
    topUpButtonClick();
    homeRequest("member_cart", "cart_stat")
        .send(
            [](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                const Json* data = Envelope::listData(reply);
                // Only a successful reply writes the totals, taken from goods_count and
                // price_number, and then refreshes the cart figures.
                Session::writeCartTotalsFromReply(valueAt(data, "goods_count"), valueAt(data, "price_number"));
                QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
            },
            nullptr);
}

void HomePageViewController::getMessageNumber() {
    std::weak_ptr<HomePageViewController> weak = self();
    homeRequest("member_index", "my_message_count")
        .send(
            [weak](const Json& reply) {
                if (!Envelope::isSuccess(reply)) return;
                // A count of 1 or more sets the session flag. Only that case changes the image
                // here; viewWillAppear redraws from the flag either way.
                const bool unread = integerValue(valueAt(Envelope::listData(reply), "message_count")) >= 1;
                Session::setMyNewMessages(unread);
                auto s = weak.lock();
                if (unread && s && s->rightBarButton) s->rightBarButton->setBackgroundImage(Image::named("more1"));
            },
            nullptr);
}

void HomePageViewController::productCellAddCartButtonClick(const std::shared_ptr<ProductModel>& goods) {
    if (!goods) return;
    CartAdd::Options options;
    options.handlesSessionEnd = true;
    options.totalsOnlyFromDictionary = true;
    CartAdd::send(*goods, self(), options);
}

// ---------------------------------------------------------------- building

void HomePageViewController::setUpNavigation() {
    if (auto store = QV_AppCache::addressVo()) navigationItem().setTitle(shownText(store->store_name));
    // The right button is made once; later calls only reset the title.
    if (!rightBarButton) {
        rightBarButton = Button::create(ButtonType::Custom);
        rightBarButton->setBackgroundImage(Image::named("more"));
        const Size size = Image::named("more").size();
        rightBarButton->setFrame(Rect(0, 0, size.width, size.height));
        rightBarButton->addTarget(this, &HomePageViewController::rightBarButtonItemClick, ControlEvent::TouchUpInside);
        navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(rightBarButton));
    }
    auto nav = navigationController();
    // The menu and the top button need the navigation controller's view and are built at most
    // once.
    if (!nav || popUpView) return;
    const double W = view()->frame().width();
    const double sW = Screen::main().width(), sH = Screen::main().height();

    // A square menu at the right two fifths, 60 points down, with three rows of h/3. For W 375 it
    // starts at x 225, is 143 points on a side, and each row is about 47.7 high.
    popUpView = std::make_shared<View>(Rect(3 * W / 5, 60, 2 * W / 5 - 7, 2 * W / 5 - 7));
    popUpView->setBackgroundColor(kGrey241);
    popUpView->layer().shadowColor = Color::gray();
    popUpView->layer().shadowOffset = Size{-2, -2};
    popUpView->layer().shadowRadius = 0.5;
    popUpView->layer().shadowOpacity = 0.5;
    popUpView->layer().borderWidth = 1;
    popUpView->layer().borderColor = Color::gray();
    popUpView->setHidden(true);
    const double w = popUpView->frame().width(), h = popUpView->frame().height(), rh = h / 3;
    struct Row {
        const char* icon;
        const char* text;
        void (HomePageViewController::*action)();
    };
    const Row rows[] = {{"message", "消 息", &HomePageViewController::messageButtonClick},
                        {"bookmark", "收 藏", &HomePageViewController::collectionButtonClick},
                        {"footprint", "足 迹", &HomePageViewController::footprintButtonClick}};
    for (int k = 0; k < 3; ++k) {
        auto row = Button::create(ButtonType::System, Rect(0, k * rh, w, rh));
        row->setBackgroundColor(kGrey241);
        row->addTarget(this, rows[k].action, ControlEvent::TouchUpInside);
        auto icon = std::make_shared<ImageView>(Rect(10, 10, rh - 20, rh - 20));
        icon->setImage(Image::named(rows[k].icon));
        row->addSubview(icon);
        auto label = std::make_shared<Label>(Rect(icon->frame().maxX() + 15, 0, rh, rh));
        label->setText(rows[k].text);
        label->setBackgroundColor(Color::clear());
        label->setFont(Font::named("Helvetica-Bold", 15));
        label->setTextColor(Color::gray());
        row->addSubview(label);
        // A separator runs under the first two rows only.
        if (k < 2) {
            auto line = std::make_shared<View>(Rect(0, rh - 1, w, 1));
            line->setBackgroundColor(Color::rgb(128, 128, 128, 0.3));
            row->addSubview(line);
        }
        // The red dot sits on the message row alone; rightBarButtonItemClick shows it by the
        // session flag.
        if (k == 0) {
            messageNewView = std::make_shared<View>(Rect(label->frame().maxX() + 20, 20, rh - 40, rh - 40));
            messageNewView->setBackgroundColor(Color::red());
            messageNewView->layer().cornerRadius = (rh - 40) / 2;
            messageNewView->setHidden(true);
            row->addSubview(messageNewView);
        }
        popUpView->addSubview(row);
    }
    nav->view()->addSubview(popUpView);

    // Placed 40 points from the screen's right edge and 150 points above its bottom.
    topUpButton = Button::create(ButtonType::System, Rect(sW - 40, sH - 150, 40, 40));
    topUpButton->setBackgroundImage(Image::named("topButton"));
    topUpButton->setHidden(true);
    topUpButton->addTarget(this, &HomePageViewController::topUpButtonClick, ControlEvent::TouchUpInside);
    nav->view()->addSubview(topUpButton);
}

void HomePageViewController::setUpScrollView() {
    const Rect frame = view()->frame();
    if (!scrollView) {
        scrollView = std::make_shared<ScrollView>();
        scrollView->setBackgroundColor(Color::clear());
        scrollView->setScrollEnabled(true);
        scrollView->setDirectionalLockEnabled(true);
        scrollView->setShowsHorizontalScrollIndicator(false);
        scrollView->setShowsVerticalScrollIndicator(false);
        scrollView->setScrollsToTop(true);
        scrollView->setDelegate(std::weak_ptr<ScrollViewDelegate>(self()));
        view()->addSubview(scrollView);
    }
    // Reframed on every call, 49 points shorter than the view.
    scrollView->setFrame(Rect(0, 0, frame.width(), frame.height() - 49));
}

void HomePageViewController::installRefreshHeader() {
    // Installs a header only when there is none, so repeated calls keep a single one.
    if (scrollView && !scrollView->header())
        scrollView->setHeader(RefreshControl::header(this, &HomePageViewController::loadNewStatus));
}

void HomePageViewController::clearScrollContent() {
    if (!scrollView) return;
    // The last load's content shows until this one's takes its place, and the
    // pieces that carry pictures are replaced in the turn their successors
    // are built or kept and reloaded, as a list's reload keeps its rows: a
    // picture shown again keeps its fetch instead of being asked for anew.
    // The booth and the grid stay to be reloaded; the tab row stays until the
    // lower part is built again.
    scrollView->setHeader(nullptr);
    // Iterates over a copy because removeFromSuperview changes the subview list.
    for (auto& subview : std::vector(scrollView->subviews())) {
        if (subview != boothView && subview != collectionView && subview != buttonScrollView)
            subview->removeFromSuperview();
    }
    // Dropping these pointers lets the builders and scrollViewDidScroll treat the pieces as absent
    // until they are made again.
    searchView.reset();
    imagePlayerView.reset();
    webView.reset();
    // Lets the next page finish build the lower part again.
    lowerPartBuilt_ = false;
    // A pull-down can reload until the next page has built the content again.
    installRefreshHeader();
}

void HomePageViewController::buildUpperPart() {
    // The web page is built last. Its finish then builds the lower part under it, below the banner
    // and the booth laid out here.
    clearScrollContent();
    setUpScrollView();
    createScrollView();
    setUpSelectionRecommendedLabel();
    setUpWebView();
}

void HomePageViewController::createScrollView() {
    std::vector<std::string> covers;
    // One cover per slide in reply order; a slide without an image URL gives empty text.
    for (const auto& entry : imageURLs) covers.push_back(textOf(entry->cover));
    if (imagePlayerView) imagePlayerView->removeFromSuperview();
    imagePlayerView = CycleScrollView::create(Rect(0, 40, view()->frame().width(), 130), std::move(covers),
                                              CycleScrollView::DisplayMode::Fill, Image::named("placeholder"));
    imagePlayerView->setPageControlAlignment(CycleScrollView::PageControlAlignment::Center);
    imagePlayerView->setCurrentPageDotColor(kTheme);
    imagePlayerView->setDelegate(std::weak_ptr<CycleScrollViewDelegate>(self()));
    scrollView->addSubview(imagePlayerView);
}

void HomePageViewController::setUpSelectionRecommendedLabel() {
    const double W = view()->frame().width(), sW = Screen::main().width();
    // The booth holds two rows of tiles sb + 20 high; for sb 124.3 that is B ≈ 288.7.
    const double sb = boothTileWidth(), B = boothHeight();
    // A new heading every build; clearScrollContent removed the previous one.
    auto heading = std::make_shared<Label>(Rect(0, 170, W, 50));
    heading->setText("————————  精选推荐  ————————");
    heading->setTextColor(Color::gray());
    heading->setTextAlignment(TextAlignment::Center);
    heading->setFont(Font::systemFont(13));
    scrollView->addSubview(heading);

    // A booth that clearScrollContent kept is reframed and reloaded from the new hcArray instead
    // of being rebuilt.
    if (boothView) {
        boothView->setFrame(Rect(0, 220, sW, B + 2));
        boothView->reloadData();
        return;
    }
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = ScrollDirection::Horizontal;
    layout->minimumInteritemSpacing = 1;
    layout->minimumLineSpacing = 1;
    // Horizontal scrolling with 1-point gaps; the frame is B + 2 high, so two rows fit.
    layout->itemSize = Size{sb, sb + 20};
    layout->sectionInset = EdgeInsets{};
    auto booth = boothView = std::make_shared<CollectionView>(Rect(0, 220, sW, B + 2), layout);
    booth->setTag(kBoothTag);
    booth->setBackgroundColor(Color::clear());
    booth->setShowsHorizontalScrollIndicator(false);
    booth->setShowsVerticalScrollIndicator(false);
    booth->setPagingEnabled(false);
    booth->setBounces(false);
    booth->registerClass<HomePageSelectionCell>("homePageSelectionCell");
    booth->setDelegate(std::weak_ptr<CollectionViewDelegate>(self()));
    booth->setDataSource(std::weak_ptr<CollectionViewDataSource>(self()));
    scrollView->addSubview(booth);
}

void HomePageViewController::setUpWebView() {
    const double sW = Screen::main().width();
    if (webView) webView->removeFromSuperview();
    lowerPartBuilt_ = false;
    // Ties this page to the current load; isCurrentPage checks both the page and the generation.
    pageGeneration_ = loadGeneration_;
    // Only 0.1 points high until its finish measures the page. Its y of B + 230 leaves 10 points
    // under the booth, which starts at 220.
    webView = std::make_shared<WebView>(Rect(0, boothHeight() + 230, sW, 0.1));
    webView->setDelegate(std::weak_ptr<WebViewDelegate>(self()));
    webView->setBackgroundColor(Color::orange());
    webView->scrollView()->setScrollEnabled(false);
    webView->scrollView()->setShowsHorizontalScrollIndicator(false);
    webView->scrollView()->setShowsVerticalScrollIndicator(false);
    webView->scrollView()->setDirectionalLockEnabled(true);
    webView->scrollView()->setBounces(false);
    scrollView->addSubview(webView);
    // The member's values travel as query values, whatever they hold.
    const std::string address = ServerBaseURL() + "api/index.php?act=shop&op=showh5&store_id=" +
                                Params::percentEncode(textOf(storeId())) +
                                "&userid=" + Params::percentEncode(textOf(Session::userid()));
    // Local and remote caches are ignored, and the request times out after 15 seconds.
    webView->loadRequest(
        URLRequest::requestWithURL(address, URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData, 15));
}

void HomePageViewController::buildLowerPart(WebView& page) {
    // The chain's overlay comes down once the page has finished.
    ShopReplyScreen::hideHud();
    page.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitUserSelect='none';");
    page.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitTouchCallout='none';");
    // A negative or unparsable page height counts as 0.
    const double S = std::max(0, intValueOf(page.stringByEvaluatingJavaScriptFromString("document.body.scrollHeight")));
    const double W = view()->frame().width(), Hv = view()->frame().height(), B = boothHeight();
    // Everything below is placed from the page height S. With B 288.7 and S 500, the heading is at
    // 1018.7, the tabs at 1068.7 and the grid at 1128.7, and higetY is 1028. At offset higetY the
    // tabs' pinned y + 40 equals their own y, so pinning starts without a jump.
    page.setFrame(Rect(0, B + 230, W, S));
    higetY = static_cast<std::int64_t>(S + B + 240);
    setUpLabel(S + B + 230);
    setUpCollectionView(S + B + 340);
    setUpButtonsView(S + B + 280);
    // The search header is added last so it lies above everything scrolled under it.
    setUpSearch();
    scrollView->setContentSize(Size{W, Hv + B + 191 + S});
}

void HomePageViewController::setUpLabel(double y) {
    auto heading = std::make_shared<Label>(Rect(0, y, view()->frame().width(), 50));
    heading->setText("————————  热销推荐  ————————");
    heading->setTextColor(Color::gray());
    heading->setTextAlignment(TextAlignment::Center);
    heading->setFont(Font::systemFont(13));
    scrollView->addSubview(heading);
}

void HomePageViewController::setUpCollectionView(double y) {
    const double sW = Screen::main().width(), Hv = view()->frame().height();
    const double tw = HomePageCell::tileWidth();
    // A fresh header replaces the one that clearScrollContent installed.
    scrollView->setHeader(RefreshControl::header(this, &HomePageViewController::loadNewStatus));
    if (collectionView) {
        // A grid kept from the last load is reframed and reloaded with the current dataArray.
        collectionView->setFrame(Rect(0, y, sW, Hv - 149));
        collectionView->reloadData();
        return;
    }
    flowLayout = std::make_shared<CollectionViewFlowLayout>();
    // Tiles are tw wide and tw + 100 high, matching the HomePageCell layout.
    flowLayout->itemSize = Size{tw, tw + 100};
    flowLayout->sectionInset = EdgeInsets{15, 0, 5, 0};
    collectionView = std::make_shared<CollectionView>(Rect(0, y, sW, Hv - 149), flowLayout);
    collectionView->setTag(kGridTag);
    collectionView->setBackgroundColor(Color::clear());
    collectionView->setDelaysContentTouches(true);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setPagingEnabled(false);
    collectionView->registerClass<HomePageCell>("homePageCell");
    collectionView->registerClass<HomePageLabelCell>("homePageLabelCell");
    collectionView->setDelegate(std::weak_ptr<CollectionViewDelegate>(self()));
    collectionView->setDataSource(std::weak_ptr<CollectionViewDataSource>(self()));
    scrollView->addSubview(collectionView);
    // The load-more footer is added once, when the grid is first made.
    collectionView->setFooter(RefreshControl::footer(this, &HomePageViewController::loadMoreStatus));
}

void HomePageViewController::setUpButtonsView(double y) {
    const double W = view()->frame().width();
    const std::size_t n = buttonsArray.size();
    // The last load's row goes in the turn this one's is built: an icon shown again keeps its fetch.
    if (buttonScrollView) buttonScrollView->removeFromSuperview();
    buttonScrollView = std::make_shared<ScrollView>(Rect(0, y, W, 70));
    buttonScrollView->setBackgroundColor(Color::clear());
    // Five or more tabs scroll, at W/5 each; for example, 7 tabs at W 375 need 525 points. Fewer
    // than five share the width, so 3 tabs are 125 each.
    buttonScrollView->setContentSize(n >= 5 ? Size{static_cast<double>(n) * W / 5, 70} : Size{W, 70});
    buttonScrollView->setScrollEnabled(true);
    buttonScrollView->setBounces(false);
    buttonScrollView->setDirectionalLockEnabled(true);
    buttonScrollView->setShowsHorizontalScrollIndicator(false);
    buttonScrollView->setShowsVerticalScrollIndicator(false);
    scrollView->addSubview(buttonScrollView);
    if (n == 0) {
        // No tabs: nothing to select or ask for, an empty grid.
        pullUp = false;
        // Clears the grid and shows the empty label.
        ConfigurationDataArray({});
        return;
    }
    const double ts = n < 5 ? W / static_cast<double>(n) : W / 5;
    for (std::size_t i = 0; i < n; ++i) {
        const long index = static_cast<long>(i);
        auto background = std::make_shared<ImageView>(Rect(static_cast<double>(i) * ts, 0, ts, 70));
        background->setImage(Image::named("unSelectedButton"));
        // The background is tagged 1000 + i, the button 2000 + i and the label 3000 + i.
        // titleButtonsClick derives the other two tags from the button's, and viewWithTag finds
        // them anywhere under the view.
        background->setTag(1000 + index);
        background->setUserInteractionEnabled(true);
        auto button = Button::create(ButtonType::System, Rect(0, 0, ts, 60));
        button->setTag(2000 + index);
        button->setBackgroundColor(Color::clear());
        button->addTarget(this, &HomePageViewController::titleButtonsClick, ControlEvent::TouchUpInside);
        auto icon = std::make_shared<ImageView>(Rect(ts / 3, 10, ts / 3, 25));
        setImageWithURL(icon, textOf(buttonsArray[i]->gcPicpath), Image::named("HeadPortrait"));
        button->addSubview(icon);
        auto label = std::make_shared<Label>(Rect(0, 40, ts, 20));
        label->setTextColor(Color::gray());
        label->setFont(Font::systemFont(13));
        label->setTextAlignment(TextAlignment::Center);
        label->setTag(3000 + index);
        label->setText(shownText(buttonsArray[i]->listTitle));
        button->addSubview(label);
        background->addSubview(button);
        buttonScrollView->addSubview(background);
    }
    // Selects the first tab, which also asks for its first page.
    titleButtonStatusChange(2000, 3000, 1000);
}

void HomePageViewController::setUpSearch() {
    searchView = ListSearchHeader::build(view()->frame().width(),
                                         {bindTarget(this, &HomePageViewController::classificationButtonClick),
                                          bindTarget(this, &HomePageViewController::searchButtonClick),
                                          bindTarget(this, &HomePageViewController::serviceButtonClick)});
    scrollView->addSubview(searchView);
}

// ---------------------------------------------------------------- the embedded page

bool HomePageViewController::shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                                        WebViewNavigationType type) {
    getHiddenPopUpView();
    // Loads not started by a tap, the initial request among them, go ahead. A tapped link is
    // handled here and cancelled.
    if (type != WebViewNavigationType::LinkClicked) return true;
    followLink(request.url);
    return false;
}

void HomePageViewController::followLink(const std::string& url) {
    const std::size_t marker = url.rfind("HLBB");
    // Only the text after the last "HLBB" is read, or the whole URL when the marker is absent. For
    // example, "…HLBB1,1,123" gives kind 1, sub-kind 1 and id 123, which opens product 123.
    // "2,title,url" opens the web page with the decoded title.
    const auto fields = split(marker == std::string::npos ? url : url.substr(marker + 4), ',');
    // Every kind reads three fields; fewer, or an empty id, opens nothing.
    if (fields.size() < 3 || fields[2].empty()) return;
    switch (intValueOf(fields[0])) {
        case 1:
            if (intValueOf(fields[1]) == 1) {
                auto goods = ProductModel::create();
                goods->shopId = storeId();
                goods->productID = fields[2];
                push(ProductViewController::create(goods, 1));
            } else if (intValueOf(fields[1]) == 2) {
                push(PromotionListViewController::create(fields[2], 1));
            }
            break;
        case 2: {
            // Only a web-scheme address opens a page.
            if (!isWebScheme(fields[2])) return;
            auto page = HomeWebViewController::create(fields[2]);
            page->navigationItem().setTitle(removingPercentEncoding(fields[1]).value_or(""));
            push(page);
            break;
        }
        default:
            break;
    }
}

bool HomePageViewController::isCurrentPage(const WebView& page) const {
    // Checks the same page object and no load started since it was built.
    return &page == webView.get() && pageGeneration_ == loadGeneration_;
}

void HomePageViewController::webViewDidFinishLoad(WebView& page) {
    // A page that a reload has replaced or is replacing, or a second report of this one.
    if (!isCurrentPage(page) || lowerPartBuilt_ || !scrollView) return;
    lowerPartBuilt_ = true;
    buildLowerPart(page);
}

void HomePageViewController::didFailLoadWithError(WebView& page, const WebError&) {
    // A failure of a superseded page is ignored. The current page's failure drops the overlay and
    // leaves a header so the member can pull to retry.
    if (!isCurrentPage(page)) return;
    ShopReplyScreen::hideHud();
    ShopReplyScreen::showHint("加载失败,请重试");
    installRefreshHeader();
}

// ---------------------------------------------------------------- taps

void HomePageViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void HomePageViewController::getHiddenPopUpView() {
    // Called before nearly every tap and scroll, so any other action closes the menu.
    if (popUpView && !popUpView->isHidden()) popUpView->setHidden(true);
}

void HomePageViewController::rightBarButtonItemClick() {
    if (!popUpView) return;
    if (popUpView->isHidden()) {
        popUpView->setHidden(false);
        // The dot follows the session flag each time the menu opens.
        if (messageNewView) messageNewView->setHidden(!Session::myNewMessages());
    } else {
        popUpView->setHidden(true);
    }
}

void HomePageViewController::messageButtonClick() {
    getHiddenPopUpView();
    // A guest gets the login prompt instead of the screen.
    if (Session::isSignedOut()) return QV_CallMethod::againLogin();
    push(MessageCenterViewController::create());
}

void HomePageViewController::collectionButtonClick() {
    getHiddenPopUpView();
    if (Session::isSignedOut()) return QV_CallMethod::againLogin();
    push(CollectionViewController::create());
}

void HomePageViewController::footprintButtonClick() {
    getHiddenPopUpView();
    if (Session::isSignedOut()) return QV_CallMethod::againLogin();
    push(FootprintViewController::create());
}

void HomePageViewController::topUpButtonClick() {
    // Also called from getShopCartNumberAndPrice on each signed-in load.
    if (collectionView) collectionView->setContentOffset(Point{0, 0});
    if (scrollView) scrollView->setContentOffset(Point{0, 0});
}

void HomePageViewController::classificationButtonClick() {
    getHiddenPopUpView();
    push(GoodsFirstListViewController::create());
}

void HomePageViewController::searchButtonClick() {
    getHiddenPopUpView();
    push(SearchGoodsViewController::create());
}

void HomePageViewController::serviceButtonClick() {
    getHiddenPopUpView();
    push(ScanningViewController::create());
}

void HomePageViewController::titleButtonsClick(Button& button) {
    getHiddenPopUpView();
    // Button tag 2000 + i gives label 3000 + i and background 1000 + i.
    titleButtonStatusChange(button.tag(), button.tag() + 1000, button.tag() - 1000);
}

void HomePageViewController::titleButtonStatusChange(long, long newLabelTag, long imageViewTag) {
    // The previous tab is restored only when there is one.
    if (imageVTag != 0 && labelTag != 0) {
        if (auto old = std::dynamic_pointer_cast<ImageView>(view()->viewWithTag(static_cast<long>(imageVTag))))
            old->setImage(Image::named("unSelectedButton"));
        if (auto old = std::dynamic_pointer_cast<Label>(view()->viewWithTag(static_cast<long>(labelTag))))
            old->setTextColor(Color::gray());
    }
    if (auto image = std::dynamic_pointer_cast<ImageView>(view()->viewWithTag(imageViewTag)))
        image->setImage(Image::named("selectedButton"));
    if (auto label = std::dynamic_pointer_cast<Label>(view()->viewWithTag(newLabelTag)))
        label->setTextColor(Color::white());
    imageVTag = imageViewTag;
    labelTag = newLabelTag;
    // Re-tapping the selected tab also starts again from page 1 and replaces the grid.
    pullUp = false;
    page = "1";
    const long k = imageViewTag - 1000;
    dataArrayFromNetwork(k);
    if (!buttonScrollView) return;
    // The selected tab sits in the middle of the five slots where it can.
    const long n = static_cast<long>(buttonsArray.size());
    const double slot = view()->frame().width() / 5;
    Point offset = buttonScrollView->contentOffset();
    // For example, with n 8 and slot 75: k 0 to 2 give 0, k 3 gives 75 and k 5 gives 225. k 6 (n −
    // 2) gives 225, the largest offset, and k 7 (n − 1) leaves the offset as it is.
    if (k <= 2) offset.x = 0;
    else if (k == n - 2) offset.x = static_cast<double>(k - 3) * slot;
    else if (k == n - 1) return;
    else if (k <= n - 3) offset.x = static_cast<double>(k - 2) * slot;
    buttonScrollView->setContentOffset(offset);
}

void HomePageViewController::didSelectItemAtIndex(CycleScrollView&, long index) {
    getHiddenPopUpView();
    // An index outside the slides is ignored.
    if (index < 0 || index >= static_cast<long>(imageURLs.size())) return;
    const auto& entry = *imageURLs[static_cast<std::size_t>(index)];
    // Type 1 opens its URL after five HTML entities are unescaped, and only for a web scheme. Type
    // 2 opens the product, type 3 the promotion, and any other type nothing.
    switch (intValueOf(textOf(entry.type))) {
        case 1: {
            std::string url = textOf(entry.url);
            for (const auto& [entity, plain] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                {"&apos;", "'"}, {"&quot;", "\""}})
                url = replaceAll(url, entity, plain);
            if (isWebScheme(url)) push(HomeWebViewController::create(url));
            break;
        }
        case 2: {
            auto goods = ProductModel::create();
            goods->productID = textOf(entry.goods_id);
            push(ProductViewController::create(goods, 1));
            break;
        }
        case 3:
            push(PromotionListViewController::create(textOf(entry.activityId), 1));
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- grids

long HomePageViewController::numberOfItemsInSection(CollectionView& view, long) {
    // The section is ignored; each grid has a single section.
    return static_cast<long>(view.tag() == kBoothTag ? hcArray.size() : dataArray.size());
}

std::shared_ptr<CollectionViewCell> HomePageViewController::cellForItemAtIndexPath(CollectionView& view,
                                                                                  const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (view.tag() == kBoothTag) {
        auto cell = std::dynamic_pointer_cast<HomePageSelectionCell>(
            view.dequeueReusableCell("homePageSelectionCell", indexPath));
        if (cell && row < hcArray.size()) {
            setImageWithURL(cell->imageView, textOf(hcArray[row]->productImage), Image::named("HeadPortrait"));
            cell->nameLabel->setText(shownText(hcArray[row]->productName));
        }
        return cell;
    }
    if (row < dataArray.size()) {
        // A goods item fills a goods tile; the only other alternative, a category list, fills the
        // category tile.
        if (auto* goods = std::get_if<std::shared_ptr<ProductModel>>(&dataArray[row])) {
            auto cell = std::dynamic_pointer_cast<HomePageCell>(view.dequeueReusableCell("homePageCell", indexPath));
            if (cell) cell->configureWithProductModel(**goods, self(), indexPath, kGridTag);
            return cell;
        }
        auto cell =
            std::dynamic_pointer_cast<HomePageLabelCell>(view.dequeueReusableCell("homePageLabelCell", indexPath));
        if (cell) {
            cell->delegate = self();
            cell->indexPath = indexPath;
            cell->setCategoryListVoArray(std::get<CategoryList>(dataArray[row]));
        }
        return cell;
    }
    // A row beyond the data gets a goods tile that is not filled.
    return view.dequeueReusableCell("homePageCell", indexPath);
}

void HomePageViewController::didSelectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {
    getHiddenPopUpView();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (view.tag() == kBoothTag) {
        if (row < hcArray.size()) push(ProductViewController::create(hcArray[row], 1));
        return;
    }
    if (row >= dataArray.size()) return;
    // Tapping the category tile itself does nothing; its buttons report through
    // labelButtonDidClick.
    if (auto* goods = std::get_if<std::shared_ptr<ProductModel>>(&dataArray[row]))
        push(ProductViewController::create(*goods, 1));
}

void HomePageViewController::joinShopCarButtonDidClick(const IndexPath& indexPath, long) {
    getHiddenPopUpView();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    // Only goods items add to the cart; a tap on a row that no longer holds goods is dropped.
    if (auto* goods = std::get_if<std::shared_ptr<ProductModel>>(&dataArray[row])) productCellAddCartButtonClick(*goods);
}

void HomePageViewController::similarbuttonDidClick(const IndexPath& indexPath, long) {
    getHiddenPopUpView();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    // Opens the similar-goods list (where 4).
    if (auto* goods = std::get_if<std::shared_ptr<ProductModel>>(&dataArray[row]))
        push(GoodsSecondListViewController::create(*goods, 4));
}

void HomePageViewController::labelButtonDidClick(const IndexPath& indexPath, long buttonTag) {
    getHiddenPopUpView();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    const auto* categories = std::get_if<CategoryList>(&dataArray[row]);
    // The tag must index an existing category of that tile.
    if (!categories || buttonTag < 0 || static_cast<std::size_t>(buttonTag) >= categories->size()) return;
    auto category = GoodsFirstListVo::create();
    category->listID = (*categories)[static_cast<std::size_t>(buttonTag)]->gcId;
    // Only the category id is carried, under where 5.
    push(GoodsSecondListViewController::create(category, 5));
}

// ---------------------------------------------------------------- scrolling

void HomePageViewController::scrollViewDidScroll(ScrollView& scrolled) {
    getHiddenPopUpView();
    // The outer offset is read even when the grid is the view that scrolled.
    const double y = scrollView ? scrollView->contentOffset().y : 0;
    const double W = view()->frame().width();
    if (&scrolled == scrollView.get()) {
        // The search bar stays at the top and does not follow a pull-down.
        if (searchView) searchView->setFrame(Rect(0, y > 0 ? y : 0, W, 40));
        // At or past higetY the tab row is pinned just under the search header, the top button
        // shows and the grid may scroll. Above that point the grid cannot scroll, and the top
        // button hides.
        if (y >= static_cast<double>(higetY)) {
            if (topUpButton) topUpButton->setHidden(false);
            if (buttonScrollView) buttonScrollView->setFrame(Rect(0, y + 40, W, 70));
            if (collectionView) collectionView->setScrollEnabled(true);
        } else {
            if (collectionView) collectionView->setScrollEnabled(false);
            if (topUpButton) topUpButton->setHidden(true);
        }
    }
    // The outer view stays pinned while the grid is away from its top.
    const bool gridAtTop = !collectionView || collectionView->contentOffset().y == 0;
    if (!scrollView) return;
    if (gridAtTop) {
        scrollView->setScrollEnabled(true);
    } else {
        scrollView->setScrollEnabled(false);
        // The outer view is held at higetY, the point where the grid took over.
        scrollView->setContentOffset(Point{0, static_cast<double>(higetY)});
    }
}
