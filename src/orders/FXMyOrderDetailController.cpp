/*
 * Drives the order-detail screen: each time it appears it asks member_order/show_order for the
 * order, fills the shared order model and the goods array, then rebuilds the table and the bottom
 * bar. The table has one section: a fixed 190-point header, goods rows folded to three behind a
 * control row, and a footer whose height grows with the note and the logistics block. The bar is
 * either the action bar chosen by order state or, for state 1, a pay countdown driven by a
 * one-second repeating timer. That timer runs only while onScreen_ is set and is stopped on
 * disappear, on each bar rebuild and on expiry. Bar actions check the session first, then push
 * another screen or send a request that pops the screen on success.
 */
#include "orders/FXMyOrderDetailController.h"

#include <limits>

#include "app/AgreementViewController.h"
#include "app/HomeWebViewController.h"
#include "foundation/NSString_HFExtension.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "orders/CancelReasonViewController.h"
#include "orders/FXMyOrderDetailCell.h"
#include "orders/FXMyorderController.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"
#include "platform/net/Params.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/web/WebURL.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kRule = Color::rgb(224, 224, 224);
const Color kGrey = Color::rgb(102, 102, 102);
// Goods rows shown while folded; a longer list gets a control row at this index, which says how
// many goods are hidden.
constexpr long kFoldedRows = 3;

// Every label this file creates comes from here: frame, text, system font of the given size (13
// unless given) and alignment.
std::shared_ptr<Label> label(Rect frame, const std::string& text, double size = 13,
                             TextAlignment alignment = TextAlignment::Left) {
    auto view = std::make_shared<Label>(frame);
    view->setText(text);
    view->setFont(Font::systemFont(size));
    view->setTextAlignment(alignment);
    return view;
}

// A plain coloured view, used for the bands, the panels, the one-point rules and the bars.
std::shared_ptr<View> box(Rect frame, const Color& color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

// An image view showing a named image from the app's resources.
std::shared_ptr<ImageView> picture(Rect frame, const char* name) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(Image::named(name));
    return view;
}

// The bordered grey button of the bar, and the filled one.
std::shared_ptr<Button> plainButton(Rect frame) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setTitleColor(kGrey);
    button->titleLabel()->setFont(Font::systemFont(13));
    button->layer().borderWidth = 1;
    button->layer().borderColor = kGrey;
    button->layer().cornerRadius = 5;
    return button;
}

std::shared_ptr<Button> filledButton(Rect frame) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setBackgroundColor(kTheme);
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::systemFont(13));
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    return button;
}
}  // namespace

// The entry value decides back navigation in leftBtnDidClick; value 3 also marks the screen as
// presented modally, the case that leftBtnDidClick dismisses.
std::shared_ptr<FXMyOrderDetailController> FXMyOrderDetailController::create(std::string orderId, long where) {
    auto screen = std::shared_ptr<FXMyOrderDetailController>(new FXMyOrderDetailController());
    screen->orderId = std::move(orderId);
    screen->where = where;
    screen->presentedModally = where == 3;
    screen->loadingCoversNavigation = true;
    return screen;
}

// Stops a timer still scheduled; its block holds only a weak pointer, so the timer never keeps the
// screen alive.
FXMyOrderDetailController::~FXMyOrderDetailController() {
    if (timerCode) timerCode->invalidate();
}

void FXMyOrderDetailController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
}

void FXMyOrderDetailController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("订单详情");
}

void FXMyOrderDetailController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Set before the fetch, so a reply arriving while the screen is shown may start the countdown
    // in waitingForPaymentView.
    onScreen_ = true;
    getOrderDetailData();
}

// The countdown belongs to the screen on display: a screen that is left
// neither ticks nor announces the expiry over another one.
void FXMyOrderDetailController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    onScreen_ = false;
    stopCountdown();
}

// Also drops the pointer, so later checks, the destructor included, see no timer.
void FXMyOrderDetailController::stopCountdown() {
    if (timerCode) timerCode->invalidate();
    timerCode.reset();
}

// Returns true while a session exists; otherwise it asks for a new login and returns false, and
// each caller then returns at once.
bool FXMyOrderDetailController::signedIn() {
    if (!Session::isSignedOut()) return true;
    QV_CallMethod::againLogin();
    return false;
}

