/*
 * Shows one after-sales case as a single grouped table section: a header with the case number,
 * state, receiver and store, one row per returned good, and a footer with the amounts and filing
 * time. viewDidLoad sends the detail request once. Its success handler, fill, copies the reply
 * into orderDetailModel and goodsArray and only then builds the table, so the data-source methods
 * never run before the data is there. moreGoods switches between three goods plus a control row
 * and every good plus a control row. isControlRow and numberOfRowsInSection must agree on where
 * that row sits.
 */
#include "orders/AfterDetailViewController.h"

#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "orders/FXMyOrderDetailCell.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

constexpr const char* kRowIdentifier = "FXMyOrderDetailCell";
// The list folds only beyond this count; with exactly three goods there is no control row.
constexpr long kFolded = 3;  // goods shown while folded

// Header and footer labels use the 13-point system font unless a size is given.
std::shared_ptr<Label> label(Rect frame, double size = 13) {
    auto view = std::make_shared<Label>(frame);
    view->setFont(Font::systemFont(size));
    return view;
}

std::shared_ptr<View> whiteBlock(double y, double width, double height) {
    auto block = std::make_shared<View>(Rect{0, y, width, height});
    block->setBackgroundColor(Color::white());
    return block;
}

std::shared_ptr<ImageView> picture(const char* name, Rect frame) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(Image::named(name));
    return view;
}

}  // namespace

std::shared_ptr<AfterDetailViewController> AfterDetailViewController::create(
    const std::string& refundId) {
    auto screen = std::shared_ptr<AfterDetailViewController>(new AfterDetailViewController());
    screen->refundId = refundId;
    return screen;
}

double AfterDetailViewController::TextWidth(const std::string& text, const Font& font,
                                            double height) {
    // Only the width of the measured size is used.
    return FXMyOrderDetailCell::TextWidth(text, font, height).width;
}

void AfterDetailViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    getOrderDetailData();
}

void AfterDetailViewController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("退单详情");
}

void AfterDetailViewController::getOrderDetailData() {
    // The one operation of this interface without the store.
    auto request = ShopRequest::action("0415", false, true);
    request.set("refundId", refundId);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = true;
    loadingCoversNavigation = true;
    // The reply handler holds the screen weakly: a screen closed before the reply arrives is not
    // filled.
    std::weak_ptr<AfterDetailViewController> weak = sharedAs<AfterDetailViewController>();
    sendStandard(request, replyScreen(), options, {.success = [weak](const Json& reply) {
                     if (auto self = weak.lock()) self->fill(reply);
                 }});
}

void AfterDetailViewController::fill(const Json& reply) {
    FXMyOrderModel& refund = *orderDetailModel;
    refund.rbId = textAt(reply, "refundId");
    refund.rbRefundCode = textAt(reply, "refundCode");
    // Both amounts go through priceText on the raw reply values; the footer puts "￥" before them.
    refund.rbRefundAmount = priceText(valueAt(reply, "refundAmount"));
    refund.refundRealAmount = priceText(valueAt(reply, "refundRealAmount"));
    refund.rbRefundStatus = textAt(reply, "refundStatus");
    refund.rbRefundTime = textAt(reply, "refundApplyTime");
    refund.receiverName = textAt(reply, "receiverName");
    refund.mobile = textAt(reply, "phone");
    refund.address = textAt(reply, "memberAddress");
    refund.shopName = textAt(reply, "shopName");
    // A missing or non-array refundList leaves the goods empty, and entries that are not objects
    // are skipped.
    if (const Json* list = valueAt(reply, "refundList"); list && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            auto goods = ProductModel::create();
            goods->productID = textAt(entry, "goodsId");
            goods->productImage = textAt(entry, "goodsImg");
            goods->productName = textAt(entry, "goodsName");
            goods->nums = textAt(entry, "goodsNum");
            goods->productPrice = priceText(valueAt(entry, "goodsPrice"));
            goodsArray.push_back(std::move(goods));
        }
    }
    // The model gets the same product pointers that goodsArray holds for the rows.
    refund.listData = goodsArray;
    // The table starts folded.
    moreGoods = false;
    // The table is built here rather than in viewDidLoad, so its first row request already sees
    // the reply.
    setUptableView();
}

