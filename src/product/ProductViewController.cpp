/*
 * Runs the goods page. Three views share one frame, the goods table, the detail web view and the
 * evaluation table, and the title buttons show one of them at a time; a full-screen photo viewer
 * can lie above all three. The goods detail request fills goodsVo, the service and activity arrays
 * and the chosen-option text. It then starts the recommendation request and reloads the tables.
 * The page is data source and delegate for five tables, told apart by tag, and for two collection
 * views, told apart by tag 1. The service, activity and option sheets are built on a translucent
 * overlay in the key window. Picking an option value reloads the whole page for that value's goods
 * id.
 */
#include "product/ProductViewController.h"

#include <algorithm>
#include <cmath>

#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/HomePageCell.h"
#include "foundation/AppSettings.h"
#include "foundation/KNButton.h"
#include "foundation/QVImageAndLabelButton.h"
#include "foundation/QV_AppCache.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/Value.h"
#include "platform/kits/ShareService.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/PictureFetch.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebURL.h"
#include "product/CartAdd.h"
#include "product/KHEvalueCollectionViewCell.h"
#include "product/KHExplainTableViewCell.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kTitleRed = Color::rgb(224, 3, 5);
const Color kRule = Color::rgb(204, 204, 204);
// Stands for "no height" wherever a header, footer or table header height is returned.
constexpr double kVanishing = 1e-9;

// Every table callback branches on these tags. Tag 1 is also used for the recommendation grid, but
// the grid only reaches the collection view callbacks, so the two do not collide.
enum Tag : long { kGoodsTable = 1, kExplainTable = 2, kEvaluationTable = 3, kStandardTable = 4, kActivityTable = 5 };

double W() { return Screen::main().width(); }
double H() { return Screen::main().height(); }
// Height of the key window, or of the screen when there is no key window; the sheets size
// themselves from this value.
double Hw() {
    auto window = Application::shared().keyWindow();
    return window ? window->frame().height() : H();
}

// The cached address's community id is sent as store_id. With no cached address this is nullopt,
// the same unset value that model fields use.
std::optional<std::string> storeId() {
    auto store = QV_AppCache::addressVo();
    return store ? store->communityId : std::nullopt;
}

std::shared_ptr<Label> makeLabel(Rect frame, double fontSize, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

// "原价￥12.50" struck through, or nothing when the market price is not above 0.
// The detail page's address with the member id, which goes only to the
// store's own server; other web pages load as they are, anything else not at all.
std::optional<std::string> detailAddress(const std::string& address) {
    // Trace on the store's own server: "d?id=5#top" is split at '#', "&userid=" is appended
    // because a '?' is already there, and the fragment is put back, giving
    // "d?id=5&userid=<id>#top". An address with no '?' gets "?userid=" instead.
    if (!isWebScheme(address)) return std::nullopt;
    if (!isSameOrigin(address, ServerBaseURL())) return address;
    const std::size_t hash = address.find('#');
    std::string head = address.substr(0, hash);
    const std::string tail = hash == std::string::npos ? "" : address.substr(hash);
    head += head.find('?') == std::string::npos ? "?userid=" : "&userid=";
    return head + textOf(Session::userid()) + tail;
}
}  // namespace

// Run after each finished load. It adds a viewport meta tag so the detail page fits the device
// width and can be zoomed from 0.1 to 2.0.
const char* const ProductViewController::kViewportScript =
    "var meta = document.createElement('meta');meta.name = 'viewport';meta.content = 'width=device-width, "
    "initial-scale=1.0,minimum-scale=0.1, maximum-scale=2.0, "
    "user-scalable=yes';document.getElementsByTagName('head')[0].appendChild(meta);";

// Only the goods id is taken from `goods`; the page fetches the full record itself. `where` 2
// marks a modal presentation, and leftBtnDidClick goes back only for 1 or 2.
std::shared_ptr<ProductViewController> ProductViewController::create(const std::shared_ptr<ProductModel>& goods,
                                                                     long where) {
    auto screen = std::shared_ptr<ProductViewController>(new ProductViewController());
    if (goods) screen->goodsId = goods->productID;
    screen->where = where;
    screen->presentedModally = where == 2;
    screen->pager.isremo = true;
    return screen;
}

std::shared_ptr<ProductViewController> ProductViewController::self() {
    // Relies on the page being owned by a shared_ptr. create makes one, which is why it builds the
    // page with new.
    return std::static_pointer_cast<ProductViewController>(shared_from_this());
}

// tableView has to exist before tableArrayFromNetwork, because its reply handler reloads it.
// shopcartLabel and totalPrice come from setupViewBottomView, and viewWillAppear needs them.
void ProductViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUptableView();
    setUpWebView();
    setUpCommentsView();
    setupRefresh();
    tableArrayFromNetwork(goodsId);
    setupViewBottomView();
    setUpCollectionView();
}

void ProductViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
    const std::string cartNum = Session::cartNum();
    // Counts above 99 switch to a 9-point font so the longer count fits the 20-wide badge;
    // showCartTotals uses the same limit as ">= 100".
    if (integerValueOf(cartNum) > 99) shopcartLabel->setFont(Font::systemFont(9));
    CartAdd::showCount(*shopcartLabel, cartNum);
    totalPrice->setText(Session::cartTotalAmount());
}

void ProductViewController::leftBtnDidClick() {
    // For any other `where` the back button does nothing.
    if (where == 1 || where == 2) QV_ViewController::leftBtnDidClick();
}

// MARK: views

void ProductViewController::setupNav() {
    setupBackItem();
    auto title = std::make_shared<View>(Rect(0, 0, 200, 44));
    // Three title buttons, each a third of the 200-wide title view. The first one starts red
    // because the goods table is the view shown first. titleButtonDidClick tells the buttons apart
    // by pointer, so all three members must be set here.
    const char* names[] = {"商品", "详情", "评论"};
    std::shared_ptr<Button>* buttons[] = {&goodsButton, &detailButton, &commentsButton};
    for (int i = 0; i < 3; ++i) {
        auto button = Button::create(ButtonType::Custom, {i * 200.0 / 3, 0, 200.0 / 3, 44});
        button->setTitle(names[i]);
        button->setTitleColor(i == 0 ? kTitleRed : Color::black());
        button->titleLabel()->setFont(Font::systemFont(15));
        button->addTarget(this, &ProductViewController::titleButtonDidClick, ControlEvent::TouchUpInside);
        title->addSubview(button);
        *buttons[i] = button;
    }
    for (double x : {200.0 / 3, 400.0 / 3}) {
        auto divider = std::make_shared<View>(Rect(x, 12, 1, 20));
        divider->setBackgroundColor(Color::rgb(178, 178, 178));
        title->addSubview(divider);
    }
    navigationItem().setTitleView(title);
}