// Outside a navigation stack nothing is pushed.
void FXMyOrderDetailController::push(const std::shared_ptr<ViewController>& screen, bool animated) {
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

void FXMyOrderDetailController::getOrderDetailData() {
    if (!signedIn()) return;
    auto request = ShopRequest::api("member_order", "show_order");
    request.set("order_id", orderId);
    StandardOptions options;
    options.keepScreenAlive = true;
    sendStandard(request, replyScreen(), options,
                 {[self = sharedAs<FXMyOrderDetailController>()](const Json& reply) {
                      const Json* order = Envelope::listData(reply);
                      // An absent, non-object or empty order leaves the current table and bar as
                      // they are.
                      if (!order || !order->is_object() || QV_CommonTool::isEmptyDictionary(order)) return;
                      self->orderDetailModel->fillFromShowOrder(*order, self->orderId);
                      self->goodsArray = self->orderDetailModel->listData;
                      // Each fresh load folds the goods list again.
                      self->moreGoods = false;
                      self->setUptableView();
                      // Table first, then the bar: state 1 gets the countdown bar, every other
                      // state the action bar.
                      if (self->orderDetailModel->state() == 1) self->waitingForPaymentView();
                      else self->setUpbottomView();
                  },
                  {},
                  {}});
}

void FXMyOrderDetailController::setUptableView() {
    // Each load replaces the earlier table; its height leaves the bottom 50 points to the bar.
    if (tableView) tableView->removeFromSuperview();
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 50), TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    auto self = sharedAs<FXMyOrderDetailController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

// ---- the goods rows

long FXMyOrderDetailController::controlRow() const {
    const long n = long(goodsArray.size());
    if (moreGoods) return n;
    return n > kFoldedRows ? kFoldedRows : -1;
}

// Folded long list: 3 goods plus the control row, 4 rows; unfolded: every good plus the control
// row; short list: its goods only.
long FXMyOrderDetailController::numberOfRowsInSection(TableView&, long) {
    const long n = long(goodsArray.size());
    if (moreGoods) return n + 1;
    return n <= kFoldedRows ? n : kFoldedRows + 1;
}

std::optional<double> FXMyOrderDetailController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // 40 points for the control row, 120 for a goods row.
    return indexPath.row == controlRow() ? 40 : 120;
}

std::shared_ptr<TableViewCell> FXMyOrderDetailController::cellForRowAtIndexPath(TableView& table,
                                                                               const IndexPath& indexPath) {
    // A new cell is made when none can be reused or the reused one is of another class.
    auto cell = std::dynamic_pointer_cast<FXMyOrderDetailCell>(table.dequeueReusableCell("FXMyOrderDetailCell"));
    if (!cell) cell = std::make_shared<FXMyOrderDetailCell>(TableViewCellStyle::Default, "FXMyOrderDetailCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const long n = long(goodsArray.size());
    if (indexPath.row == controlRow()) {
        // The cell's setters leave the bundle tag alone, so a reused goods cell could still show
        // it here.
        cell->GoodsDetail->setHidden(true);
        if (moreGoods) {
            cell->setIsHideMoreButton(true);
        } else {
            cell->setIsShowMoreButton(true);
            // With 5 goods this reads 还有2件商品.
            cell->moreButton->setText(format("还有%ld件商品", n - kFoldedRows));
        }
        // Only the control row shows selection feedback.
        cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
        return cell;
    }
    // The bounds check keeps an out-of-range row from indexing goodsArray; such a row is returned
    // as dequeued.
    if (indexPath.row >= 0 && indexPath.row < n) cell->fillGoods(*goodsArray[std::size_t(indexPath.row)]);
    return cell;
}

void FXMyOrderDetailController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == controlRow()) {
        // Toggling moves the control row, for 5 goods from row 3 to row 5, so the whole table
        // reloads.
        moreGoods = !moreGoods;
        table.reloadData();
        return;
    }
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= goodsArray.size()) return;
    // Only goods whose type reads "9" open a panel; a tap on any other goods row does nothing
    // more.
    if (textOf(goodsArray[std::size_t(indexPath.row)]->goodsType) != "9") return;
    // A bundle's contents over a veil that closes on a tap.
    visualEffectView = std::make_shared<View>(view()->bounds());
    visualEffectView->setBackgroundColor(Color::white(1, 0.9));
    // A tap anywhere on the veil runs offScroll, which removes the veil and the panel.
    visualEffectView->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>(this, &FXMyOrderDetailController::offScroll));
    view()->addSubview(visualEffectView);
    detailView = setUpDetailView(indexPath);
    // The panel is kept under two fields; added to the navigation controller's view, it is placed
    // above the navigation bar too.
    BGView = detailView;
    if (auto nav = navigationController()) nav->view()->addSubview(BGView);
    else view()->addSubview(BGView);
}

