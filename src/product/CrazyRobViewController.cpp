/*
 * Shows one activity's flash sale as a strip of time slots above a paged goods list, both inside
 * an outer scroll view. viewDidLoad sends request 0502. Its reply wipes the root view and rebuilds
 * the scroll view, table, search header, slot strip and refresh controls in that order, since each
 * later piece is added into or attached to an earlier one. Choosing a slot, by a tap or as the
 * running slot during the build, goes through timeButtonStatusChange, which restyles the strip,
 * resets the pager and fetches that slot's goods with request 0503. Slot i's button has tag 1000+i
 * and its label 2000+i; buttonTag holds the chosen slot and tag the running one, and comparing the
 * two decides whether rows use the running or the later layout.
 */
#include "product/CrazyRobViewController.h"

#include <algorithm>

#include "app/ScanningViewController.h"
#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/ListSearchHeader.h"
#include "catalogue/SearchGoodsViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "product/CartAdd.h"
#include "product/ProductViewController.h"
#include "product/SpecialSales.h"

using namespace platform;

namespace {
// Red marks the running sale's caption; green marks a later slot's caption and start-time text.
const Color kRunningRed = Color::rgb(224, 3, 5);
const Color kLaterGreen = Color::rgb(61, 179, 59);
}  // namespace

// The constructor is private, so screens come only from here, held by a shared_ptr that the weak
// captures in the request callbacks lock.
std::shared_ptr<CrazyRobViewController> CrazyRobViewController::create(std::string activityId) {
    auto screen = std::shared_ptr<CrazyRobViewController>(new CrazyRobViewController());
    screen->activityId = std::move(activityId);
    return screen;
}

void CrazyRobViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupBackItem();
    navigationItem().setTitle("今日疯抢");
    // This is the first request; everything below the navigation bar is built only once its reply
    // arrives.
    buttonsArrayFromNetwork();
}

void CrazyRobViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void CrazyRobViewController::leftBtnDidClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void CrazyRobViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---------------------------------------------------------------- requests

void CrazyRobViewController::buttonsArrayFromNetwork() {
    auto request = ShopRequest::action("0502", true, false);
    request.set("activityId", activityId);
    request.set("pageNo", "1");
    // "03" is an ordinary refusal here: its message shows in the alert.
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The callback holds only a weak reference, so a screen closed before the reply comes back is
    // not kept alive and the reply is dropped.
    std::weak_ptr<CrazyRobViewController> weak = self();
    sendStandard(request, replyScreen(), options, {[weak](const Json& reply) {
                     auto screen = weak.lock();
                     if (!screen) return;
                     // Each reply rebuilds from scratch: old slots are dropped and every subview
                     // of the root view is removed, including the search header from an earlier
                     // load, so a pull-down does not stack copies.
                     screen->buttonsArray.clear();
                     while (!screen->view()->subviews().empty())
                         screen->view()->subviews().back()->removeFromSuperview();
                     screen->vo->activityName = textAt(reply, "activityName");
                     screen->vo->activityType = textAt(reply, "activityType");
                     screen->vo->promotionID = screen->activityId;
                     const Json* slots = valueAt(reply, "timeList");
                     // When timeList is missing, empty or not an array, buttonsArray stays empty
                     // and the screen is built with an empty strip and no chosen slot.
                     if (!QV_CommonTool::isEmptyArray(slots) && slots->is_array())
                         for (const auto& slot : *slots) screen->buttonsArray.push_back(slot);
                     screen->vo->timeList = Json(screen->buttonsArray);
                     // scrollView must exist before the table and strip, which are added into it,
                     // and setupRefresh needs both scrollView and tableView.
                     screen->setUpScrollView();
                     screen->setUpTableView();
                     screen->setUpSearch();
                     screen->setUpButtonsView();
                     screen->setupRefresh();
                 },
                 {},
                 {}});
}