void ProductViewController::setUptableView() {
    // H() - 119 leaves room for the 64 of the navigation area and the 55-high bottom bar. The web
    // view and the evaluation table use the same frame.
    tableView = std::make_shared<TableView>(Rect(0, 0, W(), H() - 119), TableViewStyle::Grouped);
    tableView->setTag(kGoodsTable);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    view()->addSubview(tableView);
}

void ProductViewController::setUpWebView() {
    web = std::make_shared<WebView>(Rect(0, 0, W(), H() - 119));
    web->setHidden(true);
    web->setBackgroundColor(Color::orange());
    web->scrollView()->setShowsVerticalScrollIndicator(false);
    web->scrollView()->setShowsHorizontalScrollIndicator(false);
    web->scrollView()->setDirectionalLockEnabled(true);
    web->scrollView()->setBounces(false);
    web->setDelegate(self());
    view()->addSubview(web);
}

void ProductViewController::setUpCommentsView() {
    evauletaTabView = std::make_shared<TableView>(Rect(0, 0, W(), H() - 119), TableViewStyle::Grouped);
    evauletaTabView->setTag(kEvaluationTable);
    evauletaTabView->setShowsVerticalScrollIndicator(false);
    evauletaTabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    evauletaTabView->setHidden(true);
    evauletaTabView->setDataSource(self());
    evauletaTabView->setDelegate(self());
    view()->addSubview(evauletaTabView);
}

void ProductViewController::setupRefresh() {
    // Pulling down reloads the evaluations from the first page and pulling up loads the next page;
    // both go through sendRequestEvlauate.
    evauletaTabView->setHeader(RefreshControl::header(this, &ProductViewController::loadNewStatus));
    evauletaTabView->setFooter(RefreshControl::footer(this, &ProductViewController::loadMoreStatus));
}

void ProductViewController::setupViewBottomView() {
    // The bar sits 55 + 64 above the bottom of the view, right under the three content views.
    auto bar = std::make_shared<View>(Rect(0, view()->frame().height() - 55 - 64, W(), 55));
    bar->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect(0, 0, W(), 1));
    line->setBackgroundColor(kRule);
    bar->addSubview(line);
    auto icon = Button::create(ButtonType::Custom, {15, 15, 25, 25});
    icon->setBackgroundImage(Image::named("car"));
    // The cart icon is only decoration; taps on it go through to the views below.
    icon->setUserInteractionEnabled(false);
    bar->addSubview(icon);
    // The badge overlaps the right edge of the icon by 5 points; a corner radius of 10 on a 20 by
    // 20 frame makes it a circle.
    shopcartLabel = makeLabel({icon->frame().maxX() - 5, 10, 20, 20}, 12, Color::white());
    shopcartLabel->setBackgroundColor(kTheme);
    shopcartLabel->setTextAlignment(TextAlignment::Center);
    shopcartLabel->layer().cornerRadius = 10;
    shopcartLabel->setClipsToBounds(true);
    shopcartLabel->setText("0");
    bar->addSubview(shopcartLabel);
    totalPrice = makeLabel({icon->frame().maxX() + 30, 12.5, W() - 40 - W() / 5 - 50, 30}, 17, kTheme);
    totalPrice->setTextAlignment(TextAlignment::Left);
    bar->addSubview(totalPrice);
    // The settle button is a fifth of the width and ends 10 points from the right edge: 4W/5 - 10
    // + W/5 = W - 10.
    auto settle = KNButton::create({4 * W() / 5 - 10, 10, W() / 5, 35});
    settle->setTitle("去结算");
    settle->titleLabel()->setFont(Font::systemFont(15));
    settle->addTarget(this, &ProductViewController::bottomViewShopCarBtnIBAction, ControlEvent::TouchUpInside);
    bar->addSubview(settle);
    view()->addSubview(bar);
}

// The full-screen photo viewer for evaluation pictures. Each item is the size of the view, so
// paging moves one picture at a time. It stays hidden until tapShowImageView shows it.
void ProductViewController::setUpCollectionView() {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = ScrollDirection::Horizontal;
    layout->itemSize = view()->frame().size;
    layout->minimumLineSpacing = 0;
    collectionView = std::make_shared<CollectionView>(Rect(0, 0, W(), H() - 64), layout);
    collectionView->setBackgroundColor(Color::black());
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setPagingEnabled(true);
    collectionView->setHidden(true);
    collectionView->registerClass("evalueCollectionViewCell",
                                  [] { return std::make_shared<KHEvalueCollectionViewCell>(Rect(0, 0, 100, 100)); });
    collectionView->setDataSource(self());
    collectionView->setDelegate(self());
    view()->addSubview(collectionView);
}

// MARK: goods and recommendations

void ProductViewController::tableArrayFromNetwork(const std::optional<std::string>& goodsID) {
    // Used for the first load and again each time an option value is picked, with that value's
    // goods id. Only a success handler is given.
    auto request = ShopRequest::bareApi("goods", "goods_detail");
    request.set("store_id", storeId());
    request.set("goods_id", goodsID);
    request.set("userid", Session::userid());
    StandardOptions options;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    auto page = self();
    // The page is captured strongly, so it stays alive until the reply has been handled.
    sendStandard(request, replyScreen(), options, {[page](const Json& reply) { page->applyGoodsReply(reply); }, {}, {}});
}

void ProductViewController::applyGoodsReply(const Json& reply) {
    // A reply with no data leaves the record and every table as they were.
    if (QV_CommonTool::isEmpty(Envelope::listData(reply))) return;
    const Json* data = Envelope::listData(reply);
    goodsVo->fillFromGoodsDetail(reply);
    const Json* services = valueAt(data, "store_server");
    dataArray = services && services->is_array() ? *services : Json::array();
    const Json* activities = valueAt(data, "mansong_server_list");
    activityArray = activities && activities->is_array() ? *activities : Json::array();
    // Rebuilds the chosen-option text from scratch. It joins, with spaces, every value marked
    // defaults == 1 across all groups in order. Example: colour [red defaults 1, blue 0] and size
    // [M defaults 1] give "red M".
    str.clear();
    for (const auto& group : goodsVo->specname) {
        const Json* values = valueAt(group, "value");
        if (!values || !values->is_array()) continue;
        for (const auto& value : *values) {
            if (integerValue(valueAt(value, "defaults")) != 1) continue;
            const std::string name = shownTextAt(value, "specvalname");
            str = QV_CommonTool::isEmpty(str) ? name : str + " " + name;
        }
    }
    // The sheet labels and the option table are refreshed only if the sheet has been built.
    // Recommendations are fetched again for the goods id now in goodsVo.
    refreshSheetLabels();
    lookAgainLookFromNetwork();
    tableView->reloadData();
    if (standardTabView) standardTabView->reloadData();
}

