/*
 * Exercises the member tab's root screen through the MemberTabTest fixture. It covers the summary
 * request sent on each appearance, how the reply fills the header counters, badges, name and
 * avatar, and where each header part, table row and shortcut leads. Every test starts signed in
 * with the full summary laid out. Tests then swap the store's reply or inject a fault and call
 * reappear() so the tab fetches again, with backToRoot() between navigations. Navigation checks
 * read the top screen's class name and the entry values the destination received. Sharing is
 * checked through the shared ShareService's pending request, which the test answers by hand.
 */
#include <gtest/gtest.h>

#include "MemberTabFixture.h"
#include "account/AccountSecurityViewController.h"
#include "app/AgreementViewController.h"
#include "app/MainViewController.h"
#include "cart/ShippingAddressViewController.h"
#include "foundation/Session.h"
#include "member/ComplaintsViewController.h"
#include "member/CouponsListViewController.h"
#include "member/PromoteViewController.h"
#include "orders/AfterWebViewController.h"
#include "orders/FXMyorderController.h"
#include "platform/web/WebView.h"

namespace {

using support::Fault;

TEST_F(MemberTabTest, EachAppearanceAsksForTheSummaryUnderTheOverlayAndShowsIt) {
    // SetUp has already opened the tab, so the first summary request exists; it carries userid and
    // store_id.
    auto request = app.store().lastRequest("member_index/index");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->form, (support::Fields{{"userid", "1024"}, {"store_id", "7"}}));
    auto screen = mine();
    EXPECT_TRUE(app.isShowing("小禾妈妈"));
    EXPECT_EQ(screen->collGoBtn->numberLabel->text(), "12");
    EXPECT_EQ(screen->hisFootBtn->numberLabel->text(), "36");
    EXPECT_EQ(screen->integralBtn->numberLabel->text(), "1250");
    for (const char* text : {"收藏的商品", "历史足迹", "我的积分", "我的订单", "查看全部订单", "待付款", "待收货",
                             "待评价", "退款/售后", "管理收货地址", "我的优惠劵", "账户安全"})
        EXPECT_TRUE(app.isShowing(text)) << text;

    // With one request held, the second appearance stays in flight until release, so the overlay
    // can be inspected; the count of two is launch plus this appearance.
    app.store().fault("member_index/index", Fault::hold(), 1);
    ASSERT_TRUE(app.tapTab(0));
    app.driver().tapTab(3);
    ASSERT_TRUE(app.store().awaitRequests("member_index/index", 2));
    EXPECT_EQ(app.hud(), "加载中...");
    // The overlay lies over the navigation bar too.
    auto nav = screen->navigationController();
    // The overlay counts as covering the bar only when a ProgressHUD is a direct subview of the
    // navigation controller's view.
    bool coversBar = false;
    for (const auto& view : nav->view()->subviews())
        coversBar = coversBar || std::dynamic_pointer_cast<platform::ProgressHUD>(view) != nullptr;
    EXPECT_TRUE(coversBar);
    app.store().release("member_index/index");
    ASSERT_TRUE(app.settle());
    EXPECT_FALSE(app.hud());
    // Releasing the held request must not cause a retry: exactly two summaries in all.
    EXPECT_EQ(app.store().requestCount("member_index/index"), 2u);
}

TEST_F(MemberTabTest, ARefusedOrFailedSummaryKeepsTheHeader) {
    // A repCode other than 00 shows repMsg in a one-button alert, and the header keeps the name it
    // already showed.
    app.store().reply("member_index/index", {{"repCode", "03"}, {"repMsg", "登录已过期"}});
    reappear();
    auto alert = app.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, "登录已过期");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
    closeAlert();
    EXPECT_TRUE(app.isShowing("小禾妈妈"));

    // An HTTP failure shows a network hint instead of an alert and leaves the counters at their
    // earlier values.
    app.store().fault("member_index/index", Fault::httpStatus(500));
    reappear();
    EXPECT_FALSE(app.alert());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(mine()->collGoBtn->numberLabel->text(), "12");
}

