/*
 * Runs the cart tab: it fetches the member's cart lines from the server, shows them one per
 * section in a grouped table (tag 1), and keeps a bottom bar with tick-all, total and a settle
 * button that counts ticked quantities. viewWillAppear refetches; the reply empties dataArr and
 * selectedArray and configuration refills both with the same shared records, all ticked. Cell
 * buttons change the local record first, then send a change-quantity or delete request whose reply
 * updates prices and totals, or puts the old quantity back. The data source methods serve both the
 * cart table and the promotion chooser table (tag 2), told apart by tag.
 */
#include "cart/KNShopCarController.h"

#include <algorithm>
#include <limits>

#include "cart/KNShopCarSettleController.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kGrey241 = Color::rgb(241, 241, 241);
// Table tags; every data source and delegate method below branches on these to tell the cart table
// from the promotion table.
constexpr long kCartTable = 1;
constexpr long kActivityTable = 2;
constexpr const char* kTitle = "购物车清单";

// Removes the first record of `lines` with the cart id of `line`.
void removeFirstWithCartId(std::vector<std::shared_ptr<ProductModel>>& lines, const ProductModel& line) {
    // Matches by cart id, not by pointer, so a different record with the same id is also found;
    // only the first match goes, and no match leaves the list unchanged.
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const auto& other) { return other->cartId == line.cartId; });
    if (it != lines.end()) lines.erase(it);
}

// Builds the theme-coloured 14pt system button used for the two keyboard-bar buttons; the caller
// adds the target and the subview.
std::shared_ptr<Button> keyboardBarButton(const std::string& title, Rect frame) {
    auto button = Button::create(ButtonType::System, frame);
    button->setTitle(title);
    button->setTintColor(kTheme);
    button->setTitleColor(kTheme);
    button->titleLabel()->setFont(Font::systemFont(14));
    return button;
}
}  // namespace

// The constructor is protected, so this is the way in; the methods below take shared and weak
// pointers to the controller through sharedAs, so it has to be held by a shared pointer.
std::shared_ptr<KNShopCarController> KNShopCarController::create() {
    return std::shared_ptr<KNShopCarController>(new KNShopCarController());
}

// Order matters for stacking: the keyboard bar is added last, so it lies above the table and
// bottom bar. The observers capture only a weak pointer, so a notification after the controller is
// gone does nothing, and the tokens stay in keyboardShow_ and keyboardHide_.
void KNShopCarController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setupTableView();
    setupBottomView();
    setUpView1();
    sendRequestActivity();
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<KNShopCarController> weak = sharedAs<KNShopCarController>();
    keyboardShow_ = center.addObserver(this, kKeyboardWillShowNotification, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->willShowKeyboard(note);
    });
    keyboardHide_ = center.addObserver(this, kKeyboardWillHideNotification, [weak](const Notification& note) {
        if (auto self = weak.lock()) self->hideShowKeyboard(note);
    });
}

void KNShopCarController::setupNav() {
    // Starts at count 0 with "编辑", which matches isEditor's initial true (normal mode).
    setTitleCount("0");
    setRightTitle("编辑");
}

void KNShopCarController::setRightTitle(const std::string& title) {
    // A new bar button item is built on each call, with rightBarButtonItem as its action; the
    // theme colour is applied only when the item's bar view is a Button.
    auto item = std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Plain, this,
                                                &KNShopCarController::rightBarButtonItem);
    if (auto button = std::dynamic_pointer_cast<Button>(item->barView())) button->setTitleColor(kTheme);
    navigationItem().setRightBarButtonItem(item);
}

void KNShopCarController::setTitleCount(const std::string& count) {
    // The title is the fixed cart title followed by whatever shownAround builds from the count and
    // the two full-width brackets.
    navigationItem().setTitle(kTitle + shownAround("（", count, "）"));
}

