/*
 * Runs the cancel-order screen. viewDidLoad sets up the navigation bar and a grouped table whose
 * rows come from dataArray, whose header asks for a reason and whose footer holds a free-text box.
 * Choosing a row leaves it the only marked one and redraws the table. The submit button sends
 * member_order/order_cancel with the order id and any typed text; on success it shows a hint and
 * pops the screen.
 */
#include "orders/CancelReasonViewController.h"

#include "foundation/QV_CommonTool.h"
#include "orders/CancelReasonCell.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

std::shared_ptr<CancelReasonViewController> CancelReasonViewController::create(std::shared_ptr<FXMyOrderModel> order) {
    // The constructor is protected, so std::make_shared cannot reach it. The screen must still be
    // owned by a shared_ptr, because setUptableView and the footer hand out sharedAs pointers to
    // it.
    auto screen = std::shared_ptr<CancelReasonViewController>(new CancelReasonViewController());
    screen->model = std::move(order);
    return screen;
}

void CancelReasonViewController::viewDidLoad() {
    // Base setup comes first, then the bar, then the table, which takes its size from the view's
    // frame as it is at this point.
    QV_ViewController::viewDidLoad();
    setupNav();
    setUptableView();
}

void CancelReasonViewController::setupNav() {
    setupBackItem();
    navigationItem().setTitle("取消订单");
    auto submit = std::make_shared<BarButtonItem>("提交", BarButtonItemStyle::Plain, this,
                                                  &CancelReasonViewController::rightBarButtonItem);
    submit->setTintColor(Color::rgb(251, 124, 175));
    navigationItem().setRightBarButtonItem(submit);
}

void CancelReasonViewController::setUptableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height()), TableViewStyle::Grouped);
    auto self = sharedAs<CancelReasonViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    // There are no separators because each CancelReasonCell draws its own divider along its
    // bottom.
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void CancelReasonViewController::rightBarButtonItem() { getCancelReason(); }

void CancelReasonViewController::getCancelReason() {
    auto request = ShopRequest::storeApi("member_order", "order_cancel");
    request.set("order_id", model ? model->orderId : std::nullopt);
    // The reason goes as typed, blanks and all, unless there is nothing but blanks.
    if (textView && !QV_CommonTool::isEmpty(textView->text())) request.set("state_info", textView->text());
    StandardOptions options;
    options.loginGate = true;
    // Only a weak pointer goes into the reply handler, so a pending request does not keep a closed
    // screen alive; if the screen is gone when the reply comes, nothing happens.
    std::weak_ptr<CancelReasonViewController> weak = sharedAs<CancelReasonViewController>();
    sendStandard(request, replyScreen(), options,
                 {[weak](const Json&) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->showHint("取消成功");
                      // It pops only while the screen still sits in a navigation stack.
                      if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
                  },
                  {},
                  {}});
}

long CancelReasonViewController::numberOfRowsInSection(TableView&, long) { return long(dataArray.size()); }

std::shared_ptr<TableViewCell> CancelReasonViewController::cellForRowAtIndexPath(TableView& table,
                                                                                const IndexPath& indexPath) {
    // A free row with the same identifier is reused; a new one is made when none is free or the
    // reused one is not a CancelReasonCell.
    auto cell = std::dynamic_pointer_cast<CancelReasonCell>(table.dequeueReusableCell("CancelReasonCell"));
    if (!cell) cell = std::make_shared<CancelReasonCell>(TableViewCellStyle::Default, "CancelReasonCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // A row index outside dataArray yields a blank row instead of reading past the vector.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataArray.size()) return cell;
    const auto& reason = *dataArray[std::size_t(indexPath.row)];
    cell->nameLabel->setText(shownText(reason.dataName));
    // The check image shows only when isSelect reads as the integer 1; any other value shows the
    // empty mark.
    cell->selectImageView->setImage(Image::named(intValueOf(textOf(reason.isSelect)) == 1 ? "cart_y" : "uncheck_icon"));
    return cell;
}

// This matches the 50-point layout of CancelReasonCell, whose divider sits at y 49.5.
std::optional<double> CancelReasonViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 50; }

// The white 80-point band over the grey 90-point header leaves a 10-point grey strip below it.
std::optional<double> CancelReasonViewController::heightForHeaderInSection(TableView&, long) { return 90; }

std::optional<double> CancelReasonViewController::heightForFooterInSection(TableView&, long) { return 90; }