void ProductViewController::refreshSheetLabels() {
    if (!sizeLabel) return;  // the sheet was never opened
    sizeLabel->setText(str);
    repertoryLabel->setText(shownAround("库存", goodsVo->goodsStock, "件"));
    setImageWithURL(productImage, goodsVo->imageList.empty() ? "" : goodsVo->imageList.front(),
                    Image::named("HeadPortrait"));
    priceLabel->setText(shownAround("￥", goodsVo->productPrice, ""));
}

void ProductViewController::lookAgainLookFromNetwork() {
    auto request = ShopRequest::bareApi("goods", "goods_commend");
    request.set("goods_id", goodsVo->productID);
    request.set("store_id", storeId());
    request.set("userid", Session::userid());
    StandardOptions options;
    options.loading = std::nullopt;
    options.keepScreenAlive = true;
    auto page = self();
    sendStandard(request, replyScreen(), options,
                 {[page](const Json& reply) {
                      const Json* rows = Envelope::listData(reply);
                      // An empty or non-array reply keeps the previous recommendations. The grid
                      // is reloaded only once a Recommendations cell has built it.
                      if (QV_CommonTool::isEmpty(rows) || !rows->is_array()) return;
                      page->lookAgainLookArray.clear();
                      for (const auto& row : *rows) page->lookAgainLookArray.push_back(ProductModel::fromGoodsCommend(row));
                      if (page->lookAgainLookCollectionView) page->lookAgainLookCollectionView->reloadData();
                  },
                  {},
                  {}});
}

// Head always comes first, and Choice and Recommendations always come last. Service and Activity
// appear only when their arrays have entries. Every goods table callback maps section numbers
// through this list, so with no services section 1 is Activity or Choice. The list is built again
// on each call from the current arrays.
std::vector<ProductViewController::Section> ProductViewController::goodsSections() const {
    std::vector<Section> sections{Section::Head};
    if (!QV_CommonTool::isEmpty(&dataArray)) sections.push_back(Section::Service);
    if (!QV_CommonTool::isEmpty(&activityArray)) sections.push_back(Section::Activity);
    sections.push_back(Section::Choice);
    sections.push_back(Section::Recommendations);
    return sections;
}

// MARK: tables

long ProductViewController::numberOfSectionsInTableView(TableView& table) {
    switch (table.tag()) {
        case kGoodsTable: return static_cast<long>(goodsSections().size());
        // The sheet tables and the evaluation table have one section per entry, each with a single
        // row.
        case kExplainTable: return static_cast<long>(dataArray.size());
        case kEvaluationTable: return static_cast<long>(evluateArray.size());
        case kStandardTable: return static_cast<long>(goodsVo->specname.size());
        case kActivityTable: return static_cast<long>(activityArray.size());
        default: return 0;
    }
}

// Every section of every table has exactly one row.
long ProductViewController::numberOfRowsInSection(TableView&, long) { return 1; }

namespace {
std::shared_ptr<TableViewCell> valueCell(const std::string& title, const Color& titleColor, const std::string& detail) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(Font::systemFont(14));
    cell->textLabel()->setTextColor(titleColor);
    cell->detailTextLabel()->setText(detail);
    cell->detailTextLabel()->setFont(Font::systemFont(14));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

// Shows at most three services. Example for w = 375: each is 101.67 wide, at x 10, 121.67 and
// 233.33, so the last ends at 335, left of the "more" icon at 345.
std::shared_ptr<View> serviceRow(const Json& services) {
    const double w = W();
    auto row = std::make_shared<View>(Rect(0, 0, w, 40));
    const std::size_t shown = std::min<std::size_t>(services.size(), 3);
    // On 480-high or 320-wide screens the titles get a 12-point font and a narrower frame so they
    // fit.
    const bool small = Screen::main().height() == 480 || Screen::main().width() == 320;
    for (std::size_t i = 0; i < shown; ++i) {
        const double width = (w - 70) / 3;
        auto button = QVImageAndLabelButton::create(
            {10 + 10.0 * static_cast<double>(i) + static_cast<double>(i) * width, 0, width, 40});
        button->setUserInteractionEnabled(false);
        button->setImage(Image::named("serviceDescription"));
        button->setTitle(shownTextAt(services[i], "title"));
        button->setTitleColor(Color::gray());
        if (small) {
            button->titleLabel()->setFrame({25, 0, width - 20, 40});
            button->titleLabel()->setFont(Font::systemFont(12));
        }
        row->addSubview(button);
    }
    auto more = std::make_shared<ImageView>(Image::named("more"));
    more->setFrame({w - 30, 10, 20, 20});
    row->addSubview(more);
    return row;
}

// The texts of an evaluation row, the same when the row is measured.
void showEvaluationTexts(KHEvalueListTableViewCell& row, const KHEvauletList& entry, const ProductModel& goods) {
    row.productName->setText("商品 : " + shownText(goods.productName));
    row.payTime->setText("购买日期 : " + shownText(entry.payTime));
    row.contentLable->setText(shownText(entry.contentLable));
}
}  // namespace