void KNShopCarController::setupTableView() {
    const double W = Screen::main().width();
    const double H = view()->frame().height();
    // 64 + 50 + 49 = 163 is taken off the view height, so the table ends at H - 163, exactly where
    // setupBottomView places its bar.
    tableView = std::make_shared<TableView>(Rect{0, 0, W, H - 64 - 50 - 49}, TableViewStyle::Grouped);
    tableView->setTag(kCartTable);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(kGrey241);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<KNShopCarController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

// The bar is 50 tall at y = H - 163, directly under the table, with a 1pt line at its top (y 0)
// and bottom (y 49).
void KNShopCarController::setupBottomView() {
    const double W = Screen::main().width();
    const double H = view()->frame().height();
    auto bar = std::make_shared<View>(Rect{0, H - 163, W, 50});
    bar->setBackgroundColor(Color::white());
    for (double y : {0.0, 49.0}) {
        auto line = std::make_shared<View>(Rect{0, y, W, 1});
        line->setBackgroundColor(Color::rgb(238, 238, 238));
        bar->addSubview(line);
    }
    selectedBtn = Button::create(ButtonType::Custom, {16, 15, 20, 20});
    // Starts on the ticked image because isAllSelected starts true and fetched lines arrive
    // ticked.
    selectedBtn->setBackgroundImage(Image::named("cart_y"));
    selectedBtn->addTarget(this, &KNShopCarController::selectAllDidClick, ControlEvent::TouchUpInside);
    bar->addSubview(selectedBtn);

    // Sits 5pt right of the tick button: 16 + 20 + 5 = 41.
    allLabel = std::make_shared<Label>(Rect{selectedBtn->frame().maxX() + 5, 17.5, 50, 15});
    allLabel->setText("全选");
    allLabel->setTextColor(kTheme);
    allLabel->setFont(Font::systemFont(15));
    bar->addSubview(allLabel);

    // Right-aligned over W-230 to W-160, so its text ends where priceLabel begins.
    auto sumCaption = std::make_shared<Label>(Rect{W - 230, 17.5, 70, 15});
    sumCaption->setText("合计:");
    sumCaption->setTextAlignment(TextAlignment::Right);
    sumCaption->setFont(Font::systemFont(15));
    bar->addSubview(sumCaption);

    priceLabel = std::make_shared<Label>(Rect{W - 160, 17.5, 100, 15});
    priceLabel->setFont(Font::systemFont(16));
    priceLabel->setTextColor(kTheme);
    priceLabel->setText("￥0.00");
    bar->addSubview(priceLabel);

    comuBtn = Button::create(ButtonType::System, {W - 80, 0, 80, 50});
    comuBtn->setBackgroundColor(kTheme);
    comuBtn->setTintColor(Color::white());
    comuBtn->setTitleColor(Color::white());
    comuBtn->titleLabel()->setFont(Font::systemFont(16));
    comuBtn->setTitle("结算(0)");
    comuBtn->addTarget(this, &KNShopCarController::commuteBtnDidClick, ControlEvent::TouchUpInside);
    bar->addSubview(comuBtn);
    view()->addSubview(bar);
}

// The 40pt keyboard bar starts at y = the view's height, just below the visible area;
// willShowKeyboard moves it up above the keyboard and hideShowKeyboard moves it back.
void KNShopCarController::setUpView1() {
    const double W = Screen::main().width();
    view1 = std::make_shared<View>(Rect{0, view()->frame().height(), W, 40});
    view1->setBackgroundColor(Color::white(1, 0.6));
    auto line = std::make_shared<View>(Rect{0, 0, W, 0.5});
    line->setBackgroundColor(Color::rgb(225, 226, 228));
    view1->addSubview(line);
    auto cancel = keyboardBarButton("取消", {W - 100, 0, 50, 40});
    cancel->addTarget(this, &KNShopCarController::cancelButtonDidClick, ControlEvent::TouchUpInside);
    view1->addSubview(cancel);
    auto sure = keyboardBarButton("确定", {W - 50, 0, 50, 40});
    sure->addTarget(this, &KNShopCarController::sureButtonDidClick, ControlEvent::TouchUpInside);
    view1->addSubview(sure);
    view()->addSubview(view1);
}

// The empty-cart header, 150 tall, multi-line and on the table's grey; configuration and
// deleteCart install it when no lines are left.
std::shared_ptr<View> KNShopCarController::thereLabel() {
    auto label = std::make_shared<Label>(Rect{0, 0, view()->frame().width(), 150});
    label->setText("购物车空空如也\n  去挑几件好货吧！");
    label->setTextColor(Color::black());
    label->setFont(Font::systemFont(14));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setBackgroundColor(kGrey241);
    return label;
}

// A header 1e-6 tall that takes the empty-cart label's place when there are lines.
std::shared_ptr<View> KNShopCarController::thereLabel1() {
    return std::make_shared<Label>(Rect{0, 0, view()->frame().width(), 1e-6});
}

void KNShopCarController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // The tab bar is shown and the cart list refetched on each appearance, so changes made
    // elsewhere show up here.
    setTabBarHidden(false);
    tableArrayFromNetwork();
}

