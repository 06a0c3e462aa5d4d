/*
 * Runs the points mall screen. viewDidLoad builds the tab bar and the table, then the bottom bar
 * when select is 0, and sends request 0120. The reply only decides whether the two fixed goods
 * from builtInEntries are shown, and configuration adds them to dataArray, one goods per table
 * section. The tab buttons set buttonTag, which picks whether each row shows the points text or
 * the points-plus-cash text, then reload the table. Row cart taps reach CartAdd through the cell
 * delegate, and the settle button hands off to ProductViewController.
 */
#include "product/KHSpendViewController.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "product/CartAdd.h"
#include "product/ProductViewController.h"

using namespace platform;

namespace {
const Color kPink = Color::rgb(245, 99, 160);
const char* const kReuseId = "KHSpendViewController";

// Screen width and height, read again on each call.
double SW() { return Screen::main().width(); }
double SH() { return Screen::main().height(); }

// The selected tab gets the selected background and a white title; the other gets the unselected
// background and black.
void showTab(Button& button, bool selected) {
    button.setBackgroundImage(Image::named(selected ? "selectedButton" : "unSelectedButton"));
    button.setTitleColor(selected ? Color::white() : Color::black());
}
}  // namespace

std::shared_ptr<KHSpendViewController> KHSpendViewController::create() {
    // The constructor is private, so instances come only from here as a shared_ptr, which self()
    // and the weak captures in tableArrayFromNetwork rely on.
    return std::shared_ptr<KHSpendViewController>(new KHSpendViewController());
}

std::vector<std::shared_ptr<ProductModel>> KHSpendViewController::builtInEntries() {
    struct Entry {
        const char *name, *oldPrice, *points;
    };
    // Both entries share the image, price and cash texts; only the name, old price and points
    // differ.
    static const Entry kEntries[] = {{"商品名字名字我还得比我好不好使", "￥1222", "12111000积分"},
                                     {"商品名字名字我还得比我好不好吧", "￥12", "12000积分"}};
    std::vector<std::shared_ptr<ProductModel>> entries;
    for (const auto& entry : kEntries) {
        auto goods = ProductModel::create();
        goods->productName = entry.name;
        goods->productImage = "img3";
        goods->productPrice = "3000";
        goods->productOldprice = entry.oldPrice;
        goods->intergal = entry.points;
        goods->cash = "688+12000积分";
        entries.push_back(goods);
    }
    return entries;
}

void KHSpendViewController::viewDidLoad() {
    // Order matters: the 50-pt tab bar comes first because the table starts at y 50, and the
    // bottom bar is added after the table so it is drawn over it.
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("积分商城");
    setupBackItem();
    collectBtn();
    setUpTabView();
    if (select == 0) setupViewBottomView();
    tableArrayFromNetwork();
}

// ---------------------------------------------------------------- tabs

void KHSpendViewController::collectBtn() {
    auto bar = std::make_shared<View>(Rect(0, 0, SW(), 50));
    bar->setBackgroundColor(Color::clear());
    view()->addSubview(bar);
    // The buttons are 40 high inside the 50-high bar, each half the screen wide.
    cashBtn = Button::create(ButtonType::System, {0, 0, SW() * 0.5, 40});
    cashBtn->setTitle("积分兑换");
    intergalBtn = Button::create(ButtonType::System, {SW() * 0.5, 0, SW() * 0.5, 40});
    intergalBtn->setTitle("积分加现金");
    // Both tabs share one handler, which tells them apart by comparing the button's address with
    // intergalBtn.
    for (const auto& button : {cashBtn, intergalBtn}) {
        button->setTitleColor(Color::black());
        button->titleLabel()->setFont(Font::systemFont(20));
        button->addTarget(this, &KHSpendViewController::timeButtonsClick, ControlEvent::TouchUpInside);
        bar->addSubview(button);
    }
    showTab(*cashBtn, true);
    buttonTag = 1;
}

void KHSpendViewController::timeButtonsClick(Button& button) {
    // Any button other than intergalBtn counts as tab 1.
    buttonTag = &button == intergalBtn.get() ? 2 : 1;
    showTab(*cashBtn, buttonTag == 1);
    showTab(*intergalBtn, buttonTag == 2);
    // The reload makes every row pick goods.cash or goods.intergal again.
    if (tabView) tabView->reloadData();
}

