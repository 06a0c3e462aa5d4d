/*
 * Shows one order's goods for an after-sales application and submits it. Each appearance asks the
 * server (action "0409") for the order; fill rebuilds `afterSalesVo`, the goods in `dataArray` and
 * the types in `refundArray`, then the grouped table is built once or reloaded. Its single section
 * has a row per goods, a store header and a footer with the amount, pickup address, a three-column
 * grid of type buttons, the problem text and the submit button. Because a reload rebuilds the
 * footer, the chosen type (`number`), the typed text and the recomputed total live in fields and
 * are restored from them. Submitting (action "0413") opens the after-sales list with entry value
 * 2.
 */
#include "orders/ApplyAfterSalesViewController.h"

#include <cmath>

#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "orders/AfterListViewController.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

const Color kGrey = Color::rgb(102, 102, 102);
const Color kLine = Color::rgb(226, 226, 226);

std::shared_ptr<Label> titleLabel(const std::string& text, double width, double height) {
    auto label = std::make_shared<Label>(Rect{10, 0, width, height});
    label->setText(text);
    label->setFont(Font::systemFont(13));
    label->setTextColor(kGrey);
    return label;
}

std::shared_ptr<View> whiteBlock(double y, double width, double height) {
    auto block = std::make_shared<View>(Rect{0, y, width, height});
    block->setBackgroundColor(Color::white());
    return block;
}

std::shared_ptr<View> line(double y, double width) {
    auto view = std::make_shared<View>(Rect{0, y, width, 1});
    view->setBackgroundColor(kLine);
    return view;
}

}  // namespace

std::shared_ptr<ApplyAfterSalesViewController> ApplyAfterSalesViewController::create(
    std::shared_ptr<FXMyOrderModel> model) {
    auto screen =
        std::shared_ptr<ApplyAfterSalesViewController>(new ApplyAfterSalesViewController());
    // A null model is replaced by an empty one, so `model->orderId` is read below without a check.
    screen->model = model ? std::move(model) : FXMyOrderModel::create();
    return screen;
}

void ApplyAfterSalesViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    // The observers hold the screen weakly so the notification center keeps no cycle with it; a
    // note arriving after the screen is gone does nothing.
    std::weak_ptr<ApplyAfterSalesViewController> weak = sharedAs<ApplyAfterSalesViewController>();
    auto& center = NotificationCenter::defaultCenter();
    keyboardShow_ =
        center.addObserver(this, kKeyboardWillShowNotification, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->willShowKeyboard(note);
        });
    keyboardHide_ =
        center.addObserver(this, kKeyboardWillHideNotification, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->hideShowKeyboard(note);
        });
}

void ApplyAfterSalesViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
    // Loads on every appearance, not once, so coming back shows the server's current goods and
    // types.
    tableArrayFromNetwork();
}

void ApplyAfterSalesViewController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("申请售后");
}

void ApplyAfterSalesViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::action("0409", true, true);
    request.set("orderId", model->orderId);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    // The loading overlay covers the navigation bar too while the order loads.
    loadingCoversNavigation = true;
    std::weak_ptr<ApplyAfterSalesViewController> weak = sharedAs<ApplyAfterSalesViewController>();
    sendStandard(request, replyScreen(), options, {.success = [weak](const Json& reply) {
                     if (auto self = weak.lock()) self->fill(reply);
                 }});
}

void ApplyAfterSalesViewController::fill(const Json& reply) {
    afterSalesVo.orderFormID = textOf(model->orderId);
    afterSalesVo.refundTotal = priceText(valueAt(reply, "refundTotal"));
    afterSalesVo.storeName = textAt(reply, "shopName");
    afterSalesVo.address = textAt(reply, "userAddress");
    // Dropping the recomputed total makes the footer show the server's refundTotal again until a
    // quantity changes.
    computedTotal_.reset();
    // A later appearance loads again: its goods and types replace the first ones.
    dataArray.clear();
    refundArray = Json::array();
    if (const Json* list = valueAt(reply, "productList"); list && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            auto goods = std::make_shared<AfterSalesGoodsVo>();
            goods->goodsID = textAt(entry, "goodsId");
            goods->goodsImage = textAt(entry, "goodsImg");
            goods->goodsName = textAt(entry, "goodsName");
            goods->goodsPrice = textAt(entry, "goodsPrice");
            goods->goodsNumber = textAt(entry, "goodsNum");
            // Each goods starts with its whole bought quantity chosen to go back; the cell's minus
            // button lowers it.
            goods->afterSalesNumber = goods->goodsNumber;
            goods->orderDetailId = textAt(entry, "orderDetailId");
            dataArray.push_back(std::move(goods));
        }
    }
    if (const Json* types = valueAt(reply, "refundTypeList"); types && types->is_array()) {
        for (const auto& type : *types) refundArray.push_back(type);
    }
    // A chosen type is kept only while its index still lies inside the new type list; otherwise
    // the choice returns to none (0).
    if (number - kTypeTag >= static_cast<long>(refundArray.size())) number = 0;
    setUptableView();
}

