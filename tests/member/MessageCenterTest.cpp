/*
 * Tests the message centre: its paged message_list requests, how reply records become rows, the
 * new-message flag, and what tapping a row opens and marks read. MessageCenterTest launches the
 * app signed in on the home tab, with the time zone fixed to Asia/Shanghai and reset in the
 * destructor, so formatted times are stable. open() pushes a fresh screen onto the home navigation
 * stack and settles. message() builds an unread type-4 record with time 0 and lays the given
 * fields over it, removing null ones. page() wraps records in a successful reply, and curpages()
 * lists the curpage of every list request in order, with "-" when it is absent.
 */
#include <gtest/gtest.h>

#include "account/SignInFixture.h"
#include "app/HomeWebViewController.h"
#include "catalogue/PromotionListViewController.h"
#include "foundation/Session.h"
#include "member/MessageBoxTableViewCell.h"
#include "member/MessageCenterViewController.h"
#include "member/SystemMessageViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/NavigationController.h"
#include "product/ProductViewController.h"

namespace {

using support::Fault;

Json message(const std::string& id, const Json& fields = Json::object()) {
    Json record = {{"message_id", id},     {"from_member_name", "标题" + id}, {"message_body", "内容" + id},
                   {"message_open", "0"},  {"message_time", "0"},             {"type", "4"}};
    for (const auto& [key, value] : fields.items()) {
        if (value.is_null()) record.erase(key);
        else record[key] = value;
    }
    return record;
}

Json page(const Json& messages) {
    return {{"repCode", "00"}, {"repMsg", ""}, {"listData", messages}};
}

// Member 1024 of store 7 on the home tab, the message centre pushed from there.
class MessageCenterTest : public SignInTest {
protected:
    MessageCenterTest() {
        app.store().defaultReply(Json{{"repCode", "00"}, {"repMsg", ""}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", member());
        app.setDefault("userid", "1024");
        platform::DateFormat::setCurrentTimeZone("Asia/Shanghai");
    }
    ~MessageCenterTest() override { platform::DateFormat::setCurrentTimeZone(""); }
    void SetUp() override { ASSERT_TRUE(app.launch()); }

    // The push is not animated and the app settles, so the first page has been answered when this
    // returns.
    std::shared_ptr<MessageCenterViewController> open() {
        auto screen = MessageCenterViewController::create();
        app.topViewController()->navigationController()->pushViewController(screen, false);
        app.settle();
        return screen;
    }
    std::vector<std::string> curpages() {
        std::vector<std::string> pages;
        for (const auto& request : app.store().requestsFor("member_index/message_list"))
            pages.push_back(request.field("curpage").value_or("-"));
        return pages;
    }
    // Lays the table out first so the cell exists; each message sits in its own section, at row 0.
    std::shared_ptr<MessageBoxTableViewCell> row(const std::shared_ptr<MessageCenterViewController>& screen,
                                                 long section) {
        screen->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<MessageBoxTableViewCell>(
            screen->tableView->cellForRowAtIndexPath(platform::IndexPath::forRow(0, section)));
    }
    std::vector<std::string> ids(const MessageCenterViewController& screen) {
        std::vector<std::string> out;
        // userNoticId holds each record's message_id.
        for (const auto& m : screen.dataSource) out.push_back(m->userNoticId);
        return out;
    }
};

TEST_F(MessageCenterTest, TheFirstPageClearsTheNewMessageFlagAndShowsTheRows) {
    app.setDefault("myNewMessages", true);
    // Record 9 is read and has a real time and an ftp image address; record 8 has no message_open
    // and a non-numeric time.
    app.store().reply("member_index/message_list",
                      page(Json::array({message("9", {{"message_open", "1"}, {"message_time", "1481173500"},
                                          {"message_img", "ftp://x/y.png"}}),
                            message("8", {{"message_open", nullptr}, {"message_time", "abc"}})})));
    platform::NotificationCenter::defaultCenter().clearPosted();
    auto screen = open();
    EXPECT_EQ(app.topScreen(), "MessageCenterViewController");
    EXPECT_EQ(screen->navigationItem().title(), "消息");
    EXPECT_TRUE(app.tabBadges().empty());
    auto request = app.store().lastRequest("member_index/message_list");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->form, (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"curpage", "1"}}));
    EXPECT_FALSE(app.hud());
    // Loading the first page clears the stored flag and posts a myNewMessages notification, and no
    // tab badge is left.
    EXPECT_EQ(app.defaults()["myNewMessages"], false);
    const auto& posted = platform::NotificationCenter::defaultCenter().postedNames();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "myNewMessages"), posted.end());

    EXPECT_TRUE(app.isShowing("标题9"));
    EXPECT_TRUE(app.isShowing("内容8"));
    auto read = row(screen, 0);
    auto unread = row(screen, 1);
    ASSERT_TRUE(read && unread);
    // A message_open of 1 hides the red dot; a missing one shows it.
    EXPECT_TRUE(read->redView->isHidden());
    EXPECT_FALSE(unread->redView->isHidden());
    // 2016-12-08 05:05 UTC is 13:05 in Shanghai: the 12-hour hour, no AM/PM.
    EXPECT_EQ(read->timeLabel->text(), "2016-12-08 01:05");
    // A non-numeric time reads as 0, the epoch, shown at UTC+8.
    EXPECT_EQ(unread->timeLabel->text(), "1970-01-01 08:00");
    // Even with an image address, the row shows the built-in x_01 picture.
    EXPECT_EQ(read->imageTitleView->image().name(), "x_01");
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
}