std::shared_ptr<TableViewCell> ProductViewController::cellForRowAtIndexPath(TableView& table,
                                                                            const IndexPath& indexPath) {
    // goodsSections().at throws for a section outside the list, so the table must be reloaded
    // whenever the arrays change.
    const auto section = static_cast<std::size_t>(indexPath.section);
    std::shared_ptr<TableViewCell> cell;
    switch (table.tag()) {
        case kGoodsTable:
            switch (goodsSections().at(section)) {
                case Section::Head: {
                    // A new head cell each time. productcell keeps the most recent one, and
                    // setUpImagePlayerView moves the single carousel into it.
                    auto head = std::make_shared<ProductCell>();
                    setUpImagePlayerView(head);
                    head->delegate = self();
                    // Lays out from goodsVo before the texts are set, so this layout and
                    // cellHeightOf measure the same record.
                    head->needCalculateWidthContent(*goodsVo);
                    head->nameLabel->setText(shownText(goodsVo->productName));
                    head->priceLabel->setText(shownAround("￥", goodsVo->productPrice, ""));
                    // A stock below 1, as integerValueOf reads it, greys out the cart button and
                    // turns off its taps.
                    const bool inStock = integerValueOf(textOf(goodsVo->goodsStock)) >= 1;
                    head->shopcartBtn->setBackgroundColor(inStock ? kTheme : Color::lightGray());
                    head->shopcartBtn->setUserInteractionEnabled(inStock);
                    ProductCell::showOldPrice(*head->oldpriceLabel, goodsVo->productOldprice, "原价￥");
                    // The activity texts are set only when present; the cell is new, so no earlier
                    // text can be left over.
                    if (!QV_CommonTool::isEmpty(goodsVo->activityName))
                        head->activityLabel->setText(textOf(goodsVo->activityName));
                    if (!QV_CommonTool::isEmpty(goodsVo->activityTitle))
                        head->activityDescriptionLabel->setText(textOf(goodsVo->activityTitle));
                    const bool favourite = goodsVo->isFavorite == "1";
                    head->collectButton->setBackgroundImage(Image::named(favourite ? "collect" : "bookmark"));
                    head->collectLabel->setText(favourite ? "已收藏" : "收 藏");
                    productcell = head;
                    cell = head;
                    break;
                }
                case Section::Service:
                    cell = std::make_shared<TableViewCell>();
                    cell->contentView()->addSubview(serviceRow(dataArray));
                    break;
                case Section::Activity:
                    // Only the first activity is shown here. at(0) cannot fail, because this
                    // section exists only when activityArray has entries.
                    cell = valueCell(shownText(activityArray.at(0)), Color::red(), "");
                    break;
                case Section::Choice:
                    cell = valueCell("已选择", Color::gray(), str);
                    break;
                case Section::Recommendations:
                    cell = std::make_shared<TableViewCell>();
                    // A new grid on every build. It is kept so the recommendation reply reloads
                    // the grid now on screen.
                    lookAgainLookCollectionView = makeLookAgainLookCollectionView();
                    cell->contentView()->addSubview(lookAgainLookCollectionView);
                    break;
            }
            break;
        case kExplainTable: {
            auto explain = std::make_shared<KHExplainTableViewCell>();
            explain->autuLayout();
            const Json& entry = dataArray.at(section);
            explain->titleLabel->setText(shownTextAt(entry, "title"));
            explain->explainLabel->setText(shownTextAt(entry, "message"));
            setImageWithURL(explain->legftImage, textAt(entry, "imgurl"), Image::named("serviceDescription"));
            cell = explain;
            break;
        }
        case kActivityTable:
            cell = std::make_shared<TableViewCell>();
            cell->textLabel()->setText(shownText(activityArray.at(section)));
            cell->textLabel()->setFont(Font::systemFont(14));
            cell->textLabel()->setTextColor(Color::red());
            break;
        case kStandardTable: {
            auto standard = std::make_shared<KHStandarableViewCell>();
            // The cell reports taps through its weak delegate. Keeping indexPath lets buttonAction
            // find the group that was tapped.
            standard->deleagete = self();
            standard->indexPath = indexPath;
            const Json& group = goodsVo->specname.at(section);
            const Json* values = valueAt(group, "value");
            standard->colorArray = values && values->is_array() ? *values : Json::array();
            standard->colorLabel->setText(shownTextAt(group, "specname"));
            // Called after colorArray is set; btnLayOut also sets the cellHight that cellHeightOf
            // reads.
            standard->btnLayOut();
            cell = standard;
            break;
        }
        case kEvaluationTable: {
            const KHEvauletList& entry = evluateArray.at(section);
            auto row = std::make_shared<KHEvalueListTableViewCell>();
            // The same text setter as the measuring path in cellHeightOf, so the row is shown at
            // the height it was measured with.
            showEvaluationTexts(*row, entry, *goodsVo);
            row->publishTime->setText(shownText(entry.publishTime));
            row->userName->setText(shownText(entry.userName));
            row->deleagete = self();
            row->indexPax = indexPath;
            setImageWithURL(row->headImage, entry.userImage, Image::named("HeadPortrait"));
            row->imagArray = entry.imageArray;
            row->imagelLayout();
            row->setScore(entry.evauleStr);
            cell = row;
            break;
        }
        default: cell = std::make_shared<TableViewCell>(); break;
    }
    // No row of any table shows a selection highlight.
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

double ProductViewController::cellHeightOf(TableView& table, const IndexPath& indexPath) {
    // Each row is measured from its own record by a cell of its kind, never
    // from whichever cell was built last.
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (table.tag() == kStandardTable) {
        // A separate cell with the same values runs the same btnLayOut. Only the values are set
        // here, because they are all this height depends on.
        KHStandarableViewCell cell;
        const Json* values = valueAt(goodsVo->specname.at(section), "value");
        cell.colorArray = values && values->is_array() ? *values : Json::array();
        cell.btnLayOut();
        return cell.cellHight;
    }
    if (table.tag() == kEvaluationTable) {
        const KHEvauletList& entry = evluateArray.at(section);
        KHEvalueListTableViewCell cell;
        showEvaluationTexts(cell, entry, *goodsVo);
        cell.imagArray = entry.imageArray;
        cell.imagelLayout();
        return cell.cellHeight;
    }
    // Reached only for the goods table's head section, which needs the height from
    // needCalculateWidthContent.
    ProductCell cell;
    cell.needCalculateWidthContent(*goodsVo);
    return cell.viewHeight;
}

std::optional<double> ProductViewController::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    switch (table.tag()) {
        case kGoodsTable:
            switch (goodsSections().at(static_cast<std::size_t>(indexPath.section))) {
                case Section::Head: return cellHeightOf(table, indexPath);
                // Matches the grid frame in makeLookAgainLookCollectionView: for W = 320 this is
                // 155 + 100 = 255.
                case Section::Recommendations: return (W() - 10) * 0.5 + 100;
                // The service, activity and choice rows are 40 high.
                default: return 40;
            }
        case kExplainTable: return 80;
        case kActivityTable: return 44;
        case kStandardTable:
        case kEvaluationTable: return cellHeightOf(table, indexPath);
        default: return std::nullopt;
    }
}

std::optional<double> ProductViewController::heightForHeaderInSection(TableView& table, long section) {
    // The first evaluation section has a 50-high star header; each later section gets a 10-point
    // gap.
    if (table.tag() == kEvaluationTable) return section == 0 ? 50 : 10;
    if (table.tag() != kGoodsTable) return kVanishing;
    switch (goodsSections().at(static_cast<std::size_t>(section))) {
        case Section::Head:
        case Section::Service: return kVanishing;
        case Section::Recommendations: return 40;
        default: return 10;
    }
}

std::optional<double> ProductViewController::heightForFooterInSection(TableView& table, long section) {
    if (table.tag() == kGoodsTable && goodsSections().at(static_cast<std::size_t>(section)) == Section::Choice)
        return 10;
    // The two sheet tables use the table's default footer height; all other footers are
    // effectively none.
    if (table.tag() == kExplainTable || table.tag() == kActivityTable) return std::nullopt;
    return kVanishing;
}