// ---------------------------------------------------------------- views

void KHSpendViewController::setUpTabView() {
    // On a 667-pt-high screen the table runs from y 50 and is 503 high.
    tabView = std::make_shared<TableView>(Rect(0, 50, SW(), SH() - 164), TableViewStyle::Grouped);
    tabView->setDataSource(self());
    tabView->setDelegate(self());
    view()->addSubview(tabView);
}

void KHSpendViewController::setupViewBottomView() {
    const double H = view()->frame().height();
    // The bar's top is H - 119; with H at 667 it sits at y 548.
    auto bottomView = std::make_shared<View>(Rect(0, H - 55 - 64, SW(), 55));
    bottomView->setBackgroundColor(Color::clear());
    view()->addSubview(bottomView);

    auto icon = Button::create(ButtonType::Custom, {15, 15, 38, 38});
    icon->layer().cornerRadius = 19;
    icon->setBackgroundImage(Image::named("gwc"));
    icon->setBackgroundColor(Color::white());
    bottomView->addSubview(icon);

    const std::string count = Session::cartNum();
    shopcartLabel = std::make_shared<Label>(Rect(48, 10, 20, 20));
    shopcartLabel->setBackgroundColor(kPink);
    shopcartLabel->setTextColor(Color::white());
    shopcartLabel->setTextAlignment(TextAlignment::Center);
    // A count above 99 drops to 9 pt so it fits the 20-pt round badge; "120" gets 9 pt and "12"
    // gets 12 pt.
    shopcartLabel->setFont(Font::systemFont(integerValueOf(count) > 99 ? 9 : 12));
    shopcartLabel->layer().cornerRadius = 10;
    shopcartLabel->setClipsToBounds(true);
    CartAdd::showCount(*shopcartLabel, count);
    bottomView->addSubview(shopcartLabel);

    // The amount starts after the icon and badge at x 83 and leaves room for the settle button; on
    // a 375-pt screen it is 197 wide.
    totalPrice = std::make_shared<Label>(Rect(83, 12.5, SW() - 103 - SW() / 5, 30));
    totalPrice->setTextAlignment(TextAlignment::Left);
    totalPrice->setTextColor(kPink);
    totalPrice->setText("￥0.00");
    bottomView->addSubview(totalPrice);

    // The button is a fifth of the width and ends 10 pt from the right edge: on 375 pt it spans x
    // 290 to 365.
    auto settle = Button::create(ButtonType::Custom, {SW() / 5 * 4 - 10, 10, SW() / 5, 35});
    settle->setTitle("去结算");
    settle->setTitleColor(Color::white());
    settle->titleLabel()->setFont(Font::systemFont(15));
    settle->setBackgroundColor(kPink);
    settle->layer().cornerRadius = 5;
    settle->addTarget(this, &KHSpendViewController::bottomViewShopCarBtnIBAction, ControlEvent::TouchUpInside);
    bottomView->addSubview(settle);
}

// ---------------------------------------------------------------- the list

void KHSpendViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::action("0120", true, false);
    request.set("location", "2");
    request.set("user", Session::userid());
    request.set("pageNo", page);
    StandardOptions options;
    options.loading = std::nullopt;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    // Every callback holds the screen weakly and does nothing once it is gone, so a pending
    // request never keeps a closed screen alive.
    std::weak_ptr<KHSpendViewController> weak = self();
    auto stepBack = [weak] {
        if (auto screen = weak.lock()) screen->stepPageBack();
    };
    sendStandard(request, replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto screen = weak.lock();
                      if (!screen) return;
                      // Any goods at all bring the mall's own two entries.
                      const Json* data = Envelope::listData(reply);
                      // The listed goods themselves are never read. An empty or missing list
                      // passes an empty vector, which configuration ignores, so the table keeps
                      // what it had.
                      const bool listed = !QV_CommonTool::isEmptyArray(data) && data->is_array();
                      screen->configuration(listed ? builtInEntries() : std::vector<std::shared_ptr<ProductModel>>{});
                  },
                  [stepBack](const Json&) { stepBack(); }, stepBack});
}