void ApplyAfterSalesViewController::setUptableView() {
    // The table is created once; later loads only reload it, which rebuilds header, rows and
    // footer from the new data.
    if (tableView) {
        tableView->reloadData();
        return;
    }
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect{0, 0, frame.width(), frame.height()},
                                            TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setShowsVerticalScrollIndicator(false);
    auto self = sharedAs<ApplyAfterSalesViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

long ApplyAfterSalesViewController::typeRows() const {
    // Rows of the type grid, three buttons each, rounded up: 4 types give (4 + 2) / 3 = 2 rows, no
    // types give 0.
    return (static_cast<long>(refundArray.size()) + 2) / 3;
}

long ApplyAfterSalesViewController::numberOfRowsInSection(TableView&, long) {
    return static_cast<long>(dataArray.size());
}

std::optional<double> ApplyAfterSalesViewController::heightForRowAtIndexPath(TableView&,
                                                                             const IndexPath&) {
    return 140;
}

std::optional<double> ApplyAfterSalesViewController::heightForHeaderInSection(TableView&, long) {
    return 50;
}

std::optional<double> ApplyAfterSalesViewController::heightForFooterInSection(TableView&, long) {
    // Matches the footer layout: 130 above the types, the type block 65 + 45 per row, 10, the
    // 160-point text block, 10 and the 50-point button; 2 type rows give 515.
    return 425 + 45 * static_cast<double>(typeRows());
}

std::shared_ptr<TableViewCell> ApplyAfterSalesViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ApplyAfterSalesTableViewCell>(
        table.dequeueReusableCell(ApplyAfterSalesTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<ApplyAfterSalesTableViewCell>();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the goods gets a blank cell rather than an out-of-range read.
    if (row >= dataArray.size()) return cell;
    const AfterSalesGoodsVo& goods = *dataArray[row];
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<ApplyAfterSalesTableViewCellDelegate>();
    cell->numberLabel->setText(shownText(goods.afterSalesNumber));
    ImageLoader::shared().setImage(cell->goodsIcon, goods.goodsImage, Image());
    cell->goodsName->setText(shownText(goods.goodsName));
    // Every field of a reused cell is overwritten, and `count` comes from the stored
    // `afterSalesNumber`, so the number and the plus/minus limits start where the member left this
    // goods.
    cell->count = integerValueOf(goods.afterSalesNumber);
    cell->goodsPrice->setText(shownAround("￥", goods.goodsPrice, ""));
    AttributedString bought(shownAround("×", goods.goodsNumber, ""));
    // The leading "×" gets a 13-point font, smaller than the label's 15.
    bought.addFont({0, 1}, Font::systemFont(13));
    cell->goodsCount->setAttributedText(bought);
    return cell;
}

std::shared_ptr<View> ApplyAfterSalesViewController::viewForHeaderInSection(TableView&, long) {
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect{0, 0, W, 50});
    header->setBackgroundColor(Color::clear());
    auto strip = whiteBlock(0, W, 40);
    auto icon = std::make_shared<ImageView>(Rect{10, 10, 20, 20});
    icon->setImage(Image::named("icon_shop"));
    strip->addSubview(icon);
    // Created anew with each header; the field holds the latest one.
    storeLabel = std::make_shared<Label>(Rect{40, 0, W - 40, 40});
    storeLabel->setTextColor(kGrey);
    storeLabel->setFont(Font::systemFont(13));
    storeLabel->setText(shownText(afterSalesVo.storeName));
    strip->addSubview(storeLabel);
    header->addSubview(strip);
    return header;
}

std::shared_ptr<View> ApplyAfterSalesViewController::viewForFooterInSection(TableView& table,
                                                                            long section) {
    const double W = Screen::main().width();
    const double rows = static_cast<double>(typeRows());
    auto footer = std::make_shared<View>(Rect{0, 0, W, *heightForFooterInSection(table, section)});
    footer->setBackgroundColor(Color::clear());

    auto amount = whiteBlock(10, W, 50);
    amount->addSubview(titleLabel("退货金额", W / 2 - 10, 50));
    // Kept in a field so a quantity change can update the shown amount without reloading the
    // table.
    moneyLabel = std::make_shared<Label>(Rect{W / 2, 0, W / 2 - 10, 50});
    moneyLabel->setTextAlignment(TextAlignment::Right);
    moneyLabel->setTextColor(UIColor_KNColor::themeColor());
    moneyLabel->setFont(Font::systemFont(15));
    // Once a quantity has changed, the member's recomputed total wins over the server's amount,
    // also in a rebuilt footer.
    moneyLabel->setText(computedTotal_.value_or("￥" + afterSalesVo.refundTotal));
    amount->addSubview(moneyLabel);
    footer->addSubview(amount);

    auto address = whiteBlock(70, W, 50);
    address->addSubview(titleLabel("取货地址", W / 2 - 10, 50));
    addressLabel = std::make_shared<Label>(Rect{W / 2, 0, W / 2 - 10, 50});
    addressLabel->setTextAlignment(TextAlignment::Right);
    addressLabel->setTextColor(Color::rgb(210, 210, 210));
    addressLabel->setFont(Font::systemFont(13));
    addressLabel->setText(shownText(afterSalesVo.address));
    address->addSubview(addressLabel);
    footer->addSubview(address);

    const double typeHeight = 65 + 45 * rows;
    auto types = whiteBlock(130, W, typeHeight);
    types->addSubview(titleLabel("售后类型", W / 2 - 10, 49));
    types->addSubview(line(49, W));
    for (std::size_t i = 0; i < refundArray.size(); ++i) {
        // Button i sits in grid row i / 3 and column i % 3; i = 4 gives row 1, column 1, at x W/3
        // + 20 and y 110.
        const double r = static_cast<double>(i / 3);
        const double c = static_cast<double>(i % 3);
        auto button =
            Button::create(ButtonType::System, {c * W / 3 + 20, 50 + 45 * r + 15, W / 3 - 40, 30});
        button->setTitle(shownTextAt(refundArray[i], "bdName"));
        button->titleLabel()->setFont(Font::systemFont(12));
        button->layer().cornerRadius = 2;
        button->layer().borderWidth = 1;
        button->layer().borderColor = Color::gray();
        button->setClipsToBounds(true);
        // The tag is kTypeTag plus the type's index; `number` holds the chosen tag, and the
        // comparison below keeps the highlight when the footer is rebuilt.
        button->setTag(kTypeTag + static_cast<long>(i));
        button->addTarget(this, &ApplyAfterSalesViewController::buttonClick,
                          ControlEvent::TouchUpInside);
        types->addSubview(button);
        const bool chosen = button->tag() == number;
        button->setBackgroundColor(chosen ? UIColor_KNColor::themeColor() : Color::clear());
        button->setTintColor(chosen ? Color::white() : kGrey);
    }
    footer->addSubview(types);

    const double describeY = 130 + typeHeight + 10;
    auto describe = whiteBlock(describeY, W, 160);
    describe->addSubview(titleLabel("问题描述", W / 2 - 10, 49));
    describe->addSubview(line(49, W));
    describeText = std::make_shared<TextView>(Rect{10, 60, W - 20, 90});
    describeText->setTextAlignment(TextAlignment::Left);
    describeText->setBackgroundColor(Color::rgb(241, 241, 241));
    describeText->setFont(Font::systemFont(13));
    describeText->setReturnKeyType(ReturnKeyType::Done);
    // Restores what was typed, since a reload replaces the whole footer with a new text view.
    describeText->setText(typedDescription_);
    describeText->setDelegate(sharedAs<TextViewDelegate>());
    describe->addSubview(describeText);
    footer->addSubview(describe);

    auto submit = Button::create(ButtonType::System, {0, describeY + 160 + 10, W, 50});
    submit->setBackgroundColor(UIColor_KNColor::themeColor());
    submit->setTitle("提交申请");
    submit->setTitleColor(Color::white());
    submit->titleLabel()->setFont(Font::systemFont(14));
    submit->addTarget(this, &ApplyAfterSalesViewController::submitButtonDidClick,
                      ControlEvent::TouchUpInside);
    footer->addSubview(submit);
    return footer;
}

void ApplyAfterSalesViewController::markType(long tag, bool chosen) {
    // The button is looked up by its tag under the screen's view; when no such button is found,
    // nothing changes.
    auto button = std::dynamic_pointer_cast<Button>(view()->viewWithTag(tag));
    if (!button) return;
    button->setBackgroundColor(chosen ? UIColor_KNColor::themeColor() : Color::clear());
    button->setTintColor(chosen ? Color::white() : kGrey);
}

void ApplyAfterSalesViewController::buttonClick(Button& button) {
    // 0 means no type chosen yet. Tapping the chosen button again clears and sets the same tag, so
    // it stays chosen.
    if (number != 0) markType(number, false);
    number = button.tag();
    markType(number, true);
}

void ApplyAfterSalesViewController::addAndSubtractButtonDidClick(const IndexPath& indexPath,
                                                                 const std::string& count) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    // Stored in the goods list so a reused cell shows the same number and productInfo sends it.
    dataArray[row]->afterSalesNumber = count;
    // Recomputed over all goods: prices worth 1250 and 300 cents with quantities 2 and 1 give 2800
    // cents.
    computedTotal_ = "￥" + centsText(refundAmount());
    if (moneyLabel) moneyLabel->setText(*computedTotal_);
}