std::shared_ptr<View> ProductViewController::viewForHeaderInSection(TableView& table, long section) {
    if (table.tag() == kGoodsTable &&
        goodsSections().at(static_cast<std::size_t>(section)) == Section::Recommendations) {
        auto header = std::make_shared<View>(Rect(0, 0, W(), 40));
        header->setBackgroundColor(Color::rgb(244, 244, 244));
        auto bar = std::make_shared<View>(Rect(0, 0, 3, 40));
        bar->setBackgroundColor(kTheme);
        header->addSubview(bar);
        auto title = makeLabel({15, 0, 100, 40}, 15, Color::black());
        title->setBackgroundColor(Color::clear());
        title->setText("相关推荐商品");
        header->addSubview(title);
        return header;
    }
    if (table.tag() == kEvaluationTable && section == 0) {
        auto header = std::make_shared<View>(Rect(0, 0, W(), 50));
        header->setBackgroundColor(Color::rgb(244, 99, 160));
        auto caption = makeLabel({15, 0, 70, 50}, 15, Color::white());
        caption->setText("综合评分 : ");
        // The caption is 70 wide where the phone's font fits it; a wider font
        // widens it, and the stars follow, instead of cutting the caption.
        const double fits = std::ceil(
            TextMeasurer::shared().boundingSize(caption->text(), caption->font(), {1000, 50}).width);
        if (fits > 70) caption->setFrame({15, 0, fits, 50});
        header->addSubview(caption);
        // Five 25-wide stars with 5-point gaps start 10 points after the caption. Example:
        // strNumber 3 gives stars 1 to 3 "evaluationY" and 4 to 5 "evaluationN". A value outside 1
        // to 5 leaves every star without an image.
        double x = caption->frame().maxX() + 10;
        for (long i = 1; i <= 5; ++i) {
            auto star = std::make_shared<ImageView>();
            star->setFrame({x, 12.5, 25, 25});
            star->setTag(i);
            if (strNumber >= 1 && strNumber <= 5)
                star->setImage(Image::named(i <= strNumber ? "evaluationY" : "evaluationN"));
            header->addSubview(star);
            x = star->frame().maxX() + 5;
        }
        return header;
    }
    return nullptr;
}

// Only the goods table's service, activity and choice rows open a sheet.
void ProductViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    if (table.tag() != kGoodsTable) return;
    switch (goodsSections().at(static_cast<std::size_t>(indexPath.section))) {
        case Section::Service: serviceDescriptionView(); break;
        case Section::Activity: activityView(); break;
        case Section::Choice: specificationsView(); break;
        default: break;
    }
}

// MARK: carousel, recommendations and photo viewer

void ProductViewController::setUpImagePlayerView(const std::shared_ptr<ProductCell>& cell) {
    if (!goodsVo->productID) return;  // no goods reply yet: no pictures to show
    // The carousel from an earlier head cell is removed first, so rebuilds never stack carousels.
    if (imagePlayerView) imagePlayerView->removeFromSuperview();
    imagePlayerView = CycleScrollView::create({0, 0, view()->frame().width(), 250}, goodsVo->imageList,
                                              CycleScrollView::DisplayMode::Fit, Image::named("HeadPortrait"));
    imagePlayerView->setPageControlAlignment(CycleScrollView::PageControlAlignment::Center);
    imagePlayerView->setCurrentPageDotColor(kTheme);
    cell->contentView()->addSubview(imagePlayerView);
}

// Horizontal grid, two tiles wide with 10 points to spare, and exactly as high as its row in
// heightForRowAtIndexPath. Tag 1 tells it apart from the photo viewer in the collection view
// callbacks.
std::shared_ptr<CollectionView> ProductViewController::makeLookAgainLookCollectionView() {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = ScrollDirection::Horizontal;
    layout->sectionInset = {};
    layout->itemSize = {(W() - 10) / 2, (W() - 10) / 2 + 100};
    auto grid = std::make_shared<CollectionView>(Rect(0, 0, W(), (W() - 10) * 0.5 + 100), layout);
    grid->setTag(1);
    grid->setBackgroundColor(Color::rgb(241, 241, 241));
    grid->setShowsVerticalScrollIndicator(false);
    grid->setPagingEnabled(false);
    grid->setBounces(false);
    grid->registerClass<HomePageCell>("homePageCell");
    grid->setDataSource(self());
    grid->setDelegate(self());
    return grid;
}

long ProductViewController::numberOfItemsInSection(CollectionView& view, long) {
    if (view.tag() == 1) return static_cast<long>(lookAgainLookArray.size());
    return static_cast<long>(collectionDataArray.size());
}

std::shared_ptr<CollectionViewCell> ProductViewController::cellForItemAtIndexPath(CollectionView& view,
                                                                                  const IndexPath& indexPath) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (view.tag() == 1) {
        auto tile = std::static_pointer_cast<HomePageCell>(view.dequeueReusableCell("homePageCell", indexPath));
        // The tile reports to this page with its index path. joinShopCarButtonDidClick and
        // similarbuttonDidClick use that path's item to find the record.
        tile->configureWithProductModel(*lookAgainLookArray.at(item), self(), indexPath, 1);
        return tile;
    }
    auto page = std::static_pointer_cast<KHEvalueCollectionViewCell>(
        view.dequeueReusableCell("evalueCollectionViewCell", indexPath));
    page->indexPax = indexPath;
    // Photo viewer pages only display pictures, so the delete button is hidden.
    page->deleteButton->setHidden(true);
    setImageWithURL(page->imageView, collectionDataArray.at(item), Image::named("HeadPortrait"));
    return page;
}

void ProductViewController::didSelectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {
    // A tap anywhere on a photo closes the viewer.
    if (view.tag() != 1) {
        collectionView->setHidden(true);
        return;
    }
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item >= lookAgainLookArray.size()) return;
    // Opens a new page for the recommended goods with `where` 1, so its back button works.
    if (auto nav = navigationController()) nav->pushViewController(create(lookAgainLookArray[item], 1), true);
}

void ProductViewController::joinShopCarButtonDidClick(const IndexPath& indexPath, long) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    // Adding from a tile always adds one piece and reloads no cart tab.
    if (item < lookAgainLookArray.size()) addToCart(*lookAgainLookArray[item], "1");
}

void ProductViewController::similarbuttonDidClick(const IndexPath& indexPath, long) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item >= lookAgainLookArray.size()) return;
    if (auto nav = navigationController())
        nav->pushViewController(GoodsSecondListViewController::create(lookAgainLookArray[item], 4), true);
}

void ProductViewController::tapShowImageView(const IndexPath& indexPath) {
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= evluateArray.size()) return;
    collectionView->setHidden(false);
    // The tapped row's section picks the evaluation whose pictures the viewer shows.
    collectionDataArray = evluateArray[section].imageArray;
    collectionView->reloadData();
}

// MARK: sheets