void KNShopCarController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    // Leaving the screen returns it to normal mode, so the next appearance starts with delete
    // buttons hidden.
    editing();
    hideHud();
}

void KNShopCarController::emptyLists() {
    // Called first on each successful fetch and on a refusal, so configuration always appends into
    // empty lists and lines are never doubled.
    dataArr.clear();
    selectedArray.clear();
    // Rows of lines the lists no longer hold must not stay tappable.
    tableView->reloadData();
}

void KNShopCarController::tableArrayFromNetwork() {
    // On success the lists are emptied before parsing; a reply with empty data stops there,
    // leaving the table reloaded with no lines. On refusal the lists are emptied too.
    auto request = ShopRequest::bareApi("member_cart", "cart_list")
                       .set("store_id", ShopRequest::storeId())
                       .set("userid", Session::userid());
    std::weak_ptr<KNShopCarController> weak = sharedAs<KNShopCarController>();
    // The cart list does not tell "03" apart: it shows the server's message.
    sendStandard(request, replyScreen(), {.handlesSessionEnd = false},
                 {.success =
                      [weak](const Json& reply) {
                          // A controller that is gone by the time the reply arrives drops it.
                          auto self = weak.lock();
                          if (!self) return;
                          self->emptyLists();
                          const Json* data = Envelope::listData(reply);
                          if (QV_CommonTool::isEmptyDictionary(data)) return;
                          std::vector<std::shared_ptr<ProductModel>> lines;
                          const Json* list = valueAt(data, "cart_list");
                          // The list must be a non-empty array; elements that are not objects are
                          // skipped rather than ending the loop.
                          if (!QV_CommonTool::isEmptyArray(list) && list->is_array()) {
                              for (const auto& element : *list) {
                                  if (!element.is_object()) continue;
                                  auto line = ProductModel::create();
                                  line->productID = textAt(element, "goods_id");
                                  line->productName = textAt(element, "goods_name");
                                  line->productImage = textAt(element, "goods_image_url");
                                  line->productPrice = priceText(valueAt(element, "goods_price"));
                                  line->goodsTotalAmount = priceText(valueAt(element, "goods_sum"));
                                  line->cartId = textAt(element, "cart_id");
                                  line->nums = textAt(element, "goods_num");
                                  // Each fetched line starts ticked, and configuration also puts
                                  // each one into selectedArray.
                                  line->isChoose = "1";
                                  lines.push_back(std::move(line));
                              }
                          }
                          // The shown total is the server's sum here; only later edits recompute
                          // it locally through totals().
                          self->priceLabel->setText("￥" + priceText(valueAt(data, "sum")));
                          self->setTitleCount(textOf(singleValueAt(data, "count")));
                          Session::writeCartTotalsFromReply(valueAt(data, "count"), valueAt(data, "sum"));
                          QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
                          // The lines are moved in; configuration takes them by value.
                          self->configuration(std::move(lines));
                      },
                  .refused =
                      [weak](const Json&) {
                          if (auto self = weak.lock()) self->emptyLists();
                      }});
}

void KNShopCarController::configuration(std::vector<std::shared_ptr<ProductModel>> lines) {
    // No lines: empty-cart header, settle count 0, and a reload so no stale rows stay.
    if (lines.empty()) {
        tableView->setTableHeaderView(thereLabel());
        comuBtn->setTitle("结算(0)");
        tableView->reloadData();
        return;
    }
    tableView->setTableHeaderView(thereLabel1());
    // dataArr and selectedArray end up holding the same shared records, so a change to one record
    // shows in both.
    for (const auto& line : lines) {
        dataArr.push_back(line);
        selectedArray.push_back(line);
    }
    // The settle count is the sum of quantities, not the number of lines: lines with nums 2 and 3
    // give 结算(5).
    comuBtn->setTitle(format("结算(%lld)", tickedCount()));
    tableView->reloadData();
}