TEST_F(MemberTabTest, AnEmptySummaryChangesNothingAndDoesNotRebuildTheHeader) {
    // An empty object, an empty array and a null listData all count as empty: the same nickLabel
    // object survives, and the model keeps point 1250.
    for (const Json& empty : {Json::object(), Json::array(), Json(nullptr)}) {
        const auto header = mine()->nickLabel;
        app.store().reply("member_index/index", {{"repCode", "00"}, {"listData", empty}});
        reappear();
        EXPECT_EQ(mine()->nickLabel, header) << empty.dump();
        EXPECT_EQ(mine()->nickLabel->text(), "小禾妈妈");
        EXPECT_EQ(mine()->model->pointCount, "1250");
    }
}

TEST_F(MemberTabTest, CountersShowTheirTextAndBadgesOnlyCountsOfOneOrMore) {
    struct Case {
        Json count;
        std::string text, badge;
        bool shown;
    };
    // Numbers and numeric strings show as given, and the badge appears only for counts of one or
    // more. A non-numeric string keeps its text on the counter while its badge reads 0; a null
    // value gives an empty counter and a badge of 0.
    const Case cases[] = {{2, "2", "2", true},          {"2", "2", "2", true},        {0, "0", "0", false},
                          {-1, "-1", "-1", false},      {"abc", "abc", "0", false},   {nullptr, "", "0", false},
                          {"12", "12", "12", true}};
    for (const auto& c : cases) {
        Json reply = summary();
        // Assigning null here keeps the key with a null value, unlike summary(), where a null
        // change removes the key.
        reply["listData"]["point"] = c.count;
        reply["listData"]["order_noeval_count"] = c.count;
        app.store().reply("member_index/index", reply);
        reappear();
        auto screen = mine();
        EXPECT_EQ(screen->integralBtn->numberLabel->text(), c.text) << c.count.dump();
        // isDoneBtn is the shortcut whose badge follows order_noeval_count.
        auto badge = screen->isDoneBtn->numLabel.lock();
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->text(), c.badge) << c.count.dump();
        EXPECT_EQ(!badge->isHidden(), c.shown) << c.count.dump();
    }
    // A missing count shows nothing.
    app.store().reply("member_index/index", summary({{"point", nullptr}}));
    reappear();
    EXPECT_EQ(mine()->integralBtn->numberLabel->text(), "");
}

TEST_F(MemberTabTest, AnEmptyNameShowsNoNicknameAndAnEmptyAvatarTheBuiltInPicture) {
    // A null change removes the key.
    for (const Json& name : {Json(nullptr), Json(""), Json("(null)"), Json("<null>"), Json("  ")}) {
        // A missing name, an empty one, the two null-looking strings and a blank one all leave the
        // nickname empty.
        app.store().reply("member_index/index", summary({{"member_truename", name}}));
        reappear();
        EXPECT_EQ(mine()->nickLabel->text(), "") << name.dump();
    }
    // With an empty member_avatar, the icon shows the built-in picture named user.
    EXPECT_EQ(mine()->iconView->image().name(), "user");

    // An avatar that cannot be fetched leaves the grey circle.
    app.store().reply("member_index/index",
                      summary({{"member_avatar", app.store().baseURL() + "img/none.png"}}));
    reappear();
    EXPECT_TRUE(mine()->iconView->image().isNull());
    EXPECT_EQ(mine()->iconView->backgroundColor(), platform::Color::gray());
}

TEST_F(MemberTabTest, TheMessageButtonShowsWhetherNewMessagesWait) {
    // The icon is s_2 with no new messages and s_21 once Session holds them; the change appears
    // only when the tab appears again.
    EXPECT_EQ(mine()->rightBarButton->currentBackgroundImage().name(), "s_2");
    Session::setMyNewMessages(true);
    reappear();
    EXPECT_EQ(mine()->rightBarButton->currentBackgroundImage().name(), "s_21");
    ASSERT_TRUE(app.tapImage("s_21"));
    EXPECT_EQ(app.topScreen(), "MessageCenterViewController");
}