Cents ApplyAfterSalesViewController::refundAmount() const {
    Cents total = 0;
    for (const auto& goods : dataArray) {
        // Saturating arithmetic caps a huge price times quantity, and the running sum, instead of
        // overflowing.
        const Cents line = multiplySaturating(centsOfText(goods->goodsPrice), integerValueOf(goods->afterSalesNumber));
        total = addSaturating(total, line);
    }
    return total;
}

std::optional<std::string> ApplyAfterSalesViewController::productInfo() const {
    // Stays empty when there are no goods; otherwise items "orderDetailId,quantity" are joined by
    // "|", as "11,2|12,0", goods with 0 to return included.
    std::optional<std::string> info;
    for (const auto& goods : dataArray) {
        const std::string item = goods->orderDetailId + "," + goods->afterSalesNumber;
        info = info ? *info + "|" + item : item;
    }
    return info;
}

void ApplyAfterSalesViewController::submitButtonDidClick() {
    // A signed-out member is sent to log in again and nothing is submitted.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    if (describeText) describeText->resignFirstResponder();
    const long index = number - kTypeTag;
    // A type must be chosen and its index must lie inside the current list; 0 or a stale tag stops
    // here with a hint.
    if (number == 0 || index < 0 || index >= static_cast<long>(refundArray.size())) {
        showHint("请选择售后原因");
        return;
    }
    const Json& type = refundArray[static_cast<std::size_t>(index)];
    auto request = ShopRequest::action("0413", false, false);
    // The description falls back to the kept text when the footer, and with it the text view, has
    // not been built.
    request.set("user", Session::userid())
        .set("community", ShopRequest::storeId())
        .set("orderId", model->orderId)
        .set("bdId", textAt(type, "bdId"))
        .set("questionDesc", describeText ? describeText->text() : typedDescription_)
        .set("productInfo", productInfo());
    StandardOptions options;
    options.handlesSessionEnd = true;
    // Unlike the order load, the submit's overlay leaves the navigation bar uncovered.
    loadingCoversNavigation = false;
    std::weak_ptr<ApplyAfterSalesViewController> weak = sharedAs<ApplyAfterSalesViewController>();
    sendStandard(request, replyScreen(), options, {.success = [weak](const Json&) {
                     auto self = weak.lock();
                     if (!self) return;
                     self->showHint("操作成功");
                     // On success the after-sales list opens with entry value 2, whose back goes
                     // to the root of the stack.
                     if (auto nav = self->navigationController())
                         nav->pushViewController(AfterListViewController::create(2), true);
                 }});
}