void KNShopCarController::rightBarButtonItem() {
    // The title is picked from isEditor before the flip: in normal mode (true) a tap shows "完成"
    // and sets false, and cells then show their delete buttons because they hide them only while
    // isEditor is true.
    setRightTitle(isEditor ? "完成" : "编辑");
    isEditor = !isEditor;
    tableView->reloadData();
}

void KNShopCarController::editing() {
    setRightTitle("编辑");
    isEditor = true;
    // The table may not exist yet if the view never loaded.
    if (tableView) tableView->reloadData();
}

std::shared_ptr<ProductModel> KNShopCarController::lineAt(long index) const {
    // A cell's section can refer to a line removed since the cell was configured; such an index
    // gives null and each caller stops.
    if (index < 0 || index >= static_cast<long>(dataArr.size())) return nullptr;
    return dataArr[static_cast<std::size_t>(index)];
}

long long KNShopCarController::tickedCount() const {
    long long count = 0;
    // addSaturating keeps the sum at the largest count instead of wrapping; nums "2" and "3" give
    // 5.
    for (const auto& line : selectedArray) count = addSaturating(count, integerValueOf(textOf(line->nums)));
    return count;
}

void KNShopCarController::totals() {
    Cents total = 0;
    // Sums each ticked line's server-given goodsTotalAmount in Cents rather than price times
    // quantity, so after a local − or + the total only moves once the reply brings the new amount.
    for (const auto& line : selectedArray) total = addSaturating(total, centsOfText(textOf(line->goodsTotalAmount)));
    priceLabel->setText("￥" + centsText(total));
    comuBtn->setTitle(format("结算(%lld)", tickedCount()));
}

void KNShopCarController::setQuantity(const std::shared_ptr<ProductModel>& line, const std::string& nums) {
    // Ticked records of the same cart id get the same text, so settleString and tickedCount read
    // the new quantity.
    line->nums = nums;
    for (const auto& ticked : selectedArray)
        if (ticked->cartId == line->cartId) ticked->nums = nums;
}

void KNShopCarController::selectedBtnClick(const IndexPath& indexPath) {
    auto line = lineAt(indexPath.section);
    if (!line) return;
    // Unticking removes by cart id; ticking appends at the end, which is why selectedArray and the
    // settle text follow ticking order.
    if (line->isChoose == "1") {
        line->isChoose = "0";
        removeFirstWithCartId(selectedArray, *line);
    } else {
        line->isChoose = "1";
        selectedArray.push_back(line);
    }
    tableView->reloadData();
    // With three lines, unticking one leaves 2 of 3, so the tick-all button turns to
    // "uncheck_icon" and tick-all would tick everything on the next tap.
    isAllSelected = selectedArray.size() == dataArr.size();
    selectedBtn->setBackgroundImage(Image::named(isAllSelected ? "cart_y" : "uncheck_icon"));
    totals();
}

void KNShopCarController::selectAllDidClick() {
    // Both branches start from an empty selection; ticking all rebuilds it in dataArr order.
    selectedArray.clear();
    if (isAllSelected) {
        for (const auto& line : dataArr) line->isChoose = "0";
        selectedBtn->setBackgroundImage(Image::named("uncheck_icon"));
        isAllSelected = false;
    } else {
        for (const auto& line : dataArr) {
            selectedArray.push_back(line);
            line->isChoose = "1";
        }
        selectedBtn->setBackgroundImage(Image::named("cart_y"));
        isAllSelected = true;
    }
    tableView->reloadData();
    totals();
}

void KNShopCarController::minusIBAction(const IndexPath& indexPath) {
    // Signed out: only the login prompt, and the quantity is left unchanged.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    auto line = lineAt(indexPath.section);
    if (!line) return;
    // A quantity never goes below 1: − on 1 deletes the line, which shows its
    // 1 until the delete is through (and after a failed one).
    const long long nums = integerValueOf(textOf(line->nums)) - 1;
    // Example: nums "3" gives 2, which is set locally and sent; nums "1" gives 0 and goes to
    // deleteCart instead.
    if (nums < 1) {
        deleteCart(line);
        return;
    }
    // The local quantity must change before minusIBActionToNetwork, which derives its undo value
    // from it.
    setQuantity(line, format("%lld", nums));
    tableView->reloadData();
    minusIBActionToNetwork(indexPath);
}