// A white panel 200 points high, centred vertically, with a title band of 50 points and the plan
// text below it.
std::shared_ptr<View> FXMyOrderDetailController::setUpDetailView(const IndexPath& indexPath) {
    const double W = view()->frame().width();
    auto panel = box(Rect(0, (view()->frame().height() - 200) / 2, W, 200), Color::white());
    panel->addSubview(label(Rect(10, 0, 100, 50), "套餐详情", 15, TextAlignment::Center));
    panel->addSubview(box(Rect(0, 50, W, 1), Color::lightGray()));
    // A row outside goodsArray gives an empty text.
    const std::string info = indexPath.row >= 0 && std::size_t(indexPath.row) < goodsArray.size()
                                 ? shownText(goodsArray[std::size_t(indexPath.row)]->planDetailInfo)
                                 : std::string();
    auto text = label(Rect(), info);
    text->setNumberOfLines(0);
    // The text's height comes from TextHeight at the label's width, W - 40.
    text->setFrame(Rect(10, 60, W - 40, FXMyOrderDetailCell::TextHeight(info, text->font(), W - 40).height));
    panel->addSubview(text);
    return panel;
}

// Removes and clears the veil and the panel; with nothing shown each pointer is empty and is only
// reset.
void FXMyOrderDetailController::offScroll() {
    for (auto* view : {&visualEffectView, &detailView, &BGView}) {
        if (*view) (*view)->removeFromSuperview();
        view->reset();
    }
}

// ---- header

std::optional<double> FXMyOrderDetailController::heightForHeaderInSection(TableView&, long) { return 190; }

// Builds the 190 points reported by heightForHeaderInSection: order band 0–50, receiver band
// 60–130, store band 140–190, with the grey background showing in the gaps.
std::shared_ptr<View> FXMyOrderDetailController::viewForHeaderInSection(TableView&, long) {
    const double W = view()->frame().width();
    const auto& order = *orderDetailModel;
    auto header = box(Rect(0, 0, W, 190), Color::rgb(242, 242, 242));

    auto orderBand = box(Rect(0, 0, W, 50), Color::white());
    orderBand->addSubview(label(Rect(10, 15, W / 2, 20), "订单号：" + shownText(order.orderCode)));
    // Indexed by state 1 to 6; any other state, 0 included, shows empty text.
    static const char* const kStates[] = {"", "待付款", "待发货", "已发货", "待评价", "订单完成", "审核中"};
    const int state = order.state();
    auto stateLabel = label(Rect(W - 90, 15, 80, 20), state >= 1 && state <= 6 ? kStates[state] : "", 13,
                            TextAlignment::Right);
    stateLabel->setTextColor(kTheme);
    orderBand->addSubview(stateLabel);
    header->addSubview(orderBand);

    auto receiver = box(Rect(0, 60, W, 70), Color::rgb(251, 240, 230));
    // Red rule images along the receiver band's top and bottom edges.
    receiver->addSubview(picture(Rect(0, 0, W, 2), "line_bd_red"));
    receiver->addSubview(picture(Rect(0, 69, W, 2), "line_bd_red"));
    receiver->addSubview(picture(Rect(10, 10, 20, 20), "info_me"));
    const std::string name = shownText(order.receiverName);
    // The name's measured width places the mobile number 10 points after it: a 50-point name ends
    // at x 90, so the number starts at 100 and is W - 100 wide.
    const double nameWidth = FXMyOrderDetailCell::TextWidth(name, Font::systemFont(13), 20).width;
    auto nameLabel = label(Rect(40, 10, nameWidth, 20), name);
    receiver->addSubview(nameLabel);
    const double nameRight = nameLabel->frame().maxX();
    receiver->addSubview(label(Rect(nameRight + 10, 10, W - nameRight - 10, 20), shownText(order.mobile)));
    receiver->addSubview(picture(Rect(10, 40, 20, 20), "info_place"));
    auto address = label(Rect(40, 40, W / 2, 20), shownText(order.address));
    // The address keeps to one line at half the width.
    address->setNumberOfLines(1);
    receiver->addSubview(address);
    header->addSubview(receiver);

    auto store = box(Rect(0, 140, W, 50), Color::white());
    store->addSubview(picture(Rect(10, 15, 20, 20), "icon_shop"));
    store->addSubview(label(Rect(40, 15, W / 2, 20), shownText(order.shopName)));
    header->addSubview(store);
    return header;
}