std::shared_ptr<View> ProductViewController::sheetOverlay(double& panelHeight, std::shared_ptr<View>& panel) {
    // Covers the key window with a translucent overlay and puts a white panel over its lower two
    // thirds, for example 444.67 high at y 222.33 when Hw is 667. The panel and its height are
    // returned through the parameters. removeAction takes down whatever overlay explainImageView
    // holds. With no key window, the overlay is never attached.
    explainImageView = std::make_shared<ImageView>(Image::named("translucent"));
    explainImageView->setFrame(Screen::main().bounds());
    explainImageView->setUserInteractionEnabled(true);
    if (auto window = Application::shared().keyWindow()) window->addSubview(explainImageView);
    panelHeight = 2 * Hw() / 3;
    panel = std::make_shared<View>(Rect(0, Hw() / 3, W(), panelHeight));
    panel->setBackgroundColor(Color::white());
    explainImageView->addSubview(panel);
    return explainImageView;
}

namespace {
std::shared_ptr<Button> closeButton(double panelHeight) {
    // The close button takes the bottom 45 points of the panel.
    auto close = Button::create(ButtonType::System, {0, panelHeight - 45, W(), 45});
    close->setBackgroundColor(kTheme);
    close->setTitle("关 闭");
    close->setTitleColor(Color::white());
    close->setTintColor(Color::white());
    return close;
}
}  // namespace

void ProductViewController::serviceDescriptionView() {
    double P = 0;
    std::shared_ptr<View> panel;
    sheetOverlay(P, panel);
    auto title = makeLabel({0, 0, W(), 50}, 16, Color::black());
    title->setText("服务说明");
    title->setTextAlignment(TextAlignment::Center);
    panel->addSubview(title);
    // P - 95 fits the table between the 50-high title and the 45-high close button.
    explainTabView = std::make_shared<TableView>(Rect(0, 50, W(), P - 95), TableViewStyle::Plain);
    explainTabView->setTag(kExplainTable);
    explainTabView->setShowsVerticalScrollIndicator(false);
    explainTabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    explainTabView->setDataSource(self());
    explainTabView->setDelegate(self());
    panel->addSubview(explainTabView);
    auto close = closeButton(P);
    close->addTarget(this, &ProductViewController::removeAction, ControlEvent::TouchUpInside);
    panel->addSubview(close);
}

void ProductViewController::activityView() {
    double P = 0;
    std::shared_ptr<View> panel;
    sheetOverlay(P, panel);
    auto title = std::make_shared<Label>(Rect(0, 10, W(), 20));
    title->setText("活 动");
    title->setTextAlignment(TextAlignment::Center);
    panel->addSubview(title);
    activityTabView = std::make_shared<TableView>(Rect(0, 50, W(), P - 95), TableViewStyle::Grouped);
    activityTabView->setTag(kActivityTable);
    activityTabView->setBackgroundColor(Color::white());
    activityTabView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    activityTabView->setShowsVerticalScrollIndicator(false);
    activityTabView->setDataSource(self());
    activityTabView->setDelegate(self());
    panel->addSubview(activityTabView);
    auto close = closeButton(P);
    close->addTarget(this, &ProductViewController::removeAction, ControlEvent::TouchUpInside);
    panel->addSubview(close);
}

void ProductViewController::specificationsView() {
    double P = 0;
    std::shared_ptr<View> panel;
    sheetOverlay(P, panel);
    auto head = std::make_shared<View>(Rect(10, 0, W(), 100));
    head->setBackgroundColor(Color::white());
    panel->addSubview(head);
    auto separator = std::make_shared<View>(Rect(0, 101, W(), 0.5));
    separator->setBackgroundColor(kRule);
    panel->addSubview(separator);
    auto close = Button::create(ButtonType::System, {panel->frame().width() - 30, 8, 20, 20});
    close->setBackgroundImage(Image::named("shutDown"));
    close->addTarget(this, &ProductViewController::removeAction, ControlEvent::TouchUpInside);
    panel->addSubview(close);

    productImage = std::make_shared<ImageView>();
    productImage->setFrame({0, -10, 100, 100});
    productImage->layer().borderWidth = 1;
    productImage->layer().borderColor = kRule;
    productImage->layer().cornerRadius = 5;
    head->addSubview(productImage);
    priceLabel = makeLabel({110, 10, W() - 130, 15}, 17, Color::red());
    head->addSubview(priceLabel);
    repertoryLabel = makeLabel({110, 35, W() - 100, 15}, 14, Color::rgb(102, 102, 102));
    head->addSubview(repertoryLabel);
    sizeLabel = makeLabel({110, 60, W() - 100, 15}, 14, Color::rgb(102, 102, 102));
    head->addSubview(sizeLabel);
    // Fills the new labels from goodsVo right away; replies that come later refresh them through
    // applyGoodsReply.
    refreshSheetLabels();

    standardTabView = std::make_shared<TableView>(Rect(0, 111.5, W(), P - 150), TableViewStyle::Grouped);
    standardTabView->setTag(kStandardTable);
    standardTabView->setBackgroundColor(Color::white());
    standardTabView->setShowsVerticalScrollIndicator(false);
    standardTabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    standardTabView->setDataSource(self());
    standardTabView->setDelegate(self());

    auto footer = std::make_shared<View>(Rect(0, 0, W(), 50));
    footer->setBackgroundColor(Color::white());
    auto caption = makeLabel({10, 0, 61, 50}, 15, Color::black());
    caption->setText("购买数量");
    footer->addSubview(caption);
    // Minus, field and plus are each (W - 40) / 9 wide and end 10 points from the right edge. For
    // W = 320, each is 31.11 wide and minus starts at 216.67.
    const double side = (W() - 40) / 9;
    auto minus = Button::create(ButtonType::System, {W() - 3 * side - 10, 10, side, 30});
    minus->setBackgroundImage(Image::named("subtractButton"));
    minus->addTarget(this, &ProductViewController::subtractButton, ControlEvent::TouchUpInside);
    footer->addSubview(minus);
    numberText = std::make_shared<TextField>(Rect(minus->frame().maxX(), 10, side, 30));
    numberText->setBackgroundColor(Color::white());
    numberText->layer().borderWidth = 0.5;
    numberText->layer().borderColor = Color::rgb(226, 226, 226);
    numberText->setText("1");
    numberText->setFont(Font::systemFont(15));
    numberText->setTextAlignment(TextAlignment::Center);
    numberText->setTextColor(Color::black());
    numberText->setKeyboardType(KeyboardType::NumberPad);
    footer->addSubview(numberText);
    auto plus = Button::create(ButtonType::System, {numberText->frame().maxX(), 10, side, 30});
    plus->setBackgroundImage(Image::named("addButton"));
    plus->addTarget(this, &ProductViewController::addButton, ControlEvent::TouchUpInside);
    footer->addSubview(plus);
    auto line = std::make_shared<View>(Rect(0, 50, W(), 1));
    line->setBackgroundColor(kRule);
    footer->addSubview(line);
    standardTabView->setTableFooterView(footer);
    panel->addSubview(standardTabView);

    // Tag 1 adds to the cart and keeps the sheet open. Tag 2 buys now: it adds and then opens the
    // cart tab, as bottomViewShopCarBtnIBAction1 decides.
    const std::pair<const char*, Color> buttons[] = {{"加入购物车", kTheme}, {"立即购买", Color::rgb(253, 114, 50)}};
    for (long i = 0; i < 2; ++i) {
        auto button = Button::create(ButtonType::System, {static_cast<double>(i) * W() / 2, P - 50, W() / 2, 50});
        button->setTitle(buttons[i].first);
        button->setTitleColor(Color::white());
        button->setTintColor(Color::white());
        button->setBackgroundColor(buttons[i].second);
        button->setTag(i + 1);
        button->addTarget(this, &ProductViewController::bottomViewShopCarBtnIBAction1, ControlEvent::TouchUpInside);
        panel->addSubview(button);
    }
}