void CrazyRobViewController::readDataFromNetwork(const std::string& timeCode) {
    auto request = ShopRequest::action("0503", true, false);
    request.set("activityId", activityId);
    request.set("timeCode", timeCode);
    // pager.page is "1" after a slot change and is advanced by pager.loadMore when the footer
    // pulls for more.
    request.set("pageNo", pager.page);
    StandardOptions options;
    options.handlesSessionEnd = false;
    // Pager::handlers is given the pager member and a row lambda; the lambda gets the screen and
    // the reply and hands the parsed goods to configurationDataArray.
    sendStandard(request, replyScreen(), options,
                 Pager::handlers<CrazyRobViewController>(
                     self(), &CrazyRobViewController::pager, [](CrazyRobViewController& screen, const Json& reply) {
                         // The sale's rows carry the limited quantity and the share left.
                         screen.configurationDataArray(
                             SpecialSales::goodsOfPage(reply, [](ProductModel& goods, const Json& row) {
                                 goods.nums = textAt(row, "pagGboodsNum");
                                 goods.residualPercent = textAt(row, "residualPercent");
                             }));
                     }));
}

void CrazyRobViewController::configurationDataArray(std::vector<std::shared_ptr<ProductModel>> rows) {
    // SpecialSales::merge combines the new page with dataArray according to pager; the reload is
    // skipped only before setUpTableView has created the table.
    SpecialSales::merge(*this, pager, dataArray, std::move(rows));
    if (tableView) tableView->reloadData();
}

// ---------------------------------------------------------------- views

void CrazyRobViewController::setUpScrollView() {
    // The content size equals the frame, so the outer view has no extra room of its own beyond
    // what the refresh header and followInnerList use.
    const double W = view()->frame().width(), H = view()->frame().height();
    scrollView = std::make_shared<ScrollView>(Rect(0, 0, W, H));
    scrollView->setBackgroundColor(Color::clear());
    scrollView->setContentSize({W, H});
    scrollView->setScrollEnabled(true);
    scrollView->setDirectionalLockEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setScrollsToTop(true);
    // Makes scrollViewDidScroll fire for the outer view.
    scrollView->setDelegate(std::weak_ptr<ScrollViewDelegate>(self()));
    view()->addSubview(scrollView);
}

void CrazyRobViewController::setUpTableView() {
    const double H = view()->frame().height();
    // The table starts 90 points down inside the outer scroll view, below the search header and
    // the 60-high slot strip that starts at 40, and takes the rest of the height.
    tableView = std::make_shared<TableView>(Rect(0, 90, Screen::main().width(), H - 90), TableViewStyle::Grouped);
    tableView->setDelegate(self());
    tableView->setDataSource(self());
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    scrollView->addSubview(tableView);
}

void CrazyRobViewController::setUpSearch() {
    // The header goes on the root view, not the outer scroll view, so it does not move when that
    // view scrolls; its three actions are classification, search and service, in that order.
    view()->addSubview(ListSearchHeader::build(view()->frame().width(),
                                               {bindTarget(this, &CrazyRobViewController::classificationButtonClick),
                                                bindTarget(this, &CrazyRobViewController::searchButtonClick),
                                                bindTarget(this, &CrazyRobViewController::serviceButtonClick)}));
}