// ---- footer

double FXMyOrderDetailController::noteHeight() {
    // Zero without a note; otherwise the note's height at width W - 100 with no height limit, plus
    // 30 of padding, so a note measuring 32 points gives 62.
    if (QV_CommonTool::isEmpty(orderDetailModel->order_note)) return 0;
    const double W = view()->frame().width();
    return NSString_HFExtension::sizeWithFont(*orderDetailModel->order_note, Font::systemFont(13),
                                              Size{W - 100, std::numeric_limits<float>::max()})
               .height +
           30;
}

double FXMyOrderDetailController::logisticsHeight() const {
    // The logistics block is 70 points whenever a last logistics message exists.
    return QV_CommonTool::isEmpty(orderDetailModel->logistics_last_message) ? 0 : 70;
}

// The footer reports its content's height, so a note or the logistics
// block is never cut off.
std::optional<double> FXMyOrderDetailController::heightForFooterInSection(TableView&, long) {
    return noteHeight() + 270 + logisticsHeight();
}

std::shared_ptr<View> FXMyOrderDetailController::viewForFooterInSection(TableView&, long) {
    const double W = view()->frame().width();
    const auto& order = *orderDetailModel;
    const double N = noteHeight();
    const double G = logisticsHeight();
    // With no note and no logistics the footer is 270: a 10-point gap, the 100-point data block, a
    // 10-point gap, 140 points of amounts and 10 below.
    auto footer = box(Rect(0, 0, W, N + 270 + G), Color::rgb(242, 242, 242));

    // Two fixed 50-point rows (payment, delivery), then the note at y 100 and the logistics block
    // at y N + 100.
    auto data = box(Rect(0, 10, W, N + 100 + G), Color::white());
    data->addSubview(label(Rect(10, 15, 100, 20), "支付方式"));
    auto payway = label(Rect(W - 70, 15, 60, 20), shownText(order.payMode), 13, TextAlignment::Right);
    payway->setTextColor(Color::gray());
    data->addSubview(payway);
    data->addSubview(box(Rect(0, 50, W, 1), kRule));
    data->addSubview(label(Rect(10, 66, 100, 20), "配送方式"));
    auto saleway = label(Rect(W - 70, 66, 60, 20), shownText(order.peisongType), 13, TextAlignment::Right);
    saleway->setTextColor(Color::gray());
    data->addSubview(saleway);
    if (N > 0) {
        data->addSubview(box(Rect(0, 100, W, 1), kRule));
        data->addSubview(label(Rect(10, 116, 70, 20), "买家留言"));
        // Height N - 30 takes back the padding added by noteHeight, leaving the measured text
        // height.
        auto note = label(Rect(90, 116, W - 100, N - 30), textOf(order.order_note), 13, TextAlignment::Right);
        note->setTextColor(Color::gray());
        note->setNumberOfLines(0);
        data->addSubview(note);
    }
    if (G > 0) {
        data->addSubview(box(Rect(0, N + 100, W, 1), kRule));
        // The whole 70-point logistics block is one clear button that opens the logistics page.
        auto logistics = Button::create(ButtonType::Custom, Rect(0, N + 100, W, 70));
        logistics->setBackgroundColor(Color::clear());
        logistics->addTarget(this, &FXMyOrderDetailController::buttonClick, ControlEvent::TouchUpInside);
        logistics->addSubview(label(Rect(10, 15, 70, 20), "物流状态"));
        auto message = label(Rect(90, 15, W - 100, 20), "", 13, TextAlignment::Right);
        AttributedString underlined(textOf(order.logistics_last_message));
        // Theme colour and underline across the message's whole length.
        underlined.addAttributes(TextRange{0, underlined.length()}, TextAttributes{.color = kTheme, .underline = true});
        message->setAttributedText(underlined);
        logistics->addSubview(message);
        auto when = label(Rect(90, 35, W - 100, 20), shownText(order.logistics_last_time), 13, TextAlignment::Right);
        when->setTextColor(Color::gray());
        logistics->addSubview(when);
        data->addSubview(logistics);
    }
    footer->addSubview(data);

    // The amounts panel starts 10 points below the data block, which ends at N + G + 110.
    auto amounts = box(Rect(0, N + G + 120, W, 140), Color::white());
    amounts->addSubview(label(Rect(10, 10, 60, 20), "商品金额"));
    auto goodsPrice = label(Rect(W - 210, 10, 200, 20), "￥" + textOf(order.goodsAmount), 13, TextAlignment::Right);
    goodsPrice->setTextColor(kTheme);
    amounts->addSubview(goodsPrice);
    amounts->addSubview(label(Rect(10, 40, 100, 20), "优惠金额"));
    auto salePrice = label(Rect(W - 210, 40, 200, 20), "- ￥" + textOf(order.discountAmount), 13, TextAlignment::Right);
    salePrice->setTextColor(kTheme);
    amounts->addSubview(salePrice);
    amounts->addSubview(box(Rect(0, 70, W, 1), kRule));
    const std::string paid = "￥" + textOf(order.totalAmount);
    // The paid amount is measured so its title ends 10 points to its left: with w 40 and W 375,
    // the amount spans 325–365 and 实付金额 spans 235–315.
    const double w = FXMyOrderDetailCell::TextWidth(paid, Font::systemFont(13), 20).width;
    auto paidLabel = label(Rect(W - w - 10, 81, w, 20), paid, 13, TextAlignment::Right);
    paidLabel->setTextColor(kTheme);
    amounts->addSubview(paidLabel);
    amounts->addSubview(label(Rect(W - w - 100, 81, 80, 20), "实付金额", 13, TextAlignment::Right));
    // Whole seconds of a 64-bit count: a date past 2038 keeps its seconds.
    const double placed = double(integerValueOf(textOf(order.addTime)));
    auto time = label(Rect(10, 101, W - 20, 20),
                      "下单时间：" + NSString_HFExtension::stringWithDate(placed, "yyyy-MM-dd hh:mm:ss"), 12.5,
                      TextAlignment::Right);
    time->setTextColor(Color::lightGray());
    amounts->addSubview(time);
    footer->addSubview(amounts);
    return footer;
}