void KNShopCarController::addIBAction(const IndexPath& indexPath) {
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    auto line = lineAt(indexPath.section);
    if (!line) return;
    // The largest quantity there is cannot grow: nothing changes, nothing is sent.
    const long long nums = integerValueOf(textOf(line->nums));
    // Example: "4" becomes "5" locally and the request carries 5.
    if (nums == std::numeric_limits<long long>::max()) return;
    setQuantity(line, format("%lld", nums + 1));
    tableView->reloadData();
    addIBActionToNetwork(indexPath);
}

void KNShopCarController::minusIBActionToNetwork(const IndexPath& indexPath) {
    auto line = lineAt(indexPath.section);
    if (!line) return;
    // Runs after the local decrement, so nums + 1 is the quantity before the tap (3 after 3 became
    // 2), used as the undo; an empty reply is not checked for on this path.
    changeQuantity(line, format("%lld", integerValueOf(textOf(line->nums)) + 1), false, false);
}

void KNShopCarController::addIBActionToNetwork(const IndexPath& indexPath) {
    auto line = lineAt(indexPath.section);
    if (!line) return;
    // nums - 1 restores the pre-tap quantity; checkEmptyReply is true, so an empty reply leaves
    // the new local quantity without updating prices or totals.
    changeQuantity(line, format("%lld", integerValueOf(textOf(line->nums)) - 1), true, false);
}

void KNShopCarController::changeQuantity(const std::shared_ptr<ProductModel>& line, const std::string& undo,
                                         bool checkEmptyReply, bool handlesSessionEnd) {
    // Sends the line's quantity as it stands, already changed locally by the caller.
    auto request = ShopRequest::bareApi("member_cart", "cart_edit_quantity")
                       .set("quantity", line->nums)
                       .set("goods_id", line->productID)
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId())
                       .set("cart_id", line->cartId);
    std::weak_ptr<KNShopCarController> weak = sharedAs<KNShopCarController>();
    // The reply updates the record it was sent for, listed or not by then;
    // an undo also reaches the ticked records of the same cart id.
    auto putBack = [weak, line, undo] {
        auto self = weak.lock();
        if (!self) return;
        self->setQuantity(line, undo);
        self->tableView->reloadData();
    };
    StandardOptions options;
    // Only the typed-quantity path passes true here.
    options.handlesSessionEnd = handlesSessionEnd;
    sendStandard(request, replyScreen(), options,
                 {.success =
                      [weak, line, checkEmptyReply](const Json& reply) {
                          auto self = weak.lock();
                          if (!self) return;
                          const Json* data = Envelope::listData(reply);
                          if (checkEmptyReply && QV_CommonTool::isEmptyDictionary(data)) return;
                          // The server's unit price and line total replace the local ones before
                          // totals() recomputes from them.
                          line->productPrice = priceText(valueAt(data, "goods_price"));
                          line->goodsTotalAmount = priceText(valueAt(data, "total_price"));
                          self->showHint(Envelope::repMsg(reply), 50);
                          self->tableView->reloadData();
                          self->totals();
                          // The same goods_count text feeds both the title and the tab badge.
                          const std::string count = shownText(singleValueAt(data, "goods_count"));
                          self->setTitleCount(count);
                          self->tabBarItem()->setBadgeValue(count);
                      },
                  .refused = [putBack](const Json&) { putBack(); },
                  .failed = putBack});
}

void KNShopCarController::deleteBtnClick(const IndexPath& indexPath) {
    // Signed out: only the login prompt; nothing is deleted.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    if (auto line = lineAt(indexPath.section)) deleteCart(line);
}

