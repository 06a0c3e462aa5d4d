/*
 * Shows the discover tab as a table of promotion banners, where tapping one pushes that
 * promotion's goods list. getActivity asks for page pager.page of shop/faxian_list and turns each
 * object row into a PromotionModel with its id and picture. configuration then merges the page
 * into imageURLs through the pager and reloads the table if it exists. Pull-down and pull-up move
 * the pager and ask again. replyView keeps the loading overlay off a tab whose view was never
 * built.
 */
#include "catalogue/PromotionViewController.h"

#include "catalogue/PromotionCell.h"
#include "catalogue/PromotionListViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<PromotionViewController> PromotionViewController::create() {
    // The constructor is protected, so create builds the shared pointer with new rather than
    // make_shared.
    return std::shared_ptr<PromotionViewController>(new PromotionViewController());
}

void PromotionViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // The order matters: setupRefresh attaches to tableView, so the table must exist before it,
    // and the request comes last.
    navigationItem().setTitle("发现");
    setUptableView();
    setupRefresh();
    getActivity();
}

void PromotionViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
}

void PromotionViewController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    // Hiding the overlay on leaving keeps an unfinished request's overlay from staying over the
    // next screen.
    hideHud();
}

// A tab that was never shown has nothing to cover; asking for its view
// would build it.
std::shared_ptr<View> PromotionViewController::replyView() {
    // When the tab sits in a navigation controller, the overlay covers that controller's view, and
    // only if it has been loaded.
    if (auto nav = navigationController()) return nav->isViewLoaded() ? nav->view() : nullptr;
    return isViewLoaded() ? view() : nullptr;
}

void PromotionViewController::setUptableView() {
    const auto frame = view()->frame();
    // The table is as wide as the view and 113 points shorter.
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 113), TableViewStyle::Plain);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The screen is its own data source and delegate; the casts pick out those base parts of the
    // shared pointer.
    auto self = sharedAs<PromotionViewController>();
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(tableView);
}

void PromotionViewController::setupRefresh() {
    // The refresh controls call back into this screen through its raw pointer.
    tableView->setHeader(RefreshControl::header(this, &PromotionViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &PromotionViewController::loadMoreStatus));
}

void PromotionViewController::getTableArrayFromNetwork() {
    // Used from outside the tab: it starts over from the first page.
    pager.loadNew();
    getActivity();
}

void PromotionViewController::loadNewStatus() {
    pager.loadNew();
    // The refresh animation ends as the request is sent, not when its reply arrives.
    if (auto header = tableView->header()) header->endRefreshing();
    getActivity();
}

void PromotionViewController::loadMoreStatus() {
    pager.loadMore();
    if (auto footer = tableView->footer()) footer->endRefreshing();
    getActivity();
}

void PromotionViewController::getActivity() {
    // Guests browse the discover tab too: "03" shows the server's message, never the login prompt.
    StandardOptions options;
    options.handlesSessionEnd = false;
    sendStandard(ShopRequest::api("shop", "faxian_list").set("curpage", pager.page), replyScreen(), options,
                 Pager::handlers<PromotionViewController>(
                     sharedAs<PromotionViewController>(), &PromotionViewController::pager,
                     [](PromotionViewController& self, const Json& reply) {
                         std::vector<std::shared_ptr<PromotionModel>> page;
                         const Json* list = Envelope::listData(reply);
                         // A missing or empty list, or one that is not an array, yields an empty
                         // page; rows that are not objects are skipped.
                         if (!QV_CommonTool::isEmptyArray(list) && list->is_array()) {
                             for (const auto& row : *list) {
                                 if (!row.is_object()) continue;
                                 auto promotion = PromotionModel::create();
                                 promotion->promotionID = textAt(row, "xianshi_id");
                                 promotion->promotionImg = textAt(row, "xianshi_image");
                                 page.push_back(std::move(promotion));
                             }
                         }
                         // An empty page is still passed on, so configuration can decide whether
                         // to clear the banners.
                         self.configuration(std::move(page));
                     }));
}

void PromotionViewController::configuration(std::vector<std::shared_ptr<PromotionModel>> page) {
    // An empty page clears the banners only when pager.isremo is set; otherwise the banners
    // already shown stay.
    if (page.empty()) {
        if (pager.isremo) imageURLs.clear();
    } else {
        pager.merge(imageURLs, std::move(page));
    }
    // The tab bar may refresh the tab before it was first shown: the rows
    // wait for the table, which shows them once it is built.
    if (!tableView) return;
    // With no banners, the "还没有开始的活动" label becomes the table header; once banners exist, the
    // header is removed.
    tableView->setTableHeaderView(imageURLs.empty() ? thereLabel() : nullptr);
    tableView->reloadData();
}

std::shared_ptr<Label> PromotionViewController::thereLabel() {
    // Each call builds a new label, as wide as the view and 150 points high.
    auto label = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 150));
    label->setText("还没有开始的活动");
    label->setTextColor(Color::black());
    label->setBackgroundColor(Color::rgb(241, 241, 241));
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(14));
    return label;
}

long PromotionViewController::numberOfRowsInSection(TableView&, long) { return static_cast<long>(imageURLs.size()); }

std::shared_ptr<TableViewCell> PromotionViewController::cellForRowAtIndexPath(TableView& table,
                                                                              const IndexPath& indexPath) {
    // A reused cell is taken if there is one; otherwise a new one is made under the same
    // identifier.
    auto cell = std::dynamic_pointer_cast<PromotionCell>(table.dequeueReusableCell("PromotionCell"));
    if (!cell) cell = std::make_shared<PromotionCell>(TableViewCellStyle::Default, "PromotionCell");
    // A row outside imageURLs gets its cell back without a new picture.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < imageURLs.size())
        setImageWithURL(cell->promotionImage, textOf(imageURLs[static_cast<std::size_t>(indexPath.row)]->promotionImg),
                        Image::named("HeadPortrait"));
    return cell;
}

std::optional<double> PromotionViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // The row is 5 points taller than the picture: on a 375-point screen, a 187.5 picture in a
    // 192.5 row, which leaves a gap between banners.
    return Screen::main().width() * 0.5 + 5;
}

void PromotionViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // A tap on a row past the end of imageURLs only deselects it.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= imageURLs.size()) return;
    // Entry value 1 marks the list as pushed, so its back item pops it.
    auto list = PromotionListViewController::create(textOf(imageURLs[static_cast<std::size_t>(indexPath.row)]->promotionID), 1);
    // Outside a navigation controller the tap opens nothing.
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}