void KHSpendViewController::stepPageBack() {
    // "3" becomes "2"; an unset page or "1" stays as it is.
    if (page && *page != "1") page = std::to_string(integerValueOf(*page) - 1);
}

void KHSpendViewController::configuration(std::vector<std::shared_ptr<ProductModel>> rows) {
    // An empty batch changes nothing and skips the reload.
    if (rows.empty()) return;
    // Only with isremo set does a batch replace the list; otherwise rows pile up, so a second
    // batch of two would give four sections.
    if (isremo && !dataArray.empty()) dataArray.clear();
    for (auto& row : rows) dataArray.push_back(std::move(row));
    tabView->reloadData();
}

// ---------------------------------------------------------------- table

long KHSpendViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

// One row per section, so the goods index is the section, and the grouped style separates the
// goods.
long KHSpendViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> KHSpendViewController::cellForRowAtIndexPath(TableView& table,
                                                                            const IndexPath& indexPath) {
    bool created = false;
    // created is true only for a new cell, which decides whether the strike line is added below.
    auto cell = dequeueOrCreateCell<GoodsListCell>(table, kReuseId, &created);
    // A section outside dataArray gets the cell back unfilled rather than reading past the vector.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArray.size()) return cell;
    const ProductModel& goods = *dataArray[static_cast<std::size_t>(indexPath.section)];
    cell->autuLayout();
    cell->view2->setHidden(true);
    cell->view1->setHidden(true);
    cell->indexPath = indexPath;
    cell->similarBtnY->setHidden(true);
    cell->delegate = std::weak_ptr<GoodsListCellDelegate>(self());
    setImageWithURL(cell->productImage, textOf(goods.productImage), Image::named("HeadPortrait"));

    cell->nameLabel->setNumberOfLines(3);
    cell->nameLabel->setText(textOf(goods.productName));

    const double left = cell->productImage->frame().maxX() + 10;
    // The old price is half the room right of the image, less 110: with the image ending at x 110
    // on a 375-pt screen it is 77.5 wide.
    const Rect old(left, cell->nameLabel->frame().maxY() + 10, (SW() - cell->productImage->frame().maxX() - 110) * 0.5,
                   20);
    cell->priceoriginalLabel->setFrame(old);
    cell->priceoriginalLabel->setText(textOf(goods.productOldprice));
    // The strike line lies over the old price; every fill puts the label in
    // the same place, so a reused row keeps the line it got at creation.
    if (created) {
        // The line starts 5 pt left of the label, runs 15 pt wider, and lies 8 pt below its top.
        auto strike = std::make_shared<View>(Rect(old.x() - 5, old.y() + 8, old.width() + 15, 1));
        strike->setBackgroundColor(Color::gray());
        cell->contentView()->addSubview(strike);
    }

    cell->intergal->setFrame(Rect(left, cell->countLabel->frame().maxY() + 20,
                                  SW() - cell->productImage->frame().maxX() - 10, 20));
    // Tab 2 shows the cash text, such as "688+12000积分"; tab 1 shows the points text, such as
    // "12000积分".
    cell->intergal->setText(textOf(buttonTag == 2 ? goods.cash : goods.intergal));
    cell->intergal->setTextColor(kPink);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// Every row is 140 high, whatever its texts.
std::optional<double> KHSpendViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 140; }

// A near-zero header height keeps the grouped sections almost touching.
std::optional<double> KHSpendViewController::heightForHeaderInSection(TableView&, long) { return 1e-18; }

// ---------------------------------------------------------------- cart

void KHSpendViewController::shoppingcartButtonDidClick(const IndexPath& indexPath) {
    // A section outside dataArray is ignored.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArray.size()) return;
    shoppingcartButtonClick(*dataArray[static_cast<std::size_t>(indexPath.section)]);
    // The reload follows the send at once; it does not wait for the cart reply.
    tabView->reloadData();
}

// A refused add only shows the server's message: the bottom bar keeps the
// stored count and its amount, never a row's points text.
void KHSpendViewController::shoppingcartButtonClick(const ProductModel& goods) {
    CartAdd::ActionOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    options.loading = false;
    CartAdd::sendAction(goods, self(), options);
}

// A guest is asked to log in, as on the product page.
void KHSpendViewController::bottomViewShopCarBtnIBAction() { ProductViewController::settleFrom(*this); }
