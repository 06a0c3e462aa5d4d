/*
 * Shows a bundle offer: a head row with pictures, name and prices, then one section per price tier
 * listing its items, plus a second tab with the description as text. create stores the goods and
 * how the page was opened. viewDidLoad builds the two-tab title and sends request 0202; apply
 * copies its reply into goodsVo and the tiers, then rebuilds the table, the hidden web view and
 * the bottom bar. Required items go into chooseArray and chosen ones into selectedArray; row taps
 * change selectedArray within each tier's limit, and adding to the cart sends the chosen items'
 * schemePriceInfo keys joined by commas. The bottom bar's cart count and total start from the
 * session and are refreshed from the cart-add reply.
 */
#include "product/FreshDetailsViewController.h"

#include <algorithm>

#include "foundation/KNButton.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "foundation/Value.h"
#include "platform/kits/ShareService.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/web/HtmlText.h"
#include "product/CartAdd.h"
#include "product/FreshDetailsCell.h"
#include "product/ProductViewController.h"

using namespace platform;

namespace {
// Red marks the active tab title; pink marks the cart badge and the two bottom buttons.
const Color kTitleRed = Color::rgb(224, 3, 5);
const Color kPink = Color::rgb(251, 124, 175);

// The description's visible text as a page of plain text: markup that the
// text spells out (encoded in the description) is shown, never run.
std::string plainTextPage(const std::string& text) {
    std::string out;
    // Each of the five markup characters becomes its entity and each line break becomes a <br>, so
    // a<b followed by a new line becomes a&lt;b<br>.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '\n': out += "<br>"; break;
            default: out += c;
        }
    }
    return out;
}

bool sameItem(const std::shared_ptr<FreshDetailsGoodsListVo>& a, const std::shared_ptr<FreshDetailsGoodsListVo>& b) {
    // Items are matched by their schemePriceInfo key, not by pointer.
    return a->schemePriceInfo == b->schemePriceInfo;
}
}  // namespace

std::shared_ptr<FreshDetailsViewController> FreshDetailsViewController::create(const std::shared_ptr<ProductModel>& goods,
                                                                               long where) {
    auto page = std::shared_ptr<FreshDetailsViewController>(new FreshDetailsViewController());
    // A null goods is replaced by an empty model, so goodsVo is never null after this.
    page->goodsVo = goods ? goods : ProductModel::create();
    page->where = where;
    page->presentedModally = where == 2;
    return page;
}

void FreshDetailsViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    tableArrayFromNetwork();
}

void FreshDetailsViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void FreshDetailsViewController::setupNav() {
    setupBackItem();
    // A 150-wide title view is split at 75 by a thin divider into the two tabs; the goods tab
    // starts active, in red.
    auto title = std::make_shared<View>(Rect(0, 0, 150, 44));
    auto divider = std::make_shared<View>(Rect(75, 12, 1, 20));
    divider->setBackgroundColor(Color::rgb(178, 178, 178));
    title->addSubview(divider);
    goodsButton = Button::create(ButtonType::Custom, {0, 0, 75, 44});
    goodsButton->setTitle("商品");
    goodsButton->setTitleColor(kTitleRed);
    detailButton = Button::create(ButtonType::Custom, {75, 0, 75, 44});
    detailButton->setTitle("详情");
    detailButton->setTitleColor(Color::black());
    for (const auto& button : {goodsButton, detailButton}) {
        button->titleLabel()->setFont(Font::systemFont(15));
        // Both tabs share one handler, which tells them apart by pointer.
        button->addTarget(this, &FreshDetailsViewController::titleButtonDidClick, ControlEvent::TouchUpInside);
        title->addSubview(button);
    }
    navigationItem().setTitleView(title);
}

void FreshDetailsViewController::leftBtnDidClick() {
    // A where of 2 dismisses the modal page and 1 pops it; any other value leaves the back button
    // with no effect.
    if (where == 2) {
        dismissViewControllerAnimated(true);
    } else if (where == 1) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

// ---------------------------------------------------------------- the bundle

void FreshDetailsViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::action("0202", true, true);
    request.set("goodsId", goodsVo->productID);
    request.set("shop", goodsVo->shopId);
    // "03" is an ordinary refusal here: its message shows in the alert.
    StandardOptions options;
    options.handlesSessionEnd = false;
    // Only a weak reference is captured, so the reply is dropped if the page has gone.
    std::weak_ptr<FreshDetailsViewController> weak = self();
    sendStandard(request, replyScreen(), options, {[weak](const Json& reply) {
                     if (auto page = weak.lock()) page->apply(reply);
                 },
                 {},
                 {}});
}