void FXMyOrderDetailController::buttonClick() {
    // Only a web address of the server's data opens.
    const std::string address = textOf(orderDetailModel->logistics_url);
    if (!isWebScheme(address)) return;
    auto page = HomeWebViewController::create(address);
    page->navigationItem().setTitle("物流状态");
    push(page);
}

// ---- the bar

void FXMyOrderDetailController::setUpbottomView() {
    // Stopped first, so an order that moves out of state 1 keeps no timer writing to a removed
    // label.
    stopCountdown();
    // Any earlier bar is removed before the new one is built.
    if (bottomView) bottomView->removeFromSuperview();
    const double W = view()->frame().width();
    bottomView = box(Rect(0, view()->frame().height() - 50, W, 50), Color::rgb(241, 241, 241));
    view()->addSubview(bottomView);
    // Three equal buttons with 20-point margins: on a 375-point screen each is about 98.3 wide, at
    // x 20, 138.3 and 256.7.
    const double width = (W - 80) / 3;
    auto left = plainButton(Rect(20, 10, width, 30));
    auto middle = plainButton(Rect(width + 40, 10, width, 30));
    auto right = filledButton(Rect(2 * width + 60, 10, width, 30));
    using Action = void (FXMyOrderDetailController::*)();
    // A null title hides the button and attaches no action, so the action passed with it is never
    // used.
    auto give = [this](const std::shared_ptr<Button>& button, const char* title, Action action) {
        if (!title) {
            button->setHidden(true);
            return;
        }
        button->setTitle(title);
        button->addTarget(this, action, ControlEvent::TouchUpInside);
    };
    // Only a refund flag of 1 offers 申请售后 in states 4 and 5.
    const bool refundable = intValueOf(textOf(orderDetailModel->refundFlag)) == 1;
    // State 0: delete only; 2: cancel and buy again; 3: confirm receipt and buy again; 4:
    // after-sales, delete and evaluate; 5: the same but buy again; 1, 6 and any other state: all
    // three hidden.
    switch (orderDetailModel->state()) {
        case 0:
            give(left, nullptr, nullptr);
            give(middle, nullptr, nullptr);
            give(right, "删除订单", &FXMyOrderDetailController::deleteDidClick);
            break;
        case 2:
            give(left, nullptr, nullptr);
            give(middle, "取消订单", &FXMyOrderDetailController::cancelBtnDidClick);
            give(right, "再次购买", &FXMyOrderDetailController::againBtnDidClick);
            break;
        case 3:
            give(left, nullptr, nullptr);
            give(middle, "确认收货", &FXMyOrderDetailController::confirmDidClick);
            give(right, "再次购买", &FXMyOrderDetailController::againBtnDidClick);
            break;
        case 4:
        case 5:
            give(left, refundable ? "申请售后" : nullptr, &FXMyOrderDetailController::applyDidClick);
            give(middle, "删除订单", &FXMyOrderDetailController::deleteDidClick);
            if (orderDetailModel->state() == 4) give(right, "去评价", &FXMyOrderDetailController::evaluateAction);
            else give(right, "再次购买", &FXMyOrderDetailController::againBtnDidClick);
            break;
        default:
            give(left, nullptr, nullptr);
            give(middle, nullptr, nullptr);
            give(right, nullptr, nullptr);
            break;
    }
    for (const auto& button : {left, middle, right}) bottomView->addSubview(button);
}