void AfterDetailViewController::setUptableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect{0, 0, frame.width(), frame.height()},
                                            TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    tableView->setShowsVerticalScrollIndicator(false);
    auto self = sharedAs<AfterDetailViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

bool AfterDetailViewController::isControlRow(long row) const {
    // Folded, row 3 is the control row only with more than three goods; unfolded, it is the row
    // after the last good. With 5 goods: folded, rows 0 to 2 are goods and row 3 the control;
    // unfolded, rows 0 to 4 are goods and row 5 the control.
    return moreGoods ? row == goodsCount() : (goodsCount() > kFolded && row == kFolded);
}

long AfterDetailViewController::numberOfRowsInSection(TableView&, long) {
    if (moreGoods) return goodsCount() + 1;
    // With 2 goods: 2 rows and no control; with 5 goods folded: 4 rows. Unfolded adds one row
    // after the goods for the control.
    return goodsCount() <= kFolded ? goodsCount() : kFolded + 1;
}

std::optional<double> AfterDetailViewController::heightForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    // Control rows are 40 high, goods rows 100.
    return isControlRow(indexPath.row) ? 40 : 100;
}

std::optional<double> AfterDetailViewController::heightForHeaderInSection(TableView&, long) {
    // Matches the 190-point header view built in viewForHeaderInSection.
    return 190;
}

std::optional<double> AfterDetailViewController::heightForFooterInSection(TableView&, long) {
    // Matches the 110-point footer view built in viewForFooterInSection.
    return 110;
}

std::shared_ptr<TableViewCell> AfterDetailViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<FXMyOrderDetailCell>(table.dequeueReusableCell(kRowIdentifier));
    if (!cell)
        cell = std::make_shared<FXMyOrderDetailCell>(TableViewCellStyle::Default, kRowIdentifier);
    const long row = indexPath.row;
    // A reused cell gets its goods detail hidden and its button switched to collapse or to count
    // the goods left out: 5 goods folded read "还有2件商品".
    if (isControlRow(row)) {
        cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
        cell->GoodsDetail->setHidden(true);
        if (moreGoods) {
            cell->setIsHideMoreButton(true);
        } else {
            cell->setIsShowMoreButton(true);
            cell->moreButton->setText(format("还有%ld件商品", goodsCount() - kFolded));
        }
        return cell;
    }
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // A row outside goodsArray returns the cell unfilled.
    if (row < 0 || row >= goodsCount()) return cell;
    const ProductModel& goods = *goodsArray[static_cast<std::size_t>(row)];
    // The goods-detail mark shows only for goods type 9.
    cell->GoodsDetail->setHidden(intValueOf(textOf(goods.goodsType)) != 9);
    cell->setIsShowMoreButton(false);
    // HeadPortrait serves as the placeholder while the image loads.
    ImageLoader::shared().setImage(cell->GoodsImg, textOf(goods.productImage),
                                   Image::named("HeadPortrait"));
    cell->GoodsPrice->setText("￥" + textOf(goods.productPrice));
    cell->GoodsCount->setText(shownAround("x", goods.nums, ""));
    cell->setName(shownText(goods.productName), false);
    return cell;
}

void AfterDetailViewController::didSelectRowAtIndexPath(TableView& table,
                                                        const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    // Only the control row reacts: it flips moreGoods and reloads, so the row count and the
    // control's position change together.
    if (isControlRow(indexPath.row)) {
        moreGoods = !moreGoods;
        table.reloadData();
    }
    view()->endEditing(true);
}

