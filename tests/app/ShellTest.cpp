/*
 * Drives the app shell through its fixture by signing a stored member in at launch and then
 * feeding it remote-notification payloads, system URLs and WeChat responses. Each test checks
 * which screen ends up presented or which payment notifications are posted. A push jump is
 * expected to be presented modally over the tab bar inside its own navigation controller, which is
 * why presentedScreen reads the top of that controller. A push that arrives before sign-in
 * finishes, or while a guest is browsing, is expected to wait in the delegate's dic instead of
 * opening. SettingsTest reaches the settings screen from the member tab to check the notification
 * switch, cache clearing and log-out.
 */
#include "AppFixture.h"

#include "account/LoginViewController.h"
#include "app/SetViewController.h"
#include "foundation/QV_AppCache.h"
#include "member/SystemMessageViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/Switch.h"
#include "product/ProductViewController.h"

namespace {

using Json = nlohmann::ordered_json;

class ShellTest : public AppTest {
protected:
    // Sets a WeChat app id, stores member 1024 and answers the auto-login with store 7, so launch
    // ends on the tab bar. Later tests depend on both values: the app id is checked in the WeChat
    // test and store 7 must survive log-out.
    void signIn() {
        AppSettings::shared().set("WeChatAppId", "wx0123456789abcdef");
        storedMember("1024");
        store.reply("login/aotu_login",
                    {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
        launch();
        ASSERT_EQ(rootClass(), "MainViewController");
    }
    // Delivers the payload the way the running app receives one, then settles so any jump has
    // finished before the caller inspects the screens.
    void push(const Json& payload) {
        platform::Application::shared().receiveRemoteNotification(payload);
        settle();
    }
    // The screen a push jump presented, inside its own navigation controller.
    std::shared_ptr<platform::ViewController> presentedScreen() {
        // The cast yields null both when nothing is presented and when the presented controller is
        // not a navigation controller, so callers' ASSERT_TRUE(screen) catches either case.
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(tabs()->presentedViewController());
        return nav ? nav->topViewController() : nullptr;
    }
};

// Keys 2 to 5 of type 1 map to the product, promotion list, system message and order detail
// screens. The second case sends type and key as strings, so they are expected to be read like
// numbers.
TEST_F(ShellTest, EachPushKeyOpensItsScreenModallyAndItsBackButtonDismissesIt) {
    signIn();
    // The product page loads its goods at once.
    store.reply("goods/goods_detail", {{"repCode", "00"}, {"listData", Json::array()}});
    struct Case {
        Json payload;
        const char* screen;
    } cases[] = {
        {{{"type", 1}, {"key", 2}, {"store_id", "7"}, {"goods_id", 88}}, "ProductViewController"},
        {{{"type", "1"}, {"key", "3"}, {"activity_id", 5}}, "PromotionListViewController"},
        {{{"type", 1}, {"key", 4}, {"message_body", "您的订单已发货"}, {"from_member_name", "客服"}},
         "SystemMessageViewController"},
        {{{"type", 1}, {"key", 5}, {"order_id", 2016}}, "FXMyOrderDetailController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        push(c.payload);
        auto screen = presentedScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), c.screen);
        // Back is expected to dismiss the whole modal controller, not just pop a screen, so the
        // next case starts with nothing presented.
        ASSERT_TRUE(driver.back());
        settle();
        EXPECT_FALSE(tabs()->presentedViewController());
    }
}

// Numeric push values are expected to arrive as text (goods_id 88 becomes "88"), and each screen
// is tagged with where: 2 for the product page and 3 for the order detail.
TEST_F(ShellTest, PushValuesReachTheirScreensAsText) {
    signIn();
    push({{"type", 1}, {"key", 2}, {"goods_id", 88}});
    auto product = std::dynamic_pointer_cast<ProductViewController>(presentedScreen());
    ASSERT_TRUE(product);
    // The page keeps only the goods id of the record it is opened with.
    EXPECT_EQ(product->goodsId, "88");
    EXPECT_EQ(product->where, 2);
    // Dismissed directly without animation so the next push is not stacked on top of this one.
    presentedScreen()->dismissViewControllerAnimated(false);
    settle();

    push({{"type", 1}, {"key", 4}, {"message_body", "您的订单已发货"}, {"from_member_name", "客服"}});
    // from_member_name becomes the title and message_body is shown on the screen.
    EXPECT_EQ(presentedScreen()->navigationItem().title(), "客服");
    EXPECT_TRUE(driver.isShowing("您的订单已发货"));
    presentedScreen()->dismissViewControllerAnimated(false);
    settle();

    push({{"type", 1}, {"key", 5}, {"order_id", 2016}});
    auto order = std::dynamic_pointer_cast<FXMyOrderDetailController>(presentedScreen());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->orderId, "2016");
    EXPECT_EQ(order->where, 3);
}

// Covers a type other than 1, an unknown key 9, an empty object, a non-numeric type, and type 2
// with a script address, a file address or no link at all. Each one must present nothing; dump()
// names the failing payload.
TEST_F(ShellTest, UnknownTypesAndKeysOpenNothing) {
    signIn();
    for (const Json& payload : {Json{{"type", 3}, {"key", 2}}, Json{{"type", 1}, {"key", 9}}, Json::object(),
                                Json{{"type", "abc"}}, Json{{"type", 2}, {"link", "javascript:alert(1)"}},
                                Json{{"type", 2}, {"link", "file:///etc/passwd"}}, Json{{"type", 2}}}) {
        push(payload);
        EXPECT_FALSE(tabs()->presentedViewController()) << payload.dump();
    }
}

// The held auto-login keeps the launch screen up while two pushes arrive. After the release only
// the later one, order 9, is expected to open.
TEST_F(ShellTest, APushDuringTheLaunchScreenOpensAfterTheSignInAndOnlyTheLatest) {
    storedMember("1024");
    store.reply("login/aotu_login",
                {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
    store.fault("login/aotu_login", support::Fault::hold(), 1);
    // Launches directly rather than through launch(), so the held login leaves the launch screen
    // in place for the assertion below.
    delegate = AppDelegate::create();
    platform::Application::shared().launch(delegate);
    ASSERT_EQ(rootClass(), "BufferViewController");
    platform::Application::shared().receiveRemoteNotification({{"type", 1}, {"key", 3}, {"activity_id", 1}});
    platform::Application::shared().receiveRemoteNotification({{"type", 1}, {"key", 5}, {"order_id", 9}});
    store.release("login/aotu_login");
    settle();
    ASSERT_EQ(rootClass(), "MainViewController");
    ASSERT_TRUE(presentedScreen());
    EXPECT_EQ(presentedScreen()->className(), "FXMyOrderDetailController");
    // The payload stays stored after it opened.
    EXPECT_EQ(delegate->dic["order_id"], 9);
}

TEST_F(ShellTest, ALaunchFromAPushOpensItAfterTheSignIn) {
    storedMember("1024");
    store.reply("login/aotu_login",
                {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
    // A payload under the launch-options remote-notification key is expected to be opened once the
    // auto-login completes.
    launch({{"UIApplicationLaunchOptionsRemoteNotificationKey", {{"type", 1}, {"key", 5}, {"order_id", 3}}}});
    ASSERT_TRUE(presentedScreen());
    EXPECT_EQ(presentedScreen()->className(), "FXMyOrderDetailController");
}

// Member id "0" is treated as signed out. Tapping browse presents the guest tab bar over the root,
// and a push must then present nothing over it while its payload is still kept in dic.
TEST_F(ShellTest, AGuestsPushWaitsInsteadOfOpening) {
    storedMember("0");
    launch();
    ASSERT_TRUE(driver.tap("随便看看"));
    settle();
    push({{"type", 1}, {"key", 5}, {"order_id", 3}});
    auto guestTabs = std::dynamic_pointer_cast<MainViewController>(root()->presentedViewController());
    ASSERT_TRUE(guestTabs);
    EXPECT_FALSE(guestTabs->presentedViewController());
    EXPECT_EQ(delegate->dic["order_id"], 3);
}

// An empty object gives no text. For a non-empty one, the Chinese characters must appear as they
// are rather than as \U escapes.
TEST_F(ShellTest, LogDicMakesEscapesReadable) {
    EXPECT_FALSE(AppDelegate::logDic(Json::object()));
    auto text = AppDelegate::logDic({{"message_body", "发货"}, {"type", 1}});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("发货"), std::string::npos);
    EXPECT_EQ(text->find("\\U"), std::string::npos);
}

// The notifications an incoming URL posts, in order.
std::vector<std::string> paymentNotices() {
    std::vector<std::string> out;
    for (const auto& name : platform::NotificationCenter::defaultCenter().postedNames())
        if (name.find("Pay") != std::string::npos) out.push_back(name);
    return out;
}

// The first two URLs differ only in resultStatus. 9000 is expected to post success and 6001
// failure, and a query that cannot be read also counts as failure.
TEST_F(ShellTest, AlipayResultsPostByResultStatus) {
    signIn();
    Session::setPayStyle("ali");
    struct Case {
        const char* url;
        const char* posts;
    } cases[] = {
        {"helanbaobei://safepay/?%7B%22memo%22%3A%7B%22resultStatus%22%3A%229000%22%7D%7D", "aliPaySuccess"},
        {"helanbaobei://safepay/?%7B%22memo%22%3A%7B%22resultStatus%22%3A%226001%22%7D%7D", "aliPayFailure"},
        {"helanbaobei://safepay/?garbage", "aliPayFailure"},
    };
    for (const auto& c : cases) {
        // Cleared before each case so the comparison sees only this URL's notices.
        platform::NotificationCenter::defaultCenter().clearPosted();
        // The URL is expected to count as handled even when the payment failed.
        EXPECT_TRUE(platform::Application::shared().openURLFromSystem(c.url));
        settle();
        EXPECT_EQ(paymentNotices(), std::vector<std::string>{c.posts}) << c.url;
    }
}

// The app's own scheme is accepted without posting anything. A safepay URL that arrives with no
// stored pay style is also accepted, but must not be passed on to the Alipay kit.
TEST_F(ShellTest, OwnSchemeAndNoPayStyleAreAcceptedAndPostNothing) {
    signIn();
    Session::setPayStyle("ali");
    platform::NotificationCenter::defaultCenter().clearPosted();
    EXPECT_TRUE(platform::Application::shared().openURLFromSystem("HLBB://open"));
    // Removes the key from the defaults directly, so Session holds no pay style for the second
    // URL.
    platform::UserDefaults::standard().removeObjectForKey(SessionKey::payStyle);
    EXPECT_TRUE(platform::Application::shared().openURLFromSystem("helanbaobei://safepay/?x"));
    settle();
    EXPECT_TRUE(paymentNotices().empty());
    // Neither address reached the Alipay kit.
    EXPECT_EQ(platform::AlipayKit::shared().state().at("processedURLs"), Json::array());
}

TEST_F(ShellTest, WeChatPaymentResponsesPostByErrorCode) {
    signIn();
    Session::setPayStyle("wechat");
    // Must equal the id set in signIn, because the return URL's scheme is built from it.
    const std::string appId = platform::WeChatKit::shared().appId();
    ASSERT_EQ(appId, "wx0123456789abcdef");
    // The WeChat app comes back; its own answer is read from the address.
    EXPECT_TRUE(platform::Application::shared().openURLFromSystem(appId + "://pay/?returnKey=&ret=0"));
    settle();
    EXPECT_EQ(paymentNotices(), std::vector<std::string>{"wechatPaySuccess"});
    using Kind = platform::WeChatResp::Kind;
    // Responses delivered straight through the kit: a SendMessage response is expected to post
    // nothing, so only payment responses map to success or failure by their code.
    struct Case {
        Kind kind;
        int code;
        std::vector<std::string> posts;
    } cases[] = {{Kind::Payment, 0, {"wechatPaySuccess"}},
                 {Kind::Payment, -2, {"wechatPayFailure"}},
                 {Kind::SendMessage, 0, {}}};
    for (const auto& c : cases) {
        platform::NotificationCenter::defaultCenter().clearPosted();
        platform::WeChatKit::shared().deliverResponse(c.kind, c.code);
        settle();
        EXPECT_EQ(paymentNotices(), c.posts) << c.code;
    }
}

class SettingsTest : public ShellTest {
protected:
    // Selects the member tab at index 3 and taps its left bar item, expecting the settings screen
    // on top. Returns null otherwise, which is why every caller asserts. EXPECT is used here
    // because gtest's ASSERT macros need a void return.
    std::shared_ptr<SetViewController> openSettings() {
        signIn();
        tabs()->setSelectedIndex(3);
        settle();
        auto left = top()->navigationItem().leftBarButtonItem();
        EXPECT_TRUE(left);
        EXPECT_TRUE(driver.back());  // the member tab's left item
        settle();
        return std::dynamic_pointer_cast<SetViewController>(top());
    }
};

// Switching off must store false and unregister from remote notifications; switching on again must
// store true and register again.
TEST_F(SettingsTest, TheSwitchStoresTheChoiceAndRegistersAccordingly) {
    Session::setMessageRemind(true);
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(driver.isShowing("新消息通知"));
    EXPECT_TRUE(driver.isShowing("禾岚宝贝 V" + platform::Application::shared().shortVersionString()));
    auto sw = settings->switchs();
    EXPECT_TRUE(sw->isOn());
    ASSERT_TRUE(driver.tapView(sw));
    settle();
    // Reloads the defaults before reading, so the choice is expected to have been written out and
    // not merely held in memory.
    platform::UserDefaults::reload();
    EXPECT_FALSE(Session::isMessageRemind());
    EXPECT_FALSE(platform::Application::shared().isRegisteredForRemoteNotifications());
    ASSERT_TRUE(driver.tapView(sw));
    settle();
    EXPECT_TRUE(Session::isMessageRemind());
    EXPECT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());
}

// Both the cancel and the confirm answer are tried. After both, the cached file and every user
// default must be unchanged.
TEST_F(SettingsTest, ClearingTheCacheAsksAndRemovesNothing) {
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    QV_AppCache::cacheData("kept", "notes");
    // Snapshot taken after the cache write so the later comparison covers only what the alert
    // answers did.
    const auto before = platform::UserDefaults::standard().dictionaryRepresentation();
    for (const char* answer : {"取消", "清理"}) {
        ASSERT_TRUE(driver.tap("清理缓存"));
        settle();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message(), "清理缓存可能会造成数据缺失，请问是否确定清理？");
        ASSERT_TRUE(driver.tap(answer));
        settle();
    }
    EXPECT_EQ(QV_AppCache::dataForFile("notes"), "kept");
    EXPECT_EQ(platform::UserDefaults::standard().dictionaryRepresentation(), before);
}

// Log-out is expected to reset userid to "0", clear the push alias and tags, unregister from
// notifications, zero the cart and its badge, select the first tab and show the login screen with
// where 2.
TEST_F(SettingsTest, LogOutRunsItsStepsAndLeavesTheStoreRecord) {
    Session::setPayStyle("wechat");
    // A member with notifications on, registered with the push service under their id.
    Session::setMessageRemind(true);
    auto settings = openSettings();
    ASSERT_TRUE(settings);
    // Tags the store id 7 and aliases member 1024, so empty values afterwards show that log-out
    // cleared them.
    platform::PushService::shared().setTags({"7"}, "1024");
    ASSERT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());
    Session::writeCartTotals("3", "￥9.00");
    // Refreshed so tab 2 shows the badge 3 before log-out and its removal can be observed.
    QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
    // Held so the test can check afterwards that the delegate still uses this same tab bar.
    auto keptTabs = tabs();
    ASSERT_EQ(badge(2), "3");
    ASSERT_TRUE(driver.tap("退出登录"));
    settle();
    EXPECT_EQ(Session::userid(), "0");
    EXPECT_EQ(platform::PushService::shared().alias(), "");
    EXPECT_TRUE(platform::PushService::shared().tags().empty());
    EXPECT_FALSE(platform::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_EQ(Session::cartNum(), "0");
    EXPECT_EQ(Session::cartTotalAmount(), "0.00");
    EXPECT_FALSE(keptTabs->viewControllers()[2]->tabBarItem()->badgeValue());
    EXPECT_EQ(keptTabs->selectedIndex(), 0);
    EXPECT_EQ(top()->className(), "LoginViewController");
    EXPECT_EQ(std::dynamic_pointer_cast<LoginViewController>(top())->where, 2);
    EXPECT_TRUE(driver.isShowing("退出成功"));
    // Kept: the store record, the member's choices and the tab bar.
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "7");
    EXPECT_EQ(Session::payStyle(), "wechat");
    EXPECT_TRUE(Session::isFirstLoad());
    EXPECT_EQ(delegate->viewController(), keptTabs);
    // The member tab's stack is back at its root.
    auto memberNav = std::dynamic_pointer_cast<platform::NavigationController>(keptTabs->viewControllers()[3]);
    EXPECT_EQ(memberNav->viewControllers().size(), 1u);
}

}  // namespace
