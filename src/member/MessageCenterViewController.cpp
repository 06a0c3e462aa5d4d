/*
 * Runs the message centre: a grouped table with one section per message, fed page by page from
 * member_index/message_list and kept in dataSource through the pager. viewDidLoad builds the
 * table, attaches the refresh controls and fetches; pulling down or up moves the pager and fetches
 * again. Each successful reply clears the member's new-message flag, merges the page and swaps the
 * table's header between a thin label and the empty-list notice. Tapping a message marks it read
 * on the server when it is unread, then pushes the screen its type names.
 */
#include "member/MessageCenterViewController.h"

#include "app/HomeWebViewController.h"
#include "catalogue/PromotionListViewController.h"
#include "foundation/AppSettings.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "member/MessageBoxTableViewCell.h"
#include "member/SystemMessageViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Reachability.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/web/WebURL.h"
#include "product/ProductViewController.h"

using namespace platform;

std::shared_ptr<MessageCenterViewController> MessageCenterViewController::create() {
    return std::shared_ptr<MessageCenterViewController>(new MessageCenterViewController());
}

MessageCenterViewController::MessageCenterViewController() {
    pager.isremo = true;
}

void MessageCenterViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // The table must exist before setupRefresh hangs controls on it and before the first reply,
    // which reloads it only when it is there.
    setupNav();
    setUpTableView();
    setupRefresh();
    NetworkRequest();
}

void MessageCenterViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void MessageCenterViewController::setupNav() {
    navigationItem().setTitle("消息");
    setupBackItem();
}

void MessageCenterViewController::setUpTableView() {
    const Rect bounds = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64), TableViewStyle::Grouped);
    tableView->setDelegate(sharedAs<TableViewDelegate>());
    tableView->setDataSource(sharedAs<TableViewDataSource>());
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::rgb(241, 241, 241));
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void MessageCenterViewController::setupRefresh() {
    tableView->setHeader(RefreshControl::header(this, &MessageCenterViewController::loadNewStatus));
    tableView->setFooter(RefreshControl::footer(this, &MessageCenterViewController::loadMoreStatus));
}

void MessageCenterViewController::loadNewStatus() {
    pager.loadNew();
    NetworkRequest();
    // As on the prize list, the spinner ends when the request is sent, not when it answers.
    if (auto header = tableView->header()) header->endRefreshing();
}

void MessageCenterViewController::loadMoreStatus() {
    pager.loadMore();
    NetworkRequest();
    if (auto footer = tableView->footer()) footer->endRefreshing();
}

void MessageCenterViewController::NetworkRequest() {
    // Without a connection to the server's base address, only the no-network hint shows and
    // nothing is sent.
    if (!Reachability::isReachable(ServerBaseURL())) {
        UIViewController_HUD::showHint(kNoNetworkHint, -200);
        return;
    }
    sendRequestGetAssets();
}

void MessageCenterViewController::sendRequestGetAssets() {
    auto request = ShopRequest::bareApi("member_index", "message_list");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    // curpage carries the pager's current page, which loadNewStatus or loadMoreStatus moves before
    // the call.
    request.set("curpage", pager.page);
    StandardOptions options;
    options.loading = std::nullopt;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    // The list's reply keeps the screen until it has run.
    options.keepScreenAlive = true;
    // The list's handlers hold the screen strongly, unlike the mark-read request, which holds it
    // weakly.
    auto self = sharedAs<MessageCenterViewController>();
    sendStandard(request, replyScreen(), options,
                 {[self](const Json& reply) {
                      // Any successful list reply, even an empty page, clears the new-message flag
                      // and notifies observers of "myNewMessages".
                      Session::setMyNewMessages(false);
                      NotificationCenter::defaultCenter().post("myNewMessages");
                      std::vector<std::shared_ptr<MessageBoxVo>> page;
                      const Json* listData = Envelope::listData(reply);
                      // A missing or non-array list yields an empty page, which still goes through
                      // the merge.
                      if (!QV_CommonTool::isEmptyArray(listData) && listData->is_array()) {
                          for (const auto& element : *listData) page.push_back(MessageBoxVo::create(element));
                      }
                      self->attentionFocusConfiguration(std::move(page));
                  },
                  [self](const Json&) { self->pager.stepBack(); }, [self] { self->pager.stepBack(); }});
}

void MessageCenterViewController::attentionFocusConfiguration(std::vector<std::shared_ptr<MessageBoxVo>> page) {
    // The merge happens even if the table is gone; only the redraw below needs the table.
    pager.merge(dataSource, std::move(page));
    if (!tableView) return;
    const double width = view()->frame().width();
    if (!dataSource.empty()) {
        // Each header label is made once and reused on later replies. A near-zero-height label
        // stands when there are messages, and the 150-point notice when dataSource is empty.
        if (!thereLabel1) thereLabel1 = std::make_shared<Label>(Rect(0, 0, width, 1e-7));
        tableView->setTableHeaderView(thereLabel1);
    } else {
        if (!thereLabel) {
            thereLabel = std::make_shared<Label>(Rect(0, 0, width, 150));
            thereLabel->setText("您还没有任何消息");
            thereLabel->setTextColor(Color::black());
            thereLabel->setBackgroundColor(Color::rgb(241, 241, 241));
            thereLabel->setTextAlignment(TextAlignment::Center);
            thereLabel->setFont(Font::systemFont(14));
        }
        tableView->setTableHeaderView(thereLabel);
    }
    tableView->reloadData();
}

long MessageCenterViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(dataSource.size());
}

long MessageCenterViewController::numberOfRowsInSection(TableView&, long) {
    return 1;
}

std::shared_ptr<TableViewCell> MessageCenterViewController::cellForRowAtIndexPath(TableView& table,
                                                                                  const IndexPath& indexPath) {
    // Cells wait under "MessageCell". Each row resets the dot, texts, time, picture and accessory,
    // so nothing of a reused cell's earlier message remains.
    auto cell = dequeueOrCreateCell<MessageBoxTableViewCell>(table, "MessageCell");
    // at throws when the section lies beyond dataSource.
    const MessageBoxVo& message = *dataSource.at(static_cast<std::size_t>(indexPath.section));
    // The red dot hides only when message_open reads as 1.
    cell->redView->setHidden(integerValueOf(message.isRead) == 1);
    cell->projectLabel->setText(shownText(message.title));
    cell->messageLabel->setText(shownText(message.content));
    // "hh": the 12-hour clock, without an AM/PM mark, as the shop shows it.
    cell->timeLabel->setText(DateFormat::format(static_cast<double>(integerValueOf(message.sendTime)),
                                                "yyyy-MM-dd hh:mm"));
    // The "x_01" image is the placeholder for message_img.
    setImageWithURL(cell->imageTitleView, message.message_img, Image::named("x_01"));
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    return cell;
}

std::optional<double> MessageCenterViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 80;
}

std::optional<double> MessageCenterViewController::heightForHeaderInSection(TableView&, long) {
    // Each message is a section, so a 1-point header and an almost-zero footer space the rows.
    return 1;
}

std::optional<double> MessageCenterViewController::heightForFooterInSection(TableView&, long) {
    return 1e-11;
}

void MessageCenterViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    const auto message = dataSource.at(static_cast<std::size_t>(indexPath.section));
    // The target opens at once; the mark-read answers later.
    if (integerValueOf(message->isRead) == 0) notReadChangeAction(indexPath);
    openTarget(*message);
    view()->endEditing(true);
}

void MessageCenterViewController::openTarget(const MessageBoxVo& message) {
    auto nav = navigationController();
    // Without a navigation controller the tap does nothing beyond the mark-read request.
    if (!nav) return;
    std::shared_ptr<ViewController> screen;
    // A type outside 1 to 5, or a type-1 link that is no web address, leaves screen empty, and
    // nothing is pushed.
    switch (integerValueOf(message.type)) {
        case 1:
            // A message's address comes from outside: only web pages open.
            if (isWebScheme(message.link)) {
                auto page = HomeWebViewController::create(message.link);
                page->navigationItem().setTitle(shownText(message.title));
                screen = page;
            }
            break;
        case 2: {
            // The product screen gets a new model carrying only the message's store and goods ids.
            auto goods = ProductModel::create();
            goods->shopId = message.shopId;
            goods->productID = message.goodsId;
            screen = ProductViewController::create(goods, 1);
            break;
        }
        case 3:
            screen = PromotionListViewController::create(message.activityId, 1);
            break;
        case 4: {
            // The message body itself is the text the system-message screen shows.
            auto text = SystemMessageViewController::create(message.content, 1);
            text->navigationItem().setTitle("系统消息");
            screen = text;
            break;
        }
        case 5:
            screen = FXMyOrderDetailController::create(message.order_id, 1);
            break;
        default:
            break;
    }
    if (screen) nav->pushViewController(screen, true);
}

void MessageCenterViewController::notReadChangeAction(const IndexPath& indexPath) {
    // The record's shared pointer is taken now, so the reply updates this record even if
    // dataSource is replaced before the server answers.
    const auto message = dataSource.at(static_cast<std::size_t>(indexPath.section));
    auto request = ShopRequest::bareApi("member_index", "show_message");
    request.set("message_id", message->userNoticId);
    request.set("userid", Session::userid());
    request.set("store_id", ShopRequest::storeId());
    // The reply updates the record even when the screen has gone; the table
    // only while it is there. Refusals and failures say nothing.
    std::weak_ptr<MessageCenterViewController> weak = sharedAs<MessageCenterViewController>();
    request.send(
        [message, weak](const Json& reply) {
            // Only an object reply that the envelope calls a success marks the record read.
            if (!reply.is_object() || !Envelope::isSuccess(reply)) return;
            message->isRead = "1";
            if (auto self = weak.lock(); self && self->tableView) self->tableView->reloadData();
        },
        [](const HttpError&) {});
}