TEST_F(MessageCenterTest, PagesAppendReplaceAndRollBackAfterAFailure) {
    // The replies in order are page 1, page 2, an empty page 3, and then two first pages for the
    // pull-downs, the first non-empty and the second empty.
    app.store().replySequence("member_index/message_list",
                              {page(Json::array({message("1")})), page(Json::array({message("2")})), page(Json::array()),
                               page(Json::array({message("3")})), page(Json::array())});
    auto screen = open();
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"1", "2"}));
    // The empty page after the last keeps the rows and the page advanced.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(screen->pager.page, "3");
    // A pull-down replaces the rows with a non-empty first page ...
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(ids(*screen), std::vector<std::string>{"3"});
    // ... and an empty one leaves them.
    app.setDefault("myNewMessages", true);
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(ids(*screen), std::vector<std::string>{"3"});
    EXPECT_EQ(app.defaults()["myNewMessages"], false);
    // The open, two pull-ups and two pull-downs make five requests, and each pull-down restarts at
    // page 1.
    EXPECT_EQ(curpages(), (std::vector<std::string>{"1", "2", "3", "1", "1"}));

    // Failures on page 2 and on page 1: back to 1, and 1 stays.
    app.store().fault("member_index/message_list", Fault::httpStatus(500));
    // With every request failing, the pull-up asks for page 2 and falls back to 1, and the
    // pull-down asks for 1 and stays there.
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->pager.page, "1");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    ASSERT_TRUE(app.pullDown());
    EXPECT_EQ(screen->pager.page, "1");
    app.store().clearFault("member_index/message_list");
    // A refusal shows repMsg in an alert and keeps page 1, the rows and the new-message flag; only
    // a successful first page clears the flag.
    app.store().reply("member_index/message_list", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    app.setDefault("myNewMessages", true);
    ASSERT_TRUE(app.pullUp());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    EXPECT_EQ(screen->pager.page, "1");
    EXPECT_EQ(app.defaults()["myNewMessages"], true);
    EXPECT_EQ(ids(*screen), std::vector<std::string>{"3"});
}