void FreshDetailsViewController::apply(const Json& reply) {
    ProductModel& goods = *goodsVo;
    goods.productID = textAt(reply, "gbId");
    goods.productName = textAt(reply, "gbTitle");
    goods.gbContent = textAt(reply, "gbContent");
    goods.productPrice = priceText(valueAt(reply, "gpSalePrice"));
    goods.modulecode = textAt(reply, "modulecode");
    goods.shareUrl = textAt(reply, "shareUrl");
    goods.imageList.clear();
    // Only an array imageList fills the pictures; otherwise the list stays empty and makeHeadCell
    // adds no carousel.
    if (const Json* images = valueAt(reply, "imageList"); images && images->is_array())
        for (const auto& image : *images) goods.imageList.push_back(textOf(image));
    goods.productOldprice = priceText(valueAt(reply, "gbMarketPrice"));
    goods.shopId = textAt(reply, "shopId");
    goods.activityId = textAt(reply, "activityId");
    goods.activityName = textAt(reply, "activityName");
    goods.activityTitle = textAt(reply, "activityTitle");
    goods.nums = textAt(reply, "nums");
    goods.bagIcon = textAt(reply, "bagIcon");
    goods.goodsStock = textAt(reply, "goodsStock");
    goods.goodsType = textAt(reply, "goodsType");
    goods.isFavorite = textAt(reply, "isFavorite");
    goods.remainingTime = textAt(reply, "remainingTime");
    goods.shareTitle = textAt(reply, "shareTitle");
    goods.shareImage = textAt(reply, "shareImage");
    goods.shareDesc = textAt(reply, "shareDesc");

    tiers.clear();
    // schemepriceList keeps each raw tier entry, in reply order, alongside the parsed tiers.
    goods.schemepriceList = Json::array();
    if (const Json* list = valueAt(reply, "schemepriceList"); list && list->is_array()) {
        for (const auto& entry : *list) {
            auto tier = std::make_shared<FreshDetailsPriceListVo>();
            tier->gspCheckNum = textAt(entry, "gspCheckNum");
            tier->gspGoodsNum = textAt(entry, "gspGoodsNum");
            tier->gspId = textAt(entry, "gspId");
            tier->gspTitle = textAt(entry, "gspTitle");
            if (const Json* items = valueAt(entry, "schemeGoodsList"); items && items->is_array()) {
                for (const auto& row : *items) {
                    auto item = std::make_shared<FreshDetailsGoodsListVo>();
                    item->gsprChangeType = textAt(row, "gsprChangeType");
                    item->gsprGbCover = textAt(row, "gsprGbCover");
                    item->gsprGbName = textAt(row, "gsprGbName");
                    item->gsprGbNum = textAt(row, "gsprGbNum");
                    item->gsprIsDefault = textAt(row, "gsprIsDefault");
                    item->schemePriceInfo = textAt(row, "schemePriceInfo");
                    tier->schemeGoodsList.push_back(item);
                    // An item goes into chooseArray when it is required and into selectedArray
                    // when it is chosen by default; a required item that is also a default is in
                    // both.
                    if (intValueOf(item->gsprChangeType) == 1) chooseArray.push_back(item);
                    if (intValueOf(item->gsprIsDefault) == 1) selectedArray.push_back(item);
                }
            }
            tiers.push_back(tier);
            goods.schemepriceList.push_back(entry);
        }
    }
    // The table, web view and bottom bar each replace any copy from an earlier reply, and the web
    // view starts hidden.
    setUptableView();
    setUpWebView();
    // The page gets its buttons whatever tab shows; 详情 keeps showing the description.
    setupViewBottomView();
    if (select == 1) {
        tableView->setHidden(true);
        web->setHidden(false);
        loadWebPageWithString(textOf(goodsVo->gbContent));
    }
}

// ---------------------------------------------------------------- views

void FreshDetailsViewController::setUptableView() {
    const double V = view()->frame().height();
    if (tableView) tableView->removeFromSuperview();
    // The table and the web view share the area above the 55-high bottom bar.
    tableView = std::make_shared<TableView>(Rect(0, 0, view()->frame().width(), V - 55), TableViewStyle::Grouped);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    view()->addSubview(tableView);
}