void KNShopCarController::deleteCart(const std::shared_ptr<ProductModel>& line) {
    // Deletes by cart id and goods id; the lists change only once the server accepts.
    auto request = ShopRequest::bareApi("member_cart", "cart_del")
                       .set("goods_id", line->productID)
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId())
                       .set("cart_id", line->cartId);
    std::weak_ptr<KNShopCarController> weak = sharedAs<KNShopCarController>();
    // The delete path tells "03" apart: it asks the member to log in again.
    sendStandard(request, replyScreen(), {.handlesSessionEnd = true},
                 {.success = [weak, line](const Json& reply) {
                     auto self = weak.lock();
                     if (!self) return;
                     const Json* data = Envelope::listData(reply);
                     self->showHint(Envelope::repMsg(reply), 50);
                     // Removed from the ticked list first, then from dataArr, both by cart id,
                     // before totals() runs over what is left.
                     removeFirstWithCartId(self->selectedArray, *line);
                     removeFirstWithCartId(self->dataArr, *line);
                     self->tableView->reloadData();
                     self->totals();
                     const std::string count = shownText(singleValueAt(data, "goods_count"));
                     self->setTitleCount(count);
                     // A count of 0 clears the badge instead of showing "0".
                     self->tabBarItem()->setBadgeValue(integerValueOf(count) != 0 ? std::optional(count)
                                                                                  : std::nullopt);
                     if (self->dataArr.empty()) self->tableView->setTableHeaderView(self->thereLabel());
                 },
                  .refused = [weak](const Json&) { if (auto self = weak.lock()) self->tableView->reloadData(); },
                  .failed = [weak] { if (auto self = weak.lock()) self->tableView->reloadData(); }});
}

void KNShopCarController::activityBtnClick(const IndexPath&) {
    // Without a key window nothing is shown.
    auto window = Application::shared().keyWindow();
    if (!window) return;
    const double W = Screen::main().width();
    const double H = window->frame().height();
    // Over the whole window, the tab bar too, which the small panel leaves in sight.
    activityImage = std::make_shared<ImageView>(Screen::main().bounds());
    activityImage->setImage(Image::named("translucent"));
    activityImage->setUserInteractionEnabled(true);
    window->addSubview(activityImage);
    auto closeButton = [this](Rect frame, const std::string& title, double fontSize) {
        auto button = Button::create(ButtonType::System, frame);
        button->setBackgroundColor(kTheme);
        button->setTitle(title);
        button->setTitleColor(Color::white());
        button->setTintColor(Color::white());
        // A size of 0 keeps the button's default font.
        if (fontSize > 0) button->titleLabel()->setFont(Font::systemFont(fontSize));
        button->addTarget(this, &KNShopCarController::removeAction, ControlEvent::TouchUpInside);
        return button;
    };
    if (activityArray.empty()) {
        // Empty panel: label at y 20, 16 tall (maxY 36), button at 36 + 30 = 66 and 55 tall,
        // ending at 121, the panel's height.
        auto panel = std::make_shared<View>(Rect{0, H / 3, W, 121});
        panel->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{10, 20, W - 10, 16});
        label->setText("暂时还没有可选择的活动");
        label->setTextAlignment(TextAlignment::Center);
        panel->addSubview(label);
        panel->addSubview(closeButton({0, label->frame().maxY() + 30, W, 55}, "关闭", 0));
        activityImage->addSubview(panel);
        return;
    }
    // The panel fills the lower half: 50 for the title, panelHeight - 95 for the table, ending at
    // panelHeight - 45 where the 45-tall save button starts.
    const double panelHeight = H / 2;
    auto panel = std::make_shared<View>(Rect{0, H / 2, W, panelHeight});
    panel->setBackgroundColor(Color::white());
    auto title = std::make_shared<Label>(Rect{0, 0, W, 50});
    title->setText("选择活动");
    title->setTextColor(kTheme);
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(Font::systemFont(16));
    panel->addSubview(title);
    activityTabView = std::make_shared<TableView>(Rect{0, 50, W, panelHeight - 95}, TableViewStyle::Plain);
    activityTabView->setTag(kActivityTable);
    auto self = sharedAs<KNShopCarController>();
    activityTabView->setDataSource(self);
    activityTabView->setDelegate(self);
    activityTabView->setShowsVerticalScrollIndicator(false);
    activityTabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    panel->addSubview(activityTabView);
    // This button only closes the overlay; the choice already lives in billlArray.
    panel->addSubview(closeButton({0, panelHeight - 45, W, 45}, "保 存", 17));
    activityImage->addSubview(panel);
}