std::shared_ptr<View> CancelReasonViewController::viewForHeaderInSection(TableView&, long) {
    const double W = view()->frame().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 90));
    header->setBackgroundColor(Color::rgb(241, 241, 241));
    auto band = std::make_shared<View>(Rect(0, 0, W, 80));
    band->setBackgroundColor(Color::white());
    header->addSubview(band);
    // Two 35-point lines are stacked at y 5 and y 40 inside the white band.
    auto title = std::make_shared<Label>(Rect(10, 5, W - 20, 35));
    title->setText("您将取消该订单!");
    title->setTextColor(Color::black());
    title->setFont(Font::systemFont(15));
    header->addSubview(title);
    auto plea = std::make_shared<Label>(Rect(10, 40, W - 20, 35));
    plea->setText("请赐予一个理由吧，您的满意是我们改进的动力。");
    plea->setTextColor(Color::gray());
    plea->setFont(Font::systemFont(15));
    header->addSubview(plea);
    return header;
}

std::shared_ptr<View> CancelReasonViewController::viewForFooterInSection(TableView&, long) {
    const double W = view()->frame().width();
    auto footer = std::make_shared<View>(Rect(0, 0, W, 90));
    footer->setBackgroundColor(Color::rgb(241, 241, 241));
    // Every call makes a new box and overwrites textView, which getCancelReason reads, so a box
    // from an earlier footer is no longer read.
    textView = KNShareTextView::create(Rect(0, 10, W, 70));
    textView->setPlaceHolder("其它原因...");
    textView->setTextAlignment(TextAlignment::Left);
    textView->setScrollEnabled(true);
    // The Done key works with shouldChangeTextInRange, which closes the keyboard on a lone
    // newline.
    textView->setReturnKeyType(ReturnKeyType::Done);
    textView->setFont(Font::systemFont(15));
    textView->setDelegate(sharedAs<TextViewDelegate>());
    footer->addSubview(textView);
    return footer;
}

void CancelReasonViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // The keyboard closes before the choice is applied.
    view()->endEditing(false);
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataArray.size()) return;
    const auto code = dataArray[std::size_t(indexPath.row)]->dataCode;
    // Every mark is cleared and then set again on each row whose code equals the tapped row's, so
    // rows that share a code are marked together.
    for (auto& reason : dataArray) {
        reason->isSelect = "0";
        if (textOf(reason->dataCode) == textOf(code)) reason->isSelect = "1";
    }
    table.reloadData();
    // Editing ends again after the reload, this time forced.
    view()->endEditing(true);
}

bool CancelReasonViewController::shouldChangeTextInRange(TextView& box, TextRange, const std::string& replacement) {
    // Only a replacement that is exactly one newline is refused; pasted text that contains
    // newlines still goes in.
    if (replacement != "\n") return true;
    box.resignFirstResponder();
    return false;
}

void CancelReasonViewController::textViewDidChange(TextView& box) {
    // Where the insertion point's line ends: the text before it, wrapped in
    // the box's width.
    const Font font = box.effectiveFont();
    const auto inset = box.textContainerInset();
    // insertionPoint counts UTF-16 units while the text is a UTF-8 std::string, so it is turned
    // into a byte offset before the text is cut.
    const std::string before = box.text().substr(0, byteOffsetOfUtf16(box.text(), box.insertionPoint()));
    const double lineHeight = TextMeasurer::shared().lineHeight(font);
    const double width = box.frame().width() - 10;
    // Empty text before the caret counts as one line. A trailing newline gets a space appended so
    // that the empty line it opens is measured too. The wrapping width is 10 points narrower than
    // the box.
    const double textHeight = before.empty() ? lineHeight
                              : TextMeasurer::shared().boundingSize(before + (before.back() == '\n' ? " " : ""),
                                                                    font, {width, 0}).height;
    const double caretBottom = inset.top + textHeight;
    const auto contentInset = box.contentInset();
    const Point offset = box.contentOffset();
    // The visible bottom is offset.y plus the box height, less both vertical content insets.
    // Example: a height of 70, zero insets, offset 0 and caretBottom 80 give an overflow of 10, so
    // the offset moves to 17.
    const double overflow = caretBottom - (offset.y + box.frame().height() - contentInset.bottom - contentInset.top);
    if (overflow > 0) box.setContentOffset(Point{offset.x, offset.y + overflow + 7}, true);
}