bool ApplyAfterSalesViewController::shouldChangeTextInRange(TextView& textView, TextRange,
                                                            const std::string& replacement) {
    // The return key alone closes the keyboard and is not inserted; a newline inside longer pasted
    // text is kept.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void ApplyAfterSalesViewController::textViewDidChange(TextView& textView) {
    // Kept so a rebuilt footer, and a submit made before the text view exists, still have the
    // text.
    typedDescription_ = textView.text();
}

void ApplyAfterSalesViewController::scrollViewWillBeginDragging(ScrollView&) {
    // Starting to scroll the table closes the keyboard.
    if (describeText) describeText->resignFirstResponder();
}

void ApplyAfterSalesViewController::willShowKeyboard(const Notification& notification) {
    const Json* frame = valueAt(notification.userInfo, "frameEnd");
    // The keyboard's end frame must be four numbers with y at index 1; anything else leaves the
    // table where it is.
    if (!tableView || !frame || !frame->is_array() || frame->size() != 4 ||
        !(*frame)[1].is_number())
        return;
    // The table rises by as much as the keyboard covers of the view.
    const double keyboardTop = (*frame)[1].get<double>() - view()->frameInWindow().y();
    // A view at window y 64 and 603 high with the keyboard top at window y 451 gives keyboardTop
    // 387 and overlap 216, so the table moves to y -216; a keyboard below the view gives 0.
    const double overlap = std::max(0.0, view()->frame().height() - keyboardTop);
    const auto bounds = view()->frame();
    tableView->setFrame({0, -overlap, bounds.width(), bounds.height()});
}

void ApplyAfterSalesViewController::hideShowKeyboard(const Notification&) {
    if (!tableView) return;
    const auto bounds = view()->frame();
    // Puts the table back at the top of the view, whatever it was shifted by.
    tableView->setFrame({0, 0, bounds.width(), bounds.height()});
}