TEST_F(MessageCenterTest, AnEmptyListSaysSoUntilMessagesArrive) {
    // An empty array, an object, a string and a null listData all leave no rows and put the
    // empty-list label in as the table header.
    for (const Json& listData : {Json::array(), Json::object(), Json("x"), Json(nullptr)}) {
        app.store().reply("member_index/message_list", page(listData));
        auto screen = open();
        auto label = std::dynamic_pointer_cast<platform::Label>(screen->tableView->tableHeaderView());
        ASSERT_TRUE(label) << listData.dump();
        EXPECT_EQ(label->text(), "您还没有任何消息");
        EXPECT_TRUE(screen->dataSource.empty());
        ASSERT_TRUE(app.back());
    }
    // The second reply mixes a bare number with a real record, and both become rows.
    app.store().replySequence("member_index/message_list", {page(Json::array()), page(Json::array({42, message("5")}))});
    auto screen = open();
    ASSERT_TRUE(app.pullDown());
    ASSERT_EQ(screen->dataSource.size(), 2u);
    // An element that is no dictionary reads "(null)" everywhere, and shows none of it.
    EXPECT_EQ(screen->dataSource[0]->title, "(null)");
    EXPECT_FALSE(app.isShowing("(null)", true));
    EXPECT_TRUE(app.isShowing("标题5"));
    // Once rows exist, the header label shrinks to zero height.
    EXPECT_LT(screen->tableView->tableHeaderView()->frame().height(), 1e-6);
    EXPECT_FALSE(app.isShowing("您还没有任何消息"));
}

TEST_F(MessageCenterTest, WithoutNetworkOrAsAGuestNothingIsAsked) {
    // With the network forced off, opening shows a hint and sends no request.
    platform::Reachability::setOverride(false);
    open();
    EXPECT_EQ(app.hints(), std::vector<std::string>{"当前网络不可用，请检查您的网络设置。"});
    EXPECT_EQ(hintOffset(), 150 - 200);
    EXPECT_EQ(app.store().requestCount("member_index/message_list"), 0u);
    ASSERT_TRUE(app.back());

    platform::Reachability::setOverride(true);
    // A userid of 0 counts as a guest: a login prompt and no request.
    Session::setUserid("0");
    open();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(app.store().requestCount("member_index/message_list"), 0u);
}