void KNShopCarController::sendRequestActivity() {
    // Fills the promotion list locally with four fixed entries, no request; each call appends four
    // more.
    activityArray.push_back(KHActModel::create("买二付1", "购买两款商品只需支付一份商品的价格"));
    activityArray.push_back(KHActModel::create("商品相赠", "单次支付满300元,赠送300积分"));
    activityArray.push_back(KHActModel::create("满300立减100", "单次支付满300元,立减100元"));
    activityArray.push_back(KHActModel::create("有什么活动", "单次支付满300元,立减100元"));
}

void KNShopCarController::selectedActivityBtnClick(const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(activityArray.size())) return;
    // At most one activity is chosen: the list is cleared before the new one goes in.
    billlArray.clear();
    billlArray.push_back(activityArray[static_cast<std::size_t>(indexPath.section)]);
    // Skipped once removeAction has dropped the chooser table.
    if (activityTabView) activityTabView->reloadData();
}

void KNShopCarController::removeAction() {
    // Dropping activityTabView as well stops selectedActivityBtnClick reloading a table that is
    // gone.
    if (activityImage) activityImage->removeFromSuperview();
    activityImage.reset();
    activityTabView.reset();
}

std::string KNShopCarController::settleString() const {
    std::string out;
    for (const auto& line : selectedArray) {
        // Ticked lines with cart ids 12 and 15 and quantities 2 and 1 give "12|2,15|1"; nothing
        // ticked gives "".
        if (!out.empty()) out += ",";
        out += textOf(line->cartId) + "|" + textOf(line->nums);
    }
    return out;
}

void KNShopCarController::commuteBtnDidClick() {
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    const std::string cartIds = settleString();
    // Nothing ticked: a hint and no request.
    if (QV_CommonTool::isEmpty(cartIds)) {
        showHint("请选择商品");
        return;
    }
    auto request = ShopRequest::bareApi("member_buy", "buy_step1")
                       .set("cart_id", cartIds)
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId())
                       .set("ifcart", "1");
    std::weak_ptr<KNShopCarController> weak = sharedAs<KNShopCarController>();
    sendStandard(request, replyScreen(), {.handlesSessionEnd = false},
                 {.success = [weak, cartIds](const Json& reply) {
                     auto self = weak.lock();
                     if (!self || !self->navigationController()) return;
                     const Json* data = Envelope::listData(reply);
                     // The same cart id text goes to the settlement screen, and a null data
                     // section becomes an empty Json; with no navigation controller nothing is
                     // pushed.
                     auto settle = KNShopCarSettleController::create(data ? *data : Json(), cartIds);
                     settle->setHidesBottomBarWhenPushed(true);
                     self->navigationController()->pushViewController(settle, true);
                 }});
}

void KNShopCarController::textFieldDidBeginEditing(TextField& textField) { text = textField.text(); }

void KNShopCarController::textFieldDidEndEditing(TextField& textField) {
    // The field's tag is its line's section (set in cellForRowAtIndexPath), so `section` names the
    // line the keyboard bar acts on.
    section = textField.tag();
    sureText = textField.text();
}

// Dragging ends editing, which records the typed text, but nothing is sent until the sure button.
void KNShopCarController::scrollViewWillBeginDragging(ScrollView&) { view()->endEditing(true); }

void KNShopCarController::cancelButtonDidClick() {
    // endEditing runs first so textFieldDidEndEditing has set `section` before it is read;
    // reloading the row puts the model's quantity back in the field, dropping the typed text.
    view()->endEditing(true);
    if (!lineAt(section)) return;
    tableView->reloadRowsAtIndexPaths({IndexPath::forRow(0, section)}, TableViewRowAnimation::None);
}

void KNShopCarController::sureButtonDidClick() {
    // Ending editing first fills `section` and sureText from the field.
    view()->endEditing(true);
    auto line = lineAt(section);
    if (!line) return;
    // Kept before any change so a refusal or a sign-out can put it back.
    quantityBeforeTyping_ = textOf(line->nums);
    // A typed quantity below 1 deletes the line, which keeps its quantity meanwhile.
    if (integerValueOf(sureText) >= 1) setQuantity(line, sureText);
    sureButtonToNetwork(section);
}