TEST_F(MemberTabTest, TheHeaderOpensTheProfileTheListsAndTheSettings) {
    // The header is built anew at each layout: taps go by what it shows.
    const std::pair<std::function<bool()>, std::string> cases[] = {
        {[this] { return bool(app.tapImage("user")); }, "KNPersonInfoController"},
        {[this] { return bool(app.tap("小禾妈妈")); }, "KNPersonInfoController"},
        {[this] { return bool(app.tap("收藏的商品")); }, "CollectionViewController"},
        {[this] { return bool(app.tap("历史足迹")); }, "FootprintViewController"},
        {[this] { return bool(app.tap("我的积分")); }, "KHintegraViewController"},
        {[this] { return bool(app.tap("查看全部订单")); }, "FXMyorderController"},
        {[this] { return bool(app.tapImage("s_1")); }, "SetViewController"},
    };
    // Each tap must push onto the member tab's own navigation controller.
    for (const auto& [tap, screen] : cases) {
        ASSERT_TRUE(tap()) << screen;
        EXPECT_EQ(app.topScreen(), screen);
        EXPECT_EQ(app.topViewController()->navigationController(), mine()->navigationController());
        backToRoot();
    }
}

TEST_F(MemberTabTest, TheRowsOpenTheirScreensWithTheirEntryValues) {
    // The address list opens in member-centre mode with no freight_hash.
    ASSERT_TRUE(app.tap("管理收货地址"));
    auto addresses = app.top<ShippingAddressViewController>();
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->where, ShippingAddressViewController::kWhereMemberCentre);
    EXPECT_FALSE(addresses->freight_hash);
    // The address list lies directly above the tab's root.
    EXPECT_EQ(addresses->navigationController()->viewControllers().size(), 2u);
    backToRoot();

    ASSERT_TRUE(app.tap("我的优惠劵"));
    auto coupons = app.top<CouponsListViewController>();
    ASSERT_TRUE(coupons);
    EXPECT_EQ(coupons->where, 1);
    backToRoot();

    // In section 3, row 0 is customer service, row 1 complaints, row 2 sharing and row 3 help.
    ASSERT_TRUE(app.selectRow(3, 1));
    EXPECT_EQ(app.topScreen(), "ComplaintsViewController");
    backToRoot();

    ASSERT_TRUE(app.tap("账户安全"));
    auto security = app.top<AccountSecurityViewController>();
    ASSERT_TRUE(security);
    // The security screen receives the summary's mobile and no email.
    EXPECT_EQ(security->phoneNumber, "13812348000");
    EXPECT_FALSE(security->email);
    backToRoot();

    ASSERT_TRUE(app.selectRow(3, 3));
    auto help = app.top<AgreementViewController>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->url, app.store().baseURL() + "api/index.php?act=login&op=help_body");
    EXPECT_EQ(help->navigationItem().title(), "帮助中心");
    backToRoot();

    // Rows 0 and 1 of section 4 open the same web page class with different titles and op values;
    // member_id is the stored userid.
    const std::tuple<const char*, const char*, const char*> pages[] = {
        {"我的邀请码", "邀请码", "my_invitation"}, {"我的邀请记录", "邀请记录", "invitation_record"}};
    long row = 0;
    for (const auto& [name, title, op] : pages) {
        ASSERT_TRUE(app.selectRow(4, row++)) << name;
        auto page = app.top<PromoteViewController>();
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->navigationItem().title(), title);
        EXPECT_EQ(page->webView->request().url,
                  app.store().baseURL() + "api/index.php?act=invite&op=" + op + "&member_id=1024");
        backToRoot();
    }
}

TEST_F(MemberTabTest, TheOrderRowAndShortcutsOpenTheOrderListOnTheirTabs) {
    // Each shortcut selects a tab index of the order list; 待收货 goes to index 3, so index 2 is not
    // reached from here.
    const std::pair<const char*, long> cases[] = {{"查看全部订单", 0}, {"待付款", 1}, {"待收货", 3}, {"待评价", 4}};
    for (const auto& [text, select] : cases) {
        ASSERT_TRUE(app.tap(text)) << text;
        auto orders = app.top<FXMyorderController>();
        ASSERT_TRUE(orders) << text;
        EXPECT_EQ(orders->where, 1);
        EXPECT_EQ(orders->select, select) << text;
        backToRoot();
    }
}

TEST_F(MemberTabTest, AfterSalesOpensTheStoresOrdersPageOfTheMember) {
    ASSERT_TRUE(app.tap("退款/售后"));
    auto page = app.top<AfterWebViewController>();
    ASSERT_TRUE(page);
    // member_id is the stored userid, 1024.
    EXPECT_EQ(page->url, app.store().baseURL() + "api/index.php?act=order&op=orders&member_id=1024");
}