std::shared_ptr<View> AfterDetailViewController::viewForHeaderInSection(TableView&, long) {
    // The header is rebuilt on every call, and the label fields point at the newest copy.
    const double W = Screen::main().width();
    const FXMyOrderModel& refund = *orderDetailModel;
    auto header = std::make_shared<View>(Rect{0, 0, W, 190});
    header->setBackgroundColor(Color::rgb(242, 242, 242));

    auto top = whiteBlock(0, W, 50);
    orderNum = label({10, 15, W / 2, 20});
    orderNum->setText("退货单号：" + shownText(refund.rbRefundCode));
    top->addSubview(orderNum);
    orderState = label({W - 90, 15, 80, 20});
    orderState->setTextAlignment(TextAlignment::Right);
    orderState->setTextColor(UIColor_KNColor::themeColor());
    orderState->setText(shownText(refund.rbRefundStatus));
    top->addSubview(orderState);
    header->addSubview(top);

    // The three white blocks sit at y 0, 60 and 140, leaving 10-point grey gaps between them. The
    // receiver block has a line at its top and at its bottom.
    auto receiver = whiteBlock(60, W, 70);
    receiver->addSubview(picture("line_bd.png", {0, 0, W, 2}));
    receiver->addSubview(picture("line_bd.png", {0, 69, W, 2}));
    receiver->addSubview(picture("info_me", {10, 10, 20, 20}));
    personalName = label({40, 10, 30, 20});
    personalName->setText(shownText(refund.receiverName));
    receiver->addSubview(personalName);
    personalPhone = label({80, 10, 100, 20});
    personalPhone->setText(shownText(refund.mobile));
    receiver->addSubview(personalPhone);
    receiver->addSubview(picture("info_place", {10, 40, 20, 20}));
    address = label({40, 40, W / 2, 20});
    address->setText(shownText(refund.address));
    receiver->addSubview(address);
    header->addSubview(receiver);

    auto store = whiteBlock(140, W, 50);
    store->addSubview(picture("icon_shop", {10, 15, 20, 20}));
    shopName = label({40, 15, W / 2, 20});
    shopName->setText(shownText(refund.shopName));
    store->addSubview(shopName);
    header->addSubview(store);
    return header;
}

std::shared_ptr<View> AfterDetailViewController::viewForFooterInSection(TableView&, long) {
    const double W = Screen::main().width();
    const FXMyOrderModel& refund = *orderDetailModel;
    auto footer = std::make_shared<View>(Rect{0, 10, W, 110});
    footer->setBackgroundColor(Color::rgb(242, 242, 242));
    auto block = whiteBlock(10, W, 100);

    auto asked = label({10, 10, 100, 20});
    asked->setText("退款金额");
    block->addSubview(asked);
    salePriceL = label({W - 110, 10, 100, 20});
    salePriceL->setTextAlignment(TextAlignment::Right);
    salePriceL->setTextColor(UIColor_KNColor::themeColor());
    salePriceL->setText("￥" + textOf(refund.rbRefundAmount));
    block->addSubview(salePriceL);

    auto rule = std::make_shared<View>(Rect{0, 40, W, 1});
    rule->setBackgroundColor(Color::rgb(224, 224, 224));
    block->addSubview(rule);

    // The refunded amount takes the width of the amount asked back.
    const double w = TextWidth(salePriceL->text(), Font::systemFont(13), 20);
    salePaidL = label({W - w - 10, 51, w, 20});
    salePaidL->setText("￥" + textOf(refund.refundRealAmount));
    salePaidL->setTextColor(UIColor_KNColor::themeColor());
    salePaidL->setTextAlignment(TextAlignment::Right);
    block->addSubview(salePaidL);
    // The title's frame begins 90 points left of the refunded amount's frame, so the 80-point
    // title ends 10 points before the amount.
    auto paid = label({W - w - 100, 51, 80, 20});
    paid->setText("实际退款");
    paid->setTextAlignment(TextAlignment::Right);
    block->addSubview(paid);

    // The filing time uses a 12.5-point font, right-aligned across the block's width less the
    // margins.
    orderTimeL = label({10, 71, W - 20, 20}, 12.5);
    orderTimeL->setTextColor(Color::lightGray());
    orderTimeL->setTextAlignment(TextAlignment::Right);
    orderTimeL->setText("申请时间：" + shownText(refund.rbRefundTime));
    block->addSubview(orderTimeL);
    footer->addSubview(block);
    return footer;
}