// Example: "05" is at least 1, so it is set locally and sent as "05"; "0" is not set and goes to
// deleteCart.
void KNShopCarController::sureButtonToNetwork(long lineIndex) {
    auto line = lineAt(lineIndex);
    if (!line) return;
    if (Session::isSignedOut()) {
        // Signed out: the quantity from before the typing comes back and nothing is sent.
        setQuantity(line, quantityBeforeTyping_);
        QV_CallMethod::againLogin();
        return;
    }
    if (integerValueOf(sureText) < 1) {
        deleteCart(line);
        return;
    }
    // The typed text goes exactly as typed, leading zeros and all. A refusal
    // puts back the line's quantity from before the typing (the field's text
    // when editing began may itself be an earlier typed text).
    changeQuantity(line, quantityBeforeTyping_, false, true);
}

void KNShopCarController::moveKeyboardBar(double y) {
    // Only the bar's y changes; width and height stay.
    view1->setFrame({0, y, Screen::main().width(), 40});
}

void KNShopCarController::willShowKeyboard(const Notification& notification) {
    const Json* frame = valueAt(notification.userInfo, "frameEnd");
    // frameEnd must be a four-element array whose second element, the keyboard's top in window
    // coordinates, is a number; otherwise the bar stays put.
    if (!frame || !frame->is_array() || frame->size() != 4 || !(*frame)[1].is_number()) return;
    // Window to view coordinates: a keyboard top of 400 with the view at window y 64 gives 336, so
    // the bar goes to 296.
    const double keyboardTop = (*frame)[1].get<double>() - view()->frameInWindow().y();
    moveKeyboardBar(keyboardTop - 40);
}

// Back to the view's height, just below the visible area.
void KNShopCarController::hideShowKeyboard(const Notification&) { moveKeyboardBar(view()->frame().height()); }

long KNShopCarController::numberOfSectionsInTableView(TableView& table) {
    // One section per cart line or per activity; an unknown tag gives no sections.
    if (table.tag() == kCartTable) return static_cast<long>(dataArr.size());
    if (table.tag() == kActivityTable) return static_cast<long>(activityArray.size());
    return 0;
}

// One row per section, so a section index is a line index, which is why the handlers read
// indexPath.section.
long KNShopCarController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> KNShopCarController::cellForRowAtIndexPath(TableView& table,
                                                                          const IndexPath& indexPath) {
    if (table.tag() == kCartTable) {
        auto cell = KNShopCarCell::shopCarCellWithTableView(table);
        shopCell = cell;
        // Delete buttons show only in edit mode (isEditor false).
        cell->deleteBtn->setHidden(isEditor);
        cell->indexPath = indexPath;
        cell->delegate = sharedAs<KNShopCarController>();
        // This tag is what textFieldDidEndEditing stores as `section`.
        cell->numberField->setTag(indexPath.section);
        cell->numberField->setDelegate(sharedAs<KNShopCarController>());
        cell->setShopCarM(lineAt(indexPath.section));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    // Activity cells are built new each time rather than dequeued.
    auto cell = std::make_shared<KHActicityTableViewCell>();
    const auto& activity = activityArray[static_cast<std::size_t>(indexPath.section)];
    cell->titleLable->setText(activity->titleString);
    cell->descriptionLable->setText(activity->descriptioString);
    cell->deleagete = sharedAs<KNShopCarController>();
    cell->indexPath = indexPath;
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Chosen is matched by title, so two activities with the same title would both show as chosen.
    const bool chosen = std::any_of(billlArray.begin(), billlArray.end(),
                                    [&](const auto& row) { return row->titleString == activity->titleString; });
    cell->slecBtn->setBackgroundImage(Image::named(chosen ? "cart_y" : "uncheck_icon"));
    return cell;
}

std::optional<double> KNShopCarController::heightForRowAtIndexPath(TableView& table, const IndexPath&) {
    // Cart rows are 140 tall, activity rows 80.
    return table.tag() == kCartTable ? 140 : 80;
}

// A near-zero header height for every section of both tables.
std::optional<double> KNShopCarController::heightForHeaderInSection(TableView&, long) { return 1e-15; }

std::optional<double> KNShopCarController::heightForFooterInSection(TableView& table, long) {
    // A 10pt gap under each cart line; the activity table gets next to none.
    return table.tag() == kCartTable ? 10 : 1e-14;
}