// 3725 seconds reads 1小时2分钟5秒.
std::string FXMyOrderDetailController::timeText(std::int32_t v) {
    return format("%d小时%d分钟%d秒", v / 3600, (v % 3600) / 60, v % 60);
}

void FXMyOrderDetailController::waitingForPaymentView() {
    // Stopped first, so a reload never leaves two timers ticking.
    stopCountdown();
    if (bottomView) bottomView->removeFromSuperview();
    const double W = view()->frame().width();
    bottomView = box(Rect(0, view()->frame().height() - 50, W, 50), Color::rgb(241, 241, 241));
    view()->addSubview(bottomView);
    bottomView->addSubview(label(Rect(10, 10, 100, 10), "剩余支付时间"));
    timelabelF = label(Rect(10, 30, W - 190, 10), "");
    timelabelF->setTextColor(Color::lightGray());
    bottomView->addSubview(timelabelF);
    auto cancel = plainButton(Rect(W - 180, 10, 80, 30));
    cancel->setTitle("取消订单");
    cancel->addTarget(this, &FXMyOrderDetailController::cancelBtnDidClick, ControlEvent::TouchUpInside);
    bottomView->addSubview(cancel);
    payButton = filledButton(Rect(W - 90, 10, 80, 30));
    payButton->setTitle("去付款");
    payButton->addTarget(this, &FXMyOrderDetailController::payBtnDidClick, ControlEvent::TouchUpInside);
    bottomView->addSubview(payButton);

    // The seconds left to pay, as sent with the order.
    const std::int32_t t = intValueOf(textOf(orderDetailModel->residualPaymentTime));
    // No time left, or less than none: nothing to count down, nothing to pay.
    if (t <= 0) {
        timelabelF->setText("已过期");
        payButton->setUserInteractionEnabled(false);
        payButton->setBackgroundColor(Color::rgb(221, 221, 221));
        return;
    }
    timelabelF->setText(timeText(t));
    // The countdown starts from the value just shown.
    problemsTimer = t;
    // Off screen the time is shown but no timer starts; the next viewWillAppear reloads the order
    // and builds the bar again.
    if (!onScreen_) return;
    // The timer's block holds a weak pointer, so a closed screen is not kept alive and its ticks
    // do nothing.
    std::weak_ptr<FXMyOrderDetailController> weak = sharedAs<FXMyOrderDetailController>();
    timerCode = Timer::scheduledTimer(1, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->timerFireMethod();
    });
}