void CrazyRobViewController::setUpButtonsView() {
    const double W = view()->frame().width();
    // There is one button per slot, each a third of the width; for example, 5 slots on a 375-wide
    // view give a 625-wide strip that scrolls sideways.
    const std::size_t n = buttonsArray.size();
    buttonScrollView = std::make_shared<ScrollView>(Rect(0, 40, W, 60));
    buttonScrollView->setBackgroundColor(Color::clear());
    buttonScrollView->setContentSize({static_cast<double>(n) * W / 3, 60});
    buttonScrollView->setScrollEnabled(true);
    buttonScrollView->setBounces(false);
    buttonScrollView->setDirectionalLockEnabled(true);
    buttonScrollView->setShowsHorizontalScrollIndicator(false);
    buttonScrollView->setShowsVerticalScrollIndicator(false);
    scrollView->addSubview(buttonScrollView);
    for (std::size_t i = 0; i < n; ++i) {
        const long index = static_cast<long>(i);
        auto button = Button::create(ButtonType::System, Rect(static_cast<double>(i) * W / 3, 0, W / 3, 60));
        // Tags 1000+i and 2000+i let timeButtonStatusChange find a slot's button and label again;
        // the label tag is always the button tag plus 1000, which timeButtonsClick relies on.
        button->setTag(1000 + index);
        button->setBackgroundImage(Image::named("bd1"));
        button->addTarget(this, &CrazyRobViewController::timeButtonsClick, ControlEvent::TouchUpInside);
        auto label = std::make_shared<Label>(Rect(0, 0, W / 3, 50));
        label->setTextColor(Color::gray());
        label->setFont(Font::systemFont(14));
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setTag(2000 + index);
        const std::string name = shownTextAt(buttonsArray[i], "timeName");
        // The text is the slot name followed by 场 and a line break, then timeDesc; shownAround
        // leaves out that first part when timeName is blank.
        AttributedString text(shownAround("", name, "场\n") + shownTextAt(buttonsArray[i], "timeDesc"));
        // The first five characters, or the whole text if it is shorter, get the larger font, and
        // only when the slot has a name.
        if (!name.empty()) text.addFont(TextRange{0, std::min<std::size_t>(5, text.length())}, Font::systemFont(18));
        label->setAttributedText(text);
        button->addSubview(label);
        buttonScrollView->addSubview(button);
    }
    // The first running slot is chosen and brought into view.
    for (std::size_t i = 0; i < n; ++i) {
        // Only isOnProgress equal to 1 counts as running; if no slot qualifies, nothing here
        // chooses a slot and tag keeps its old value.
        if (integerValue(valueAt(buttonsArray[i], "isOnProgress")) != 1) continue;
        const long index = static_cast<long>(i), count = static_cast<long>(n);
        // tag records the running slot; showsLaterSlot compares the chosen buttonTag against it,
        // so any slot to its right counts as later.
        tag = 1000 + index;
        timeButtonStatusChange(1000 + index, 2000 + index);
        // Keeps a running slot beyond the first three in view: a middle slot is centred and the
        // last one sits at the right edge. With 6 slots, index 3 gives an offset of 2*W/3, showing
        // slots 2 to 4, while index 5 gives W, showing slots 3 to 5.
        if (index >= 3)
            buttonScrollView->setContentOffset(
                {static_cast<double>(index < count - 1 ? index - 1 : index - 2) * W / 3, 0});
        break;
    }
}

void CrazyRobViewController::setupRefresh() {
    // Pulling down on the outer view reloads the whole activity; pulling up on the table asks for
    // the next page of the chosen slot.
    scrollView->setHeader(RefreshControl::header(this, &CrazyRobViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &CrazyRobViewController::loadMoreStatus));
}

// ---------------------------------------------------------------- taps

const CrazyRobViewController::Json* CrazyRobViewController::selectedSlot() const {
    // buttonTag is 0 until a slot is chosen; a tag left from an earlier, longer slot list falls
    // outside buttonsArray and also gives null.
    const long i = buttonTag - 1000;
    if (buttonTag == 0 || i < 0 || i >= static_cast<long>(buttonsArray.size())) return nullptr;
    return &buttonsArray[static_cast<std::size_t>(i)];
}

void CrazyRobViewController::timeButtonsClick(Button& button) { timeButtonStatusChange(button.tag(), button.tag() + 1000); }