void ProductViewController::removeAction() {
    // Removes the overlay along with the panel and the sheet tables on it. The labels and the
    // quantity field stay referenced by the page.
    if (explainImageView) explainImageView->removeFromSuperview();
}

// MARK: goods options and buying

void ProductViewController::buttonAction(long index, const IndexPath& indexPath) {
    // Checks both the group and the value index before use. It then merges the tapped value's keys
    // into valueDic, overwriting keys it already has, and fetches the goods named by valueDic's
    // goods_id. A value without goods_id leaves the earlier id in valueDic.
    const Json& groups = goodsVo->specname;
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= groups.size()) return;
    const Json* values = valueAt(groups[static_cast<std::size_t>(indexPath.section)], "value");
    if (!values || !values->is_array() || index < 0 || static_cast<std::size_t>(index) >= values->size()) return;
    const Json& value = (*values)[static_cast<std::size_t>(index)];
    if (value.is_object()) valueDic.update(value);
    tableArrayFromNetwork(textAt(valueDic, "goods_id"));
}

void ProductViewController::subtractButton() {
    // Never below one piece.
    numberText->setText(std::to_string(std::max(1LL, integerValueOf(numberText->text()) - 1)));
}

void ProductViewController::addButton() {
    // An empty, non-numeric or negative field counts as 0 before adding one: "" becomes "1" and
    // "3" becomes "4".
    numberText->setText(std::to_string(std::max(0LL, integerValueOf(numberText->text())) + 1));
}

std::string ProductViewController::quantityText() const {
    // An empty, non-numeric or smaller field orders one piece.
    const long long quantity = numberText ? integerValueOf(numberText->text()) : 1;
    // Example: "0" or "abc" gives "1", and "4" stays "4".
    return std::to_string(std::max(1LL, quantity));
}

void ProductViewController::showCartTotals(const std::string& cartNum, const std::string& totalAmount) {
    if (integerValueOf(cartNum) >= 100) shopcartLabel->setFont(Font::systemFont(9));
    CartAdd::showCount(*shopcartLabel, cartNum);
    totalPrice->setText(totalAmount);
}

void ProductViewController::addToCart(const ProductModel& goods, const std::string& quantity,
                                      std::weak_ptr<TabBarController> reloadCartOf) {
    // The bottom bar shows the count and total from the add reply when the page still exists. The
    // page is captured weakly, so a pending add does not keep it alive. reloadCartOf, when given,
    // lets the cart tab reload once the add has landed.
    CartAdd::Options options;
    options.quantity = quantity;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    std::weak_ptr<ProductViewController> weak = self();
    options.added = [weak, reloadCartOf](const Json& reply) {
        const Json* data = Envelope::listData(reply);
        if (auto page = weak.lock())
            page->showCartTotals(textOf(singleValueAt(data, "goods_count")),
                                 "￥" + priceText(valueAt(data, "price_number")));
        // The cart tab may have loaded before this add landed.
        if (auto operations = std::dynamic_pointer_cast<TabBarOperations>(reloadCartOf.lock()))
            operations->reloadShopCartIfShowing();
    };
    CartAdd::send(goods, self(), std::move(options));
}

void ProductViewController::productCellAddCartButtonClick() {
    // A signed-out member first loses any open sheet and is then sent to log in; nothing is added.
    if (Session::isSignedOut()) {
        removeAction();
        QV_CallMethod::againLogin();
        return;
    }
    // The quantity comes from the option sheet's field once that exists, otherwise it is 1.
    addToCart(*goodsVo, quantityText());
}