void FreshDetailsViewController::setUpWebView() {
    const double V = view()->frame().height();
    if (web) web->removeFromSuperview();
    web = std::make_shared<WebView>(Rect(0, 0, view()->frame().width(), V - 55));
    web->setBackgroundColor(Color::clear());
    web->scrollView()->setShowsVerticalScrollIndicator(false);
    web->scrollView()->setShowsHorizontalScrollIndicator(false);
    web->scrollView()->setDirectionalLockEnabled(true);
    web->setDelegate(self());
    web->setHidden(true);
    view()->addSubview(web);
}

void FreshDetailsViewController::setupViewBottomView() {
    const double W = Screen::main().width(), V = view()->frame().height();
    if (bottomView) bottomView->removeFromSuperview();
    bottomView = std::make_shared<View>(Rect(0, V - 55, W, 55));
    bottomView->setBackgroundColor(Color::rgb(61, 67, 76));
    auto icon = Button::create(ButtonType::Custom, {15, 15, 25, 25});
    icon->setBackgroundImage(Image::named("car"));
    bottomView->addSubview(icon);
    shopcartLabel = std::make_shared<Label>(Rect(icon->frame().maxX() - 5, 10, 20, 20));
    shopcartLabel->setBackgroundColor(kPink);
    shopcartLabel->setTextColor(Color::white());
    shopcartLabel->setTextAlignment(TextAlignment::Center);
    shopcartLabel->layer().cornerRadius = 10;
    shopcartLabel->setClipsToBounds(true);
    bottomView->addSubview(shopcartLabel);
    totalPrice = std::make_shared<Label>(
        Rect(icon->frame().maxX() + 30, 12.5, W - icon->frame().maxX() - 2 * W / 5 - 80, 30));
    totalPrice->setTextColor(Color::white());
    totalPrice->setTextAlignment(TextAlignment::Left);
    bottomView->addSubview(totalPrice);
    // The badge and total start from the session's values and are replaced when a cart add
    // succeeds.
    showCartTotals(Session::cartNum(), Session::cartTotalAmount());
    auto settle = KNButton::create({4 * W / 5 - 10, 10, W / 5, 35});
    settle->setTitle("去结算");
    settle->titleLabel()->setFont(Font::systemFont(15));
    settle->setBackgroundColor(kPink);
    settle->addTarget(this, &FreshDetailsViewController::bottomViewShopCarBtnIBAction, ControlEvent::TouchUpInside);
    bottomView->addSubview(settle);
    // On a 375-wide screen, the add button runs from 185 to 280 and the settle button from 290 to
    // 365.
    addShopCartButton = KNButton::create({3 * W / 5 - 40, 10, W / 5 + 20, 35});
    addShopCartButton->setTitle("加入购物车");
    addShopCartButton->titleLabel()->setFont(Font::systemFont(15));
    // Goods without a positive stock get a grey add button that cannot be tapped.
    const bool inStock = integerValueOf(textOf(goodsVo->goodsStock)) > 0;
    addShopCartButton->setBackgroundColor(inStock ? kPink : Color::lightGray());
    addShopCartButton->setUserInteractionEnabled(inStock);
    addShopCartButton->addTarget(this, &FreshDetailsViewController::addShopCartBtnIBAction,
                                 ControlEvent::TouchUpInside);
    bottomView->addSubview(addShopCartButton);
    view()->addSubview(bottomView);
}

void FreshDetailsViewController::showCartTotals(const std::string& count, const std::string& total) {
    // Counts of 100 or more use a 9-point font so they fit the 20-wide round badge.
    shopcartLabel->setFont(Font::systemFont(integerValueOf(count) >= 100 ? 9 : 12));
    CartAdd::showCount(*shopcartLabel, count);
    totalPrice->setText(total);
}