TEST_F(MemberTabTest, CustomerServiceOpensTheStoresQQChatOrSaysQQIsMissing) {
    // Without QQ installed, the row shows an alert and opens nothing.
    ASSERT_TRUE(app.selectRow(3, 0));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "您还没有安装QQ,暂时无法咨询");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
    EXPECT_TRUE(app.opened().empty());
    closeAlert();

    // Once mqq counts as installed, the same row opens the chat address, with the summary's
    // store_qq as uin.
    EXPECT_TRUE(app.command("installed mqq").starts_with("ok:"));
    ASSERT_TRUE(app.selectRow(3, 0));
    EXPECT_FALSE(app.alert());
    // A number with "&" stays one query value.
    app.store().reply("member_index/index", summary({{"store_qq", "1&x=2"}}));
    reappear();
    ASSERT_TRUE(app.selectRow(3, 0));
    // The first address comes from the earlier tap with 800012345; the second has & and = escaped.
    EXPECT_EQ(app.opened(), (std::vector<std::string>{
                                "mqq://im/chat?chat_type=wpa&uin=800012345&version=1&src_type=web",
                                "mqq://im/chat?chat_type=wpa&uin=1%26x%3D2&version=1&src_type=web"}));
}

TEST_F(MemberTabTest, SharingHandsOverTheSummaryAndReportsTheOutcome) {
    auto& share = platform::ShareService::shared();
    ASSERT_TRUE(app.selectRow(3, 2));
    // The sheet gets share_content as text, share_title, share_link_url and the HeadPortrait
    // picture, plus a QZone variant as a web page with only a thumbnail, and it is anchored on the
    // tab bar.
    const auto* params = share.pendingShareParams();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->text, "一站买齐");
    EXPECT_EQ(params->title, "禾岚宝贝");
    EXPECT_EQ(params->url, "http://shop.example/app");
    EXPECT_EQ(params->type, platform::ShareContentType::Auto);
    ASSERT_EQ(params->images.size(), 1u);
    EXPECT_EQ(params->images[0].name(), "HeadPortrait");
    const auto& qq = params->qqParams.at(platform::SharePlatform::QZone);
    EXPECT_EQ(qq.type, platform::ShareContentType::WebPage);
    EXPECT_EQ(qq.thumbImage.name(), "HeadPortrait");
    EXPECT_TRUE(qq.image.isNull());
    EXPECT_EQ(qq.url, "http://shop.example/app");
    EXPECT_EQ(share.pendingShareAnchor(), std::static_pointer_cast<platform::View>(mine()->tabBarController()->tabBar()));

    // Success shows 分享成功 with an empty message, failure shows the error text under 分享失败, and
    // cancel shows nothing.
    share.answerPendingShare(platform::ShareResponseState::Success);
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->title, "分享成功");
    EXPECT_EQ(app.alert()->message, "");
    EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
    closeAlert();

    ASSERT_TRUE(app.selectRow(3, 2));
    share.answerPendingShare(platform::ShareResponseState::Fail, 0, "网络错误");
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->title, "分享失败");
    EXPECT_EQ(app.alert()->message, "网络错误");
    closeAlert();

    ASSERT_TRUE(app.selectRow(3, 2));
    share.answerPendingShare(platform::ShareResponseState::Cancel);
    app.settle();
    EXPECT_FALSE(app.alert());

    // A member signed out meanwhile is asked to log in; no sheet opens.
    Session::setUserid("0");
    // With the userid set to 0, the row asks the member to log in instead of opening the sheet.
    ASSERT_TRUE(app.selectRow(3, 2));
    EXPECT_FALSE(share.hasPendingShare());
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
}

TEST_F(MemberTabTest, APaymentsJumpOpensTheFullOrderListOnThisTab) {
    // The jump pushes the full order list onto the member tab's own navigation stack.
    AppDelegate::shared()->viewController()->jumpOrders();
    app.settle();
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    EXPECT_EQ(app.topViewController()->navigationController(), mine()->navigationController());
}

}  // namespace