void ProductViewController::bottomViewShopCarBtnIBAction1(Button& sender) {
    if (Session::isSignedOut()) {
        removeAction();
        QV_CallMethod::againLogin();
        return;
    }
    auto tabs = tabBarController();
    // The tab bar is passed only for "buy now", whose cart tab opens right after the add.
    addToCart(*goodsVo, quantityText(), sender.tag() == 2 ? tabs : nullptr);
    if (sender.tag() != 2) return;
    removeAction();
    if (!tabs) return;  // presented from a push message: no tab bar of its own
    // Index 2 is the cart tab. Its tab bar is shown again because this page hid it, and the stack
    // is popped to its root.
    tabs->setSelectedIndex(2);
    tabs->tabBar()->setHidden(false);
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void ProductViewController::bottomViewShopCarBtnIBAction() { settleFrom(*this); }

void ProductViewController::settleFrom(ViewController& page) {
    // A signed-out member is sent to log in instead of to the cart. A page with no tab bar stays
    // where it is.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    auto tabs = page.tabBarController();
    if (!tabs) return;
    tabs->setSelectedIndex(2);
    tabs->tabBar()->setHidden(false);
    if (auto nav = page.navigationController()) nav->popToRootViewControllerAnimated(true);
}

// MARK: tabs, detail and evaluations

void ProductViewController::titleButtonDidClick(Button& sender) {
    hideHud();
    // Hides any HUD and the photo viewer, and marks only the tapped title red.
    for (const auto& button : {goodsButton, detailButton, commentsButton}) button->setTitleColor(Color::black());
    sender.setTitleColor(kTitleRed);
    collectionView->setHidden(true);
    if (&sender == goodsButton.get()) {
        tableView->setHidden(false);
        web->setHidden(true);
        evauletaTabView->setHidden(true);
    } else if (&sender == detailButton.get()) {
        web->setHidden(false);
        tableView->setHidden(true);
        evauletaTabView->setHidden(true);
        // The detail page loads again on every tap of its title.
        loadWebPageWithString(textOf(goodsVo->gbContent));
    } else {
        // Each tap on the evaluation title starts again from page 1.
        pager.page = "1";
        pager.isremo = true;
        web->setHidden(true);
        tableView->setHidden(true);
        evauletaTabView->setHidden(false);
        sendRequestEvlauate();
    }
}

void ProductViewController::loadWebPageWithString(const std::string& address) {
    auto url = detailAddress(address);
    if (!url) return;
    // Ignores all caches and uses a 15-second timeout. An address rejected by detailAddress loads
    // nothing.
    web->loadRequest(URLRequest::requestWithURL(*url, URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData, 15));
}

void ProductViewController::webViewDidStartLoad(WebView&) {
    hideHud();
    showHudInView1(view(), kLoadingCaption);
}

void ProductViewController::webViewDidFinishLoad(WebView& webView) {
    hideHud();
    webView.stringByEvaluatingJavaScriptFromString(kViewportScript);
}

void ProductViewController::didFailLoadWithError(WebView&, const WebError&) {
    hideHud();
    showHint("加载失败,请重试", -200);
}

void ProductViewController::loadNewStatus() {
    pager.loadNew();
    // The refresh animation ends at once, before the request returns.
    evauletaTabView->header()->endRefreshing();
    sendRequestEvlauate();
}

void ProductViewController::loadMoreStatus() {
    pager.loadMore();
    evauletaTabView->footer()->endRefreshing();
    sendRequestEvlauate();
}

void ProductViewController::sendRequestEvlauate() {
    auto request = ShopRequest::bareApi("buycomments", "comments_list");
    request.set("goods_id", goodsVo->productID);
    request.set("curpage", pager.page);
    request.set("userid", Session::userid());
    request.set("store_id", storeId());
    StandardOptions options;
    options.handlesSessionEnd = false;
    std::weak_ptr<ProductViewController> weak = self();
    sendStandard(request, replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto page = weak.lock();
                      if (!page) return;
                      const Json* data = Envelope::listData(reply);
                      // An empty or non-object data leaves both the list and the stars as they
                      // were.
                      if (!data || !data->is_object() || data->empty()) return;
                      page->strNumber =
                          static_cast<long>(integerValue(valueAt(valueAt(data, "goods_evaluate_info"), "star_average")));
                      std::vector<KHEvauletList> list;
                      if (const Json* comments = valueAt(data, "comments"); comments && comments->is_array())
                          for (const auto& entry : *comments) list.push_back(KHEvauletList::fromComment(entry));
                      page->configuration(std::move(list));
                  },
                  [weak](const Json&) {
                      if (auto page = weak.lock()) page->pager.stepBack();
                  },
                  [weak] {
                      if (auto page = weak.lock()) page->pager.stepBack();
                  }});
}

void ProductViewController::configuration(std::vector<KHEvauletList> list) {
    // pager.merge combines the new list with evluateArray. If the result is empty, a notice is
    // shown as the table header; otherwise the header is given a near-zero height.
    pager.merge(evluateArray, std::move(list));
    if (evluateArray.empty()) {
        auto notice = std::make_shared<View>(Rect(0, 0, W(), 100));
        notice->setBackgroundColor(Color::clear());
        auto label = makeLabel({0, 80, W(), 20}, 14, Color::black());
        label->setText("暂时还没有评论,快成为第一个评论的人吧 !");
        label->setTextAlignment(TextAlignment::Center);
        notice->addSubview(label);
        evauletaTabView->setTableHeaderView(notice);
    } else {
        auto none = std::make_shared<View>(Rect(0, 0, W(), kVanishing));
        none->setBackgroundColor(Color::clear());
        evauletaTabView->setTableHeaderView(none);
    }
    evauletaTabView->reloadData();
}

// MARK: favourite and share

void ProductViewController::productCellCollectionButtonClick() {
    // The current flag decides between add and delete. On success the flag is flipped here and the
    // goods table is reloaded, which redraws the head cell's icon and label without a new goods
    // request.
    const bool remove = goodsVo->isFavorite == "1";
    auto request = ShopRequest::bareApi("member_favorites", remove ? "favorites_del" : "favorites_add");
    // The page has no favourite record id: the server takes the goods id in its place.
    request.set(remove ? "fav_id" : "goods_id", goodsVo->productID);
    request.set("userid", Session::userid());
    request.set("store_id", storeId());
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    auto page = self();
    sendStandard(request, replyScreen(), options,
                 {[page, remove](const Json&) {
                      page->goodsVo->isFavorite = remove ? "0" : "1";
                      page->UIViewController_HUD::showHint(remove ? "取消收藏成功" : "收藏成功", 50);
                      page->tableView->reloadData();
                  },
                  {},
                  {}});
}

void ProductViewController::productCellShareButtonClick(const std::shared_ptr<Button>& shareButton) {
    // Shares the page's own goods from the head cell's share button, with no direct platforms.
    shareGoods(self(), goodsVo, shareButton, {});
}

void ProductViewController::shareGoods(const std::shared_ptr<ViewController>& page,
                                       const std::shared_ptr<ProductModel>& goods,
                                       const std::shared_ptr<Button>& anchorButton, std::vector<int> direct) {
    // A signed-out member is sent to log in and nothing is shared.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    std::weak_ptr<ViewController> weak = page;
    std::weak_ptr<Button> anchor = anchorButton;
    // The share picture is loaded first; when none arrives, "HeadPortrait" is used. The goods
    // record is held strongly, while the page and the anchor button are held weakly, so the sheet
    // may open with no anchor if the button is gone.
    PictureFetch().fetch(textOf(goods->shareImage), [weak, goods, anchor, direct](std::optional<Image> picture) {
        // The page went away while the picture loaded.
        if (!weak.lock()) return;
        const auto& record = goods;
        const Image image = picture ? *picture : Image::named("HeadPortrait");
        const ProductModel& goods = *record;
        ShareParams params;
        params.enableUseClientShare();
        params.setupShareParams(textOf(goods.shareDesc), {image}, textOf(goods.shareUrl), textOf(goods.shareTitle),
                                ShareContentType::Auto);
        params.setupQQParams(textOf(goods.shareDesc), textOf(goods.shareTitle), textOf(goods.shareUrl), image, Image(),
                             ShareContentType::WebPage, SharePlatform::QZone);
        auto sheet = ShareService::shared().showShareActionSheet(
            anchor.lock(), {}, params,
            [](ShareResponseState state, int, const std::optional<ShareError>& error, bool) {
                if (state == ShareResponseState::Success)
                    QV_UIAlertView::showMessage("", "分享成功", std::string("确定"), std::nullopt);
                else if (state == ShareResponseState::Fail)
                    QV_UIAlertView::showMessage(error ? error->description : "", "分享失败", std::string("确定"), std::nullopt);
            });
        // The direct platforms are set only when a sheet was returned.
        if (sheet) sheet->directSharePlatforms = direct;
    });
}