std::shared_ptr<ProductCell> FreshDetailsViewController::makeHeadCell() {
    auto head = std::make_shared<ProductCell>();
    if (!goodsVo->imageList.empty()) {
        // The carousel is made once and kept, so each new head cell gets the same view added
        // rather than a new one.
        if (!imagePlayerView) {
            imagePlayerView = CycleScrollView::create({0, 0, view()->frame().width(), 250}, goodsVo->imageList,
                                                      CycleScrollView::DisplayMode::Fit, Image::named("placeholder"));
            imagePlayerView->setBackgroundColor(Color::white());
            imagePlayerView->setPageControlAlignment(CycleScrollView::PageControlAlignment::Center);
            imagePlayerView->setPageDotColor(Color::clear());
        }
        head->contentView()->addSubview(imagePlayerView);
    }
    head->delegate = self();
    head->needCalculateWidthContent(*goodsVo);
    head->nameLabel->setText(shownText(goodsVo->productName));
    head->priceLabel->setText(shownAround("￥", goodsVo->productPrice, ""));
    ProductCell::showOldPrice(*head->oldpriceLabel, goodsVo->productOldprice, "原价￥");
    // The activity line shows only when both the name and the remaining time are present, joined
    // by a comma.
    if (!QV_CommonTool::isEmpty(goodsVo->activityName) && !QV_CommonTool::isEmpty(goodsVo->remainingTime))
        head->activityLabel->setText(textOf(goodsVo->activityName) + "," + textOf(goodsVo->remainingTime));
    // The head row hides its collect control, its line and its own cart button, since the bottom
    // bar handles adding.
    for (const auto& hidden : std::initializer_list<std::shared_ptr<View>>{head->collectButton, head->collectLabel,
                                                                          head->line1, head->shopcartBtn})
        hidden->setHidden(true);
    head->activityDescriptionLabel->setText(shownText(goodsVo->activityTitle));
    head->setSelectionStyle(TableViewCellSelectionStyle::None);
    productcell = head;
    return head;
}

// ---------------------------------------------------------------- table

long FreshDetailsViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(tiers.size()) + 1; }

// Section 0 is the head row, section s lists the items of tier s-1, and a section past the last
// tier has no rows.
long FreshDetailsViewController::numberOfRowsInSection(TableView&, long section) {
    if (section == 0) return 1;
    const auto index = static_cast<std::size_t>(section - 1);
    return index < tiers.size() ? static_cast<long>(tiers[index]->schemeGoodsList.size()) : 0;
}

std::shared_ptr<TableViewCell> FreshDetailsViewController::cellForRowAtIndexPath(TableView& table,
                                                                                 const IndexPath& indexPath) {
    if (indexPath.section == 0) return makeHeadCell();
    auto cell = std::dynamic_pointer_cast<FreshDetailsCell>(table.dequeueReusableCell("FreshDetailsCell"));
    if (!cell) cell = std::make_shared<FreshDetailsCell>();
    // at() throws std::out_of_range for a section or row beyond the parsed tiers.
    const auto& items = tiers.at(static_cast<std::size_t>(indexPath.section - 1))->schemeGoodsList;
    const auto& item = *items.at(static_cast<std::size_t>(indexPath.row));
    const std::string name = shownText(item.gsprGbName);
    cell->label->setText(name);
    cell->needCalculateWidthContent(name);
    setImageWithURL(cell->goodsImageView, item.gsprGbCover, Image::named("HeadPortrait"));
    // The tick and the mark follow the item's current flags, which didSelectRowAtIndexPath changes
    // before it reloads.
    cell->checkImageView->setHidden(intValueOf(item.gsprIsDefault) != 1);
    cell->selectLabel->setHidden(intValueOf(item.gsprChangeType) != 1);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> FreshDetailsViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.section != 0) return 70;
    // The head row is as high as the head laid out for this record.
    ProductCell measure;
    measure.needCalculateWidthContent(*goodsVo);
    return measure.viewHeight;
}

std::optional<double> FreshDetailsViewController::heightForHeaderInSection(TableView&, long section) {
    return section == 0 ? 10 : 40;
}

std::optional<double> FreshDetailsViewController::heightForFooterInSection(TableView&, long) { return 1e-9; }

std::shared_ptr<View> FreshDetailsViewController::viewForHeaderInSection(TableView&, long section) {
    if (section == 0) return nullptr;
    const auto index = static_cast<std::size_t>(section - 1);
    if (index >= tiers.size()) return nullptr;
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 40));
    header->setBackgroundColor(Color::clear());
    auto caption = std::make_shared<Label>(Rect(10, 0, W - 20, 40));
    caption->setTextAlignment(TextAlignment::Left);
    caption->setBackgroundColor(Color::clear());
    caption->setFont(Font::systemFont(14));
    const auto& tier = *tiers[index];
    // "3选2" reads only with both of its numbers.
    const std::string offered = shownText(tier.gspGoodsNum);
    const std::string most = shownText(tier.gspCheckNum);
    // A title A with gspGoodsNum 3 and gspCheckNum 2 reads "A     3选2"; if either number is
    // missing, only the title shows.
    caption->setText(shownText(tier.gspTitle) + (offered.empty() || most.empty() ? "" : "     " + offered + "选" + most));
    header->addSubview(caption);
    return header;
}

void FreshDetailsViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.section == 0) return;
    const auto index = static_cast<std::size_t>(indexPath.section - 1);
    if (index >= tiers.size()) return;
    auto& tier = *tiers[index];
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= tier.schemeGoodsList.size()) return;
    const auto item = tier.schemeGoodsList[static_cast<std::size_t>(indexPath.row)];
    auto matches = [&item](const auto& other) { return sameItem(other, item); };
    // A required item cannot be unchosen; the tap only shows a hint.
    if (std::any_of(chooseArray.begin(), chooseArray.end(), matches)) {
        showHint("此商品为必选商品，不可取消");
        return;
    }
    // Tapping a chosen item unchooses it: the item is removed from selectedArray and its flag is
    // cleared, so the tick disappears on reload.
    if (auto chosen = std::find_if(selectedArray.begin(), selectedArray.end(), matches); chosen != selectedArray.end()) {
        selectedArray.erase(chosen);
        item->gsprIsDefault = "0";
        tableView->reloadData();
        return;
    }
    // The limit counts this tier's items flagged as chosen, required ones included. With
    // gspCheckNum 2 and two flagged items, a third tap shows the hint with 2 and changes nothing.
    const auto count = std::count_if(tier.schemeGoodsList.begin(), tier.schemeGoodsList.end(),
                                     [](const auto& other) { return intValueOf(other->gsprIsDefault) == 1; });
    const int most = intValueOf(tier.gspCheckNum);
    if (count < most) {
        selectedArray.push_back(item);
        item->gsprIsDefault = "1";
    } else {
        // The number the choice was held to: a tier without one allows none.
        showHint("此档位只可以选择" + std::to_string(most) + "件商品哦");
    }
    tableView->reloadData();
}

// ---------------------------------------------------------------- tabs and description

void FreshDetailsViewController::titleButtonDidClick(Button& sender) {
    goodsButton->setTitleColor(Color::black());
    detailButton->setTitleColor(Color::black());
    sender.setTitleColor(kTitleRed);
    const bool detail = &sender == detailButton.get();
    // select is kept so that a reply arriving later opens on the tab the user picked.
    select = detail ? 1 : 0;
    // Before the goods reply the page has neither table nor web view yet.
    if (!tableView || !web) return;
    tableView->setHidden(detail);
    web->setHidden(!detail);
    if (detail) loadWebPageWithString(textOf(goodsVo->gbContent));
}

void FreshDetailsViewController::loadWebPageWithString(const std::string& html) {
    // htmlToText first reduces the description to text, then plainTextPage escapes it, so the web
    // view shows it as text.
    web->loadHTMLString(plainTextPage(htmlToText(html)), "");
}

void FreshDetailsViewController::webViewDidStartLoad(WebView&) {
    // Any earlier loading indicator is hidden first, so only one shows at a time.
    hideHud();
    showHudInView1(view(), kLoadingCaption);
}

void FreshDetailsViewController::webViewDidFinishLoad(WebView&) { hideHud(); }

void FreshDetailsViewController::didFailLoadWithError(WebView&, const WebError&) {
    hideHud();
    showHint("加载失败,请重试", -200);
}

// ---------------------------------------------------------------- buying and sharing

std::string FreshDetailsViewController::extInfo() const {
    std::string keys;
    // The keys follow selectedArray's order, so items a then b give "a,b"; no items give an empty
    // string.
    for (const auto& item : selectedArray) keys += (keys.empty() ? "" : ",") + item->schemePriceInfo;
    return keys;
}

void FreshDetailsViewController::addShopCartBtnIBAction() {
    // A signed-out user is sent to log in and no cart request is made.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    if (selectedArray.empty()) {
        showHint("商品选择不能为空", 50);
        return;
    }
    CartAdd::ActionOptions options;
    options.extInfo = extInfo();
    std::weak_ptr<FreshDetailsViewController> weak = self();
    // On success, the badge and total are refreshed from the reply's cartNum and totalAmount, but
    // only if the page still exists.
    options.added = [weak](const Json& reply) {
        if (auto page = weak.lock())
            page->showCartTotals(textOf(singleValueAt(reply, "cartNum")),
                                 "￥" + priceText(valueAt(reply, "totalAmount")));
    };
    CartAdd::sendAction(*goodsVo, self(), options);
}

void FreshDetailsViewController::bottomViewShopCarBtnIBAction() { ProductViewController::settleFrom(*this); }

void FreshDetailsViewController::productCellShareButtonClick(const std::shared_ptr<Button>& shareButton) {
    // Shares the goods to Sina Weibo only, passing the head cell's share button along.
    ProductViewController::shareGoods(self(), goodsVo, shareButton, {SharePlatform::SinaWeibo});
}