void CrazyRobViewController::timeButtonStatusChange(long newButtonTag, long newLabelTag) {
    // A new slot starts again from page 1, with pager.isremo set before any request goes out.
    pager.isremo = true;
    pager.page = "1";
    // Before the strip exists, only the pager is reset: no restyling, no tag change and no
    // request.
    if (!buttonScrollView) return;
    // The previous choice, if any, goes back to the plain background and grey text.
    if (buttonTag != 0 && labelTag != 0) {
        if (auto old = std::dynamic_pointer_cast<Button>(buttonScrollView->viewWithTag(buttonTag)))
            old->setBackgroundImage(Image::named("bd1"));
        if (auto old = std::dynamic_pointer_cast<Label>(buttonScrollView->viewWithTag(labelTag)))
            old->setTextColor(Color::gray());
    }
    if (auto chosen = std::dynamic_pointer_cast<Button>(buttonScrollView->viewWithTag(newButtonTag)))
        chosen->setBackgroundImage(Image::named("bd0"));
    if (auto chosen = std::dynamic_pointer_cast<Label>(buttonScrollView->viewWithTag(newLabelTag)))
        chosen->setTextColor(Color::white());
    // The tags are stored before selectedSlot runs, so the request below uses the newly chosen
    // slot's startTime.
    buttonTag = newButtonTag;
    labelTag = newLabelTag;
    if (const Json* slot = selectedSlot()) readDataFromNetwork(textAt(*slot, "startTime"));
    const long i = newButtonTag - 1000, n = static_cast<long>(buttonsArray.size());
    const double W = view()->frame().width();
    // Scrolls so the chosen slot sits in the middle third. Slots 0 and 1 reset the strip to the
    // start, the last slot leaves the offset as it is, and for example slot 4 of 8 gives an offset
    // of 3*W/3.
    if (i <= 1)
        buttonScrollView->setContentOffset({0, 0});
    else if (i != n - 1)
        buttonScrollView->setContentOffset({static_cast<double>(i - 1) * W / 3, 0});
}

void CrazyRobViewController::loadNewStatus() {
    // Refreshing ends at once rather than on the reply, because the 0502 reply rebuilds the whole
    // screen, this header included.
    pager.loadNew();
    if (scrollView && scrollView->header()) scrollView->header()->endRefreshing();
    buttonsArrayFromNetwork();
}

void CrazyRobViewController::loadMoreStatus() {
    if (tableView && tableView->footer()) tableView->footer()->endRefreshing();
    // Without a chosen slot there is nothing to page.
    const Json* slot = selectedSlot();
    if (!slot) return;
    // The page only advances when a slot is chosen, so there is always a slot to fetch it for.
    pager.loadMore();
    readDataFromNetwork(textAt(*slot, "startTime"));
}

void CrazyRobViewController::classificationButtonClick() { push(GoodsFirstListViewController::create()); }

void CrazyRobViewController::serviceButtonClick() { push(ScanningViewController::create()); }

void CrazyRobViewController::searchButtonClick() { push(SearchGoodsViewController::create()); }

// Each goods has its own section of one row, so the section, not the row, indexes dataArray; an
// out-of-range section gives null and the callers then do nothing.
std::shared_ptr<ProductModel> CrazyRobViewController::goodsAt(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= dataArray.size()) return nullptr;
    return dataArray[static_cast<std::size_t>(indexPath.section)];
}

void CrazyRobViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    auto goods = goodsAt(indexPath);
    // When openedBundle returns true it has already handled the tap, so no product page is pushed.
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    push(ProductViewController::create(goods, 1));
}

void CrazyRobViewController::similarBtnDidClick(const IndexPath& indexPath) {
    auto goods = goodsAt(indexPath);
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    push(GoodsSecondListViewController::create(goods, 4));
}

void CrazyRobViewController::shoppingcartButtonDidClick(const IndexPath& indexPath) {
    auto goods = goodsAt(indexPath);
    if (!goods || SpecialSales::openedBundle(*this, goods)) return;
    shoppingcartButtonClick(goods);
}

void CrazyRobViewController::shoppingcartButtonClick(const std::shared_ptr<ProductModel>& goods) {
    CartAdd::sendAction(*goods, self(), {});
}

// ---------------------------------------------------------------- rows

long CrazyRobViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

long CrazyRobViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> CrazyRobViewController::cellForRowAtIndexPath(TableView& table,
                                                                             const IndexPath& indexPath) {
    // Cells are reused under one identifier, and every view below that an earlier row could have
    // changed is set again in both branches.
    auto cell = std::dynamic_pointer_cast<GoodsListCell>(table.dequeueReusableCell("CrazyRobCell"));
    if (!cell) cell = std::make_shared<GoodsListCell>(TableViewCellStyle::Default, "CrazyRobCell");
    auto goods = goodsAt(indexPath);
    if (!goods) return cell;
    cell->fill(*goods, self(), indexPath);
    // The bar shows the share sold; a share left outside 0-100 fills it empty or whole.
    const std::string left = textOf(goods->residualPercent);
    // For example, residualPercent "35" gives r 0.35, a bar 65% full and 仅剩35%; "-5" gives an
    // empty bar and 仅剩0%; "150" is clamped to an empty bar.
    const double r = doubleValueOf(left) / 100;
    const double sold = r < 0 ? 0 : std::clamp(1 - r, 0.0, 1.0);
    // Each half of "限量20件，仅剩35%" shows only with its number.
    const std::string limit = shownAround("限量", goods->nums, "件");
    const std::string share = shownText(left).empty() ? "" : "仅剩" + (r < 0 ? std::string("0") : left) + "%";
    cell->countLabel->setText(limit + (limit.empty() || share.empty() ? "" : "，") + share);
    cell->view1->setHidden(false);
    const Rect track = cell->view1->frame();
    // The inner bar keeps the track's height and takes the sold share of its width.
    cell->view2->setFrame({0, 0, sold * track.width(), track.height()});
    const double SW = Screen::main().width();
    // A share left of 0 or below counts as sold out.
    const bool soldOut = doubleValueOf(left) <= 0;
    // A later slot replaces the quantity text with the slot's start time in green, hides the cart
    // button and always shows the similar-goods button. A running slot shows the cart button
    // unless sold out, and the similar button only when sold out.
    if (showsLaterSlot()) {
        const Json* slot = selectedSlot();
        cell->countLabel->setText(shownAround("", slot ? valueAt(*slot, "startTime") : nullptr, "点准时开抢"));
        cell->countLabel->setTextColor(kLaterGreen);
        cell->sellOutImageView->setHidden(!soldOut);
        cell->shoppingcartButton->setHidden(true);
        cell->similarBtnY->setHidden(false);
        cell->similarBtnY->setFrame({SW - 50, cell->countLabel->frame().maxY(), 40, 40});
    } else {
        cell->countLabel->setTextColor(Color::gray());
        cell->sellOutImageView->setHidden(!soldOut);
        cell->shoppingcartButton->setHidden(soldOut);
        cell->similarBtnY->setHidden(!soldOut);
        cell->similarBtnY->setFrame({SW - 50, cell->countLabel->frame().maxY(), 40, 40});
    }
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> CrazyRobViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 140; }

std::optional<double> CrazyRobViewController::heightForHeaderInSection(TableView&, long section) {
    // Only the first section has a caption, so the later sections get a near-zero header height.
    return section == 0 ? 35 : 1e-17;
}

std::optional<double> CrazyRobViewController::heightForFooterInSection(TableView&, long) { return 10; }

std::shared_ptr<View> CrazyRobViewController::viewForHeaderInSection(TableView&, long section) {
    if (section != 0) return nullptr;
    const double W = view()->frame().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 35));
    header->setBackgroundColor(Color::clear());
    // view1 and label1 are replaced on each call and hold the latest caption's bar and text.
    view1 = std::make_shared<View>(Rect(0, 0, 3, 35));
    label1 = std::make_shared<Label>(Rect(13, 0, 100, 35));
    label1->setBackgroundColor(Color::clear());
    label1->setTextAlignment(TextAlignment::Left);
    label1->setFont(Font::systemFont(14));
    // The caption and its colour follow the chosen slot: red for the running sale, green when a
    // later slot is chosen.
    const bool later = showsLaterSlot();
    view1->setBackgroundColor(later ? kLaterGreen : kRunningRed);
    label1->setTextColor(later ? kLaterGreen : kRunningRed);
    label1->setText(later ? "疯抢即将开始" : "限时限量疯抢");
    header->addSubview(view1);
    header->addSubview(label1);
    return header;
}

void CrazyRobViewController::scrollViewDidScroll(ScrollView&) {
    // The guard covers scroll events that arrive before the reply has built both views.
    if (scrollView && tableView) SpecialSales::followInnerList(*scrollView, *tableView);
}