TEST_F(MessageCenterTest, ATapOpensTheTargetAndMarksOnlyUnreadMessagesRead) {
    struct Case {
        Json fields;
        std::string screen;  // "" opens nothing
        bool marks;
    };
    // Types 1 to 5 open a screen, while a tel link, type 6 and an unknown type open nothing. A
    // message_open of 1 or 2 skips show_message; a missing or non-numeric value counts as unread.
    const Case cases[] = {
        {{{"type", "1"}, {"link", "https://shop.example/news"}}, "HomeWebViewController", true},
        {{{"type", "1"}, {"link", "tel:10086"}}, "", true},
        {{{"type", "2"}, {"store_id", "1"}, {"goods_id", "1001"}, {"message_open", "1"}}, "ProductViewController", false},
        {{{"type", "3"}, {"activity_id", "11"}, {"message_open", "2"}}, "PromotionListViewController", false},
        {{{"type", "4"}, {"message_open", nullptr}}, "SystemMessageViewController", true},
        {{{"type", "5"}, {"order_id", "2016120801"}, {"message_open", "abc"}}, "FXMyOrderDetailController", true},
        {{{"type", "6"}}, "", true},
        {{{"type", "x"}}, "", true},
    };
    for (const auto& c : cases) {
        app.store().reply("member_index/message_list", page(Json::array({message("7", c.fields)})));
        // Clearing the log leaves only this case's show_message requests to count.
        app.store().clearLog();
        auto screen = open();
        ASSERT_TRUE(app.selectRow(0, 0)) << c.fields.dump();
        const auto marks = app.store().requestsFor("member_index/show_message");
        ASSERT_EQ(marks.size(), c.marks ? 1u : 0u) << c.fields.dump();
        if (c.marks) {
            EXPECT_EQ(marks[0].form, (support::Fields{{"message_id", "7"}, {"userid", "1024"}, {"store_id", "7"}}));
        }
        if (c.screen.empty()) {
            EXPECT_EQ(app.topViewController(), screen) << c.fields.dump();
        } else {
            EXPECT_EQ(app.topScreen(), c.screen) << c.fields.dump();
            // Three controllers: the home root, the message centre and the target.
            EXPECT_EQ(app.topViewController()->navigationController()->viewControllers().size(), 3u);
        }
        app.topViewController()->navigationController()->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(MessageCenterTest, EachTargetGetsTheMessagesValues) {
    app.store().reply("member_index/message_list",
                      page(Json::array({message("1", {{"type", "1"}, {"link", "https://shop.example/news"}}),
                            message("2", {{"type", "2"}, {"store_id", "3"}, {"goods_id", "1001"}}),
                            message("3", {{"type", "3"}, {"activity_id", "11"}}),
                            message("4", {{"type", "4"}, {"message_body", "维护通知"}}),
                            message("5", {{"type", "5"}, {"order_id", "2016120801"}})})));
    open();
    // The web page receives the message's link and takes the sender name as its title.
    ASSERT_TRUE(app.selectRow(0, 0));
    auto web = app.top<HomeWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url, "https://shop.example/news");
    EXPECT_EQ(web->navigationItem().title(), "标题1");
    ASSERT_TRUE(app.back());
    ASSERT_TRUE(app.selectRow(1, 0));
    auto product = app.top<ProductViewController>();
    ASSERT_TRUE(product);
    // Every target opened here except the web page receives where = 1.
    EXPECT_EQ(product->where, 1);
    ASSERT_TRUE(app.back());
    ASSERT_TRUE(app.selectRow(2, 0));
    auto promotion = app.top<PromotionListViewController>();
    ASSERT_TRUE(promotion);
    EXPECT_EQ(promotion->activityId, "11");
    EXPECT_EQ(promotion->where, 1);
    ASSERT_TRUE(app.back());
    ASSERT_TRUE(app.selectRow(3, 0));
    auto text = app.top<SystemMessageViewController>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->messageContent, "维护通知");
    EXPECT_EQ(text->where, 1);
    // Opened from the list, the screen is titled 系统消息; a presented push uses the sender's name.
    EXPECT_EQ(text->navigationItem().title(), "系统消息");
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "MessageCenterViewController");
    ASSERT_TRUE(app.selectRow(4, 0));
    auto order = app.top<FXMyOrderDetailController>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->where, 1);
}

TEST_F(MessageCenterTest, AnAnsweredMarkReadHidesTheDotEvenAfterTheScreenHasGone) {
    app.store().reply("member_index/message_list", page(Json::array({message("7", {{"type", "6"}}), message("6", {{"type", "6"}})})));
    auto screen = open();
    // A refused mark-read shows no alert and leaves both the record and its dot unread.
    app.store().reply("member_index/show_message", {{"repCode", "01"}, {"repMsg", "不存在"}});
    ASSERT_TRUE(app.selectRow(1, 0));
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(screen->dataSource[1]->isRead, "0");
    EXPECT_FALSE(row(screen, 1)->redView->isHidden());

    // A 00 answer sets isRead to 1, and the next layout hides the dot.
    app.store().reply("member_index/show_message", {{"repCode", "00"}, {"repMsg", ""}});
    ASSERT_TRUE(app.selectRow(1, 0));
    EXPECT_EQ(screen->dataSource[1]->isRead, "1");
    EXPECT_TRUE(row(screen, 1)->redView->isHidden());

    // The record outlives the screen until its answer has come.
    app.store().fault("member_index/show_message", Fault::hold(), 1);
    app.driver().selectRow(0, 0);
    // Three show_message requests in all: the two earlier taps and this held one.
    ASSERT_TRUE(app.store().awaitRequests("member_index/show_message", 3));
    auto record = screen->dataSource[0];
    std::weak_ptr<MessageCenterViewController> gone = screen;
    // Dropping the test's reference and going back lets the screen be destroyed while the request
    // is still held; the answer must still update the record it shared.
    screen.reset();
    app.driver().back();
    app.store().release("member_index/show_message");
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(record->isRead, "1");
}

}  // namespace
