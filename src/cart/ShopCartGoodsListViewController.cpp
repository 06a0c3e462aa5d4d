/*
 * Shows the goods lines of the order being settled, read once from member_cart/cart_show_list,
 * with one table section and one fixed-height order-detail card per line. viewDidLoad builds the
 * navigation and table and then sends the request. The reply's listData "cart_list" objects become
 * ProductModel lines, which configuration appends to goodsArray before reloading, or replaces with
 * a "没有商品" hint when there are none. Tapping a line whose goodsType is "9" opens the bundle panel:
 * a dimmed, tappable cover on the list plus a white panel on the navigation controller's view,
 * held until offScroll removes and clears them, which the back button also does.
 */
#include "cart/ShopCartGoodsListViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "orders/FXMyOrderDetailCell.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
// A line of cart_show_list.
std::shared_ptr<ProductModel> lineFrom(const Json& element) {
    // Only these five fields are filled from the element; every other field keeps what
    // ProductModel's constructor gives it.
    auto line = std::make_shared<ProductModel>();
    line->productImage = textAt(element, "goods_image_url");
    line->productName = textAt(element, "goods_name");
    line->nums = textAt(element, "goods_num");
    line->productPrice = priceText(valueAt(element, "goods_price"));
    line->goodsTotalAmount = priceText(valueAt(element, "goods_sum"));
    return line;
}
}  // namespace

std::shared_ptr<ShopCartGoodsListViewController> ShopCartGoodsListViewController::create(const std::string& cartIds) {
    // Built with new because the constructor is protected, which std::make_shared cannot reach.
    auto screen = std::shared_ptr<ShopCartGoodsListViewController>(new ShopCartGoodsListViewController());
    screen->cartIds = cartIds;
    return screen;
}

void ShopCartGoodsListViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUptableView();
    tableArrayFromNetwork();
}

void ShopCartGoodsListViewController::setupNav() {
    navigationItem().setTitle("详情");
    setupBackItem();
}

void ShopCartGoodsListViewController::setUptableView() {
    tableView = addListTable(TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
}

void ShopCartGoodsListViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_cart", "cart_show_list")
                       .set("cart_show_ids", cartIds)
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId());
    // Held weakly so a reply arriving after the screen is gone does nothing.
    std::weak_ptr<ShopCartGoodsListViewController> weak = sharedAs<ShopCartGoodsListViewController>();
    // Only a success handler is given, and this request does not ask for session-end handling.
    sendStandard(request, replyScreen(), {.handlesSessionEnd = false}, {.success = [weak](const Json& reply) {
                     auto self = weak.lock();
                     if (!self) return;
                     std::vector<std::shared_ptr<ProductModel>> lines;
                     const Json* list = valueAt(Envelope::listData(reply), "cart_list");
                     // A missing or empty "cart_list" leaves lines empty, so configuration shows
                     // the hint; elements that are not objects are skipped.
                     if (!QV_CommonTool::isEmptyArray(list)) {
                         for (const auto& element : *list)
                             if (element.is_object()) lines.push_back(lineFrom(element));
                     }
                     self->configuration(std::move(lines));
                 }});
}

void ShopCartGoodsListViewController::configuration(std::vector<std::shared_ptr<ProductModel>> lines) {
    // With no lines the table is not reloaded and goodsArray stays as it was.
    if (lines.empty()) {
        showHint("没有商品", 50);
        return;
    }
    // This appends rather than replaces, and it holds a single reply only because
    // tableArrayFromNetwork runs just once, from viewDidLoad.
    for (auto& line : lines) goodsArray.push_back(std::move(line));
    tableView->reloadData();
}

// One section per line, so the 1-point header and 5-point footer are what separate the cards.
long ShopCartGoodsListViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(goodsArray.size());
}

long ShopCartGoodsListViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::optional<double> ShopCartGoodsListViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 120;
}

std::optional<double> ShopCartGoodsListViewController::heightForHeaderInSection(TableView&, long) { return 1; }

std::optional<double> ShopCartGoodsListViewController::heightForFooterInSection(TableView&, long) { return 5; }

std::shared_ptr<TableViewCell> ShopCartGoodsListViewController::cellForRowAtIndexPath(TableView& table,
                                                                                      const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<FXMyOrderDetailCell>(table, kCellIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // The section indexes goodsArray; if the index is out of range, the cell is returned unfilled.
    const auto index = static_cast<std::size_t>(indexPath.section);
    if (index < goodsArray.size()) cell->fillGoods(*goodsArray[index]);
    return cell;
}

void ShopCartGoodsListViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.section);
    if (index >= goodsArray.size()) return;
    const auto& line = *goodsArray[index];
    auto nav = navigationController();
    // Only bundle lines ("9") open the panel, and only under a navigation controller; a non-null
    // BGView means a panel is already up, so a second tap does not stack another.
    if (line.goodsType == std::optional<std::string>("9") && nav && !BGView) {
        BGView = setUpDetailView(line);
        nav->view()->addSubview(BGView);
    }
    view()->endEditing(true);
}

std::shared_ptr<View> ShopCartGoodsListViewController::setUpDetailView(const ProductModel& line) {
    const auto& screen = Screen::main();
    const double W = screen.width();
    // A dimmed cover over the list; a tap on it closes the panel.
    visualEffectView = std::make_shared<View>(Rect(0, 0, W, screen.height()));
    visualEffectView->setBackgroundColor(Color::black());
    visualEffectView->setAlpha(0.4);
    visualEffectView->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>(this, &ShopCartGoodsListViewController::offScroll));
    view()->addSubview(visualEffectView);

    // The panel is 200 high and centred vertically: on a 600-high view it spans y 200 to 400.
    auto panel = std::make_shared<View>(Rect(0, view()->frame().height() / 2 - 100, W, 200));
    panel->setBackgroundColor(Color::white());
    auto title = std::make_shared<Label>(Rect(0, 0, W, 50));
    title->setText("套餐详情");
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(Font::systemFont(15));
    panel->addSubview(title);
    auto line1 = std::make_shared<View>(Rect(0, 50, panel->frame().width(), 1));
    line1->setBackgroundColor(Color::lightGray());
    panel->addSubview(line1);
    const std::string plan = shownText(line.planDetailInfo);
    const Font font = Font::systemFont(13);
    // The plan text height is capped at 140, so starting at y 60 it ends by y 200, the panel's
    // bottom; an empty plan gives a zero-height label.
    const double height = plan.empty() ? 0
                                       : std::min(140.0, TextMeasurer::shared().boundingSize(plan, font, {W - 20, 2000}).height);
    auto planLabel = std::make_shared<Label>(Rect(10, 60, W - 20, height));
    planLabel->setText(plan);
    planLabel->setFont(font);
    planLabel->setNumberOfLines(0);
    panel->addSubview(planLabel);
    detailView = panel;
    return panel;
}

void ShopCartGoodsListViewController::offScroll() {
    // Each of the cover, panel and BGView is removed if set and then reset, so the next bundle tap
    // can open a fresh panel; with nothing open this does nothing.
    for (auto* part : {&visualEffectView, &detailView, &BGView}) {
        if (*part) (*part)->removeFromSuperview();
        part->reset();
    }
}

// The panel is closed first because it sits on the navigation controller's view, not this
// screen's, and would stay behind after leaving.
void ShopCartGoodsListViewController::leftBtnDidClick() {
    offScroll();
    QV_ViewController::leftBtnDidClick();
}