// Decrements, then shows the value; from 2 seconds the first tick shows 0小时0分钟1秒, the second shows
// zeros, stops the timer and raises the alert once.
void FXMyOrderDetailController::timerFireMethod() {
    --problemsTimer;
    if (timelabelF) timelabelF->setText(timeText(problemsTimer));
    if (problemsTimer > 0) return;
    stopCountdown();
    // The screen is the alert's delegate, so clickedButtonAtIndex handles its 确定.
    auto alert = std::make_shared<AlertView>("提示", "支付时间已过期，请重新下单", sharedAs<AlertViewDelegate>(),
                                             std::optional<std::string>("确定"));
    alert->show();
}

void FXMyOrderDetailController::clickedButtonAtIndex(AlertView&, long buttonIndex) {
    if (buttonIndex != 0) return;
    // Pops only when the screen is not the first in its navigation stack.
    if (auto nav = navigationController(); nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
}

// ---- actions

void FXMyOrderDetailController::payBtnDidClick() {
    if (!signedIn()) return;
    // The cashier receives the payment number and the order's total amount.
    push(KNCashierController::create(
        {{"pay_sn", textOf(orderDetailModel->pay_sn)}, {"payAmount", textOf(orderDetailModel->totalAmount)}}, 1));
}

void FXMyOrderDetailController::cancelBtnDidClick() {
    if (!signedIn()) return;
    // The cancel-reason screen receives the same shared order model.
    push(CancelReasonViewController::create(orderDetailModel));
}

void FXMyOrderDetailController::evaluateAction() {
    if (!signedIn()) return;
    // The evaluation screen is pushed without animation.
    push(KHEvaluateViewController::create(orderDetailModel), false);
}

void FXMyOrderDetailController::applyDidClick() {
    if (!signedIn()) return;
    auto page = AgreementViewController::create(
        pageURL("api/index.php?act=order&op=orders&member_id=" + Params::percentEncode(Session::userid().value_or(""))));
    page->navigationItem().setTitle("申请售后");
    push(page);
}

// Confirming receipt leaves session-end handling to the standard request path; deleting handles it
// itself.
void FXMyOrderDetailController::confirmDidClick() { sendLeavingRequest("order_receive", "确认成功", false); }

void FXMyOrderDetailController::deleteDidClick() { sendLeavingRequest("order_delete", "删除成功", true); }

void FXMyOrderDetailController::sendLeavingRequest(const std::string& op, const std::string& done,
                                                   bool handlesSessionEnd) {
    if (!signedIn()) return;
    auto request = ShopRequest::api("member_order", op);
    request.set("order_id", orderDetailModel->orderId);
    StandardOptions options;
    options.handlesSessionEnd = handlesSessionEnd;
    // A weak pointer, so a reply arriving after the screen is gone does nothing.
    std::weak_ptr<FXMyOrderDetailController> weak = sharedAs<FXMyOrderDetailController>();
    sendStandard(request, replyScreen(), options,
                 {[weak, done](const Json&) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->showHint(done);
                      auto nav = self->navigationController();
                      // On success the hint shows and the screen pops, unless it is the first in
                      // its stack.
                      if (nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
                  },
                  {},
                  {}});
}

void FXMyOrderDetailController::againBtnDidClick() {
    if (!signedIn()) return;
    // Sends the goods of this order to the cart through the order-list screen's helper.
    FXMyorderController::sendToCart(orderDetailModel, sharedAs<QV_ViewController>(), false);
}

void FXMyOrderDetailController::leftBtnDidClick() {
    auto nav = navigationController();
    // 3 dismisses, 2 pushes a new order list, 1 pops; any other value leaves the screen where it
    // is.
    switch (where) {
        case 3:
            dismissViewControllerAnimated(true);
            break;
        case 2:
            if (nav) nav->pushViewController(FXMyorderController::create(2), true);
            break;
        case 1:
            if (nav) nav->popViewControllerAnimated(true);
            break;
        default:
            break;
    }
    // Any open bundle panel and its veil are removed on the way out.
    offScroll();
}
