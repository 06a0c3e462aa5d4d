/*
 * Tests the launch path through the app fixture. Each test seeds stored defaults or the session,
 * scripts replies and faults on the loopback store, and then launches and settles. It then checks
 * the root screen, the requests sent, the session and push state, and any alert. The helpers at
 * the top build sign-in replies. Tests that loop over cases reset the shared Application before
 * each case, so an earlier launch leaves no screen, opened address or alert behind. Replies and
 * faults are always set before the launch that is to meet them.
 */
#include "AppFixture.h"

#include <filesystem>
#include <fstream>

#include "account/LoginViewController.h"
#include "app/GuideViewController.h"
#include "foundation/QV_AppCache.h"
#include "platform/core/JsonText.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {

using Json = nlohmann::ordered_json;

// Wraps `listData` in a success reply with repCode "00". Passing an empty array or an object
// without userid builds a success that carries no usable member.
Json member(Json listData) { return {{"repCode", "00"}, {"listData", std::move(listData)}}; }

// The userid 1024 and store_id 7 given here come back later as the session's "1024" and the cached
// community id "7".
Json memberRecord() {
    return {{"userid", 1024}, {"store_id", 7}, {"store_name", "禾岚宝贝"}, {"tags", {"vip"}}};
}

// A good sign-in whose text nests one level deeper than the client reads.
Json memberNestedTooDeep() {
    Json reply = member(memberRecord());
    // The reply object and its listData object already take two levels, so the arrays add limit
    // minus one more. For example, with a limit of 10 there would be 9 arrays, making 11 levels in
    // all.
    const std::size_t levels = platform::kJsonDepthLimit - 1;  // under the reply and its listData
    reply["listData"]["history"] = Json::parse(std::string(levels, '[') + std::string(levels, ']'));
    return reply;
}

TEST_F(AppTest, FirstLaunchShowsTheGuideWhoseEnterAreaLeadsToLogIn) {
    // The stored userid is reset to "0" once the guide is passed, as checked at the end of this
    // test.
    Session::setUserid("1024");  // a stored member does not skip the guide
    launch();
    ASSERT_EQ(rootClass(), "GuideViewController");
    // While the guide shows, no automatic sign-in is sent, even though a userid is stored.
    EXPECT_EQ(store.requestCount("login/aotu_login"), 0u);
    auto guide = std::dynamic_pointer_cast<GuideViewController>(root());
    auto scroll = guide->view()->viewWithTag(20)->as<platform::ScrollView>();
    ASSERT_TRUE(scroll);
    // There are three guide pages, each one screen wide at 375 points.
    EXPECT_EQ(scroll->contentSize().width, 3 * 375.0);
    // The enter area: the middle half of the third page, over its lowest 15%.
    const auto enter = guide->button->frame();
    // x is 2 × 375 + 375 / 4 = 843.75, and the width is 375 / 2 = 187.5. The height is 0.15 × 667
    // = 100.05, so y is 667 − 100.05 = 566.95. Those two are not exact in binary, hence the
    // DOUBLE_EQ checks.
    EXPECT_EQ(enter.x(), 843.75);
    EXPECT_DOUBLE_EQ(enter.y(), 566.95);
    EXPECT_EQ(enter.width(), 187.5);
    EXPECT_DOUBLE_EQ(enter.height(), 100.05);

    // Tapping the first page does nothing; the enter area over the third leads on.
    driver.tapAt({187, 600});
    settle();
    EXPECT_EQ(rootClass(), "GuideViewController");
    // The scroll view is moved to the third page so the button is within the visible page when it
    // is tapped.
    scroll->setContentOffset({2 * 375.0, 0});
    ASSERT_TRUE(driver.tapView(guide->button));
    settle();
    EXPECT_EQ(rootClass(), "NavigationController");
    EXPECT_EQ(top()->className(), "LoginViewController");
    EXPECT_TRUE(Session::isFirstLoad());
    EXPECT_TRUE(Session::isMessageRemind());
    EXPECT_EQ(Session::userid(), "0");
}

TEST_F(AppTest, SignedOutMemberGoesStraightToLogInWithoutASignInRequest) {
    // A stored userid of "0" counts as signed out.
    storedMember("0");
    launch();
    EXPECT_EQ(top()->className(), "LoginViewController");
    EXPECT_EQ(store.requestCount("login/aotu_login"), 0u);
    EXPECT_EQ(store.requestCount("index/app_version"), 1u);
    auto version = *store.lastRequest("index/app_version");
    // The version check sends exactly these two fields, in this order.
    EXPECT_EQ(version.fieldNames(), (std::vector<std::string>{"app_type", "app_version"}));
    EXPECT_EQ(version.field("app_type"), "ios");
}

TEST_F(AppTest, StoredMemberSignsInAutomaticallyAndSeesTheTabsWithTheCartBadge) {
    storedMember("1024");
    Session::setMessageRemind(true);
    store.reply("login/aotu_login", member(memberRecord()));
    store.reply("shop/showslide", member(Json::array()));
    store.reply("member_cart/cart_stat", member({{"goods_count", 3}, {"price_number", "25.5"}}));
    store.reply("member_index/my_message_count", member({{"message_count", "2"}}));
    // The hold keeps one sign-in reply back until it is released, so the screen shown during the
    // sign-in can be read.
    store.fault("login/aotu_login", support::Fault::hold(), 1);
    delegate = AppDelegate::create();
    // Launched here without settling, so the screen shown during the held sign-in is still in
    // place to check.
    platform::Application::shared().launch(delegate);
    // The launch picture stays while the sign-in runs.
    EXPECT_EQ(rootClass(), "BufferViewController");
    // Releasing lets the held reply through, and settle then runs the tab setup that follows it.
    store.release("login/aotu_login");
    settle();
    ASSERT_EQ(rootClass(), "MainViewController");
    EXPECT_EQ(store.lastRequest("login/aotu_login")->fieldNames(), std::vector<std::string>{"userid"});
    EXPECT_EQ(store.lastRequest("login/aotu_login")->field("userid"), "1024");
    EXPECT_EQ(Session::userid(), "1024");
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "7");
    EXPECT_EQ(platform::PushService::shared().alias(), "1024");
    EXPECT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());
    std::vector<std::string> titles;
    for (auto& tab : tabs()->viewControllers()) titles.push_back(tab->tabBarItem()->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"首页", "发现", "购物车", "我的"}));
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    // Tab 2 is the cart. Its badge shows goods_count 3, and the total "25.5" is stored with the
    // yuan sign and two decimals.
    EXPECT_EQ(badge(2), "3");
    EXPECT_EQ(Session::cartTotalAmount(), "￥25.50");
    // A message_count of "2" sets the new-messages flag; message reminders were switched on above.
    EXPECT_TRUE(Session::myNewMessages());
}

TEST_F(AppTest, NoStoredMemberIdSendsTheSignInWithoutOne) {
    Session::setFirstLoad(true);
    // The refused reply "01" only ends the sign-in. The test checks just the request that was
    // sent.
    store.reply("login/aotu_login", {{"repCode", "01"}, {"repMsg", "x"}});
    launch();
    auto request = store.lastRequest("login/aotu_login");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->has("userid"));
}

TEST_F(AppTest, ARefusedOrFailedSignInLeadsToLogInSilently) {
    struct Case {
        const char* name;
        Json reply;
        bool dropConnection;
    } cases[] = {
        {"refused", {{"repCode", "02"}, {"repMsg", "账号不存在"}}, false},
        {"network failure", Json::object(), true},
        {"success without a member record", member(Json::array()), false},
        {"success without a member id", member({{"store_id", 7}}), false},
        {"a reply nested too deep is no JSON", memberNestedTooDeep(), false},
    };
    // Every case starts from stale push tags and alias set for member 1024. This proves that each
    // failure clears them as well as the userid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application::shared().reset();
        storedMember("1024");
        platform::PushService::shared().setTags({"old"}, "1024");
        // Clears the previous case's dropped connection, so only the network-failure case loses
        // its reply.
        store.clearFault("login/aotu_login");
        store.reply("login/aotu_login", c.reply);
        if (c.dropConnection) store.fault("login/aotu_login", support::Fault::closeConnection());
        launch();
        EXPECT_EQ(top()->className(), "LoginViewController");
        EXPECT_EQ(Session::userid(), "0");
        EXPECT_TRUE(platform::PushService::shared().tags().empty());
        EXPECT_EQ(platform::PushService::shared().alias(), "");
        // A refusal or failure leads to the log-in screen with no alert.
        EXPECT_FALSE(alert());
    }
}

// Whatever the stored defaults hold, the launch picks its first screen by the
// values it can read and never stops on them.
TEST_F(AppTest, DamagedOrWrongTypedDefaultsStillLaunch) {
    // The cases cover an unreadable file, which gives empty defaults and the guide, and values of
    // the wrong type. "YES" and a numeric userid are still read, so 1024 signs in as "1024". A
    // userid given as an object is unreadable, so the sign-in goes out without one.
    struct Case {
        const char* file;
        const char* root;
        std::optional<std::string> signsInAs;  // the sign-in's userid, when one is sent
    } cases[] = {
        {"{not json", "GuideViewController", std::nullopt},
        {R"({"isFirstLoad":"YES","userid":1024})", "MainViewController", "1024"},
        {R"({"isFirstLoad":true,"userid":"1024","cartNumAndTotalPrice":"x"})", "MainViewController", "1024"},
        {R"({"isFirstLoad":true,"userid":{"id":1024}})", "MainViewController", std::nullopt},
    };
    store.reply("login/aotu_login", member(memberRecord()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Application::shared().reset();
        std::ofstream(platform::Paths::preferences() / "defaults.json", std::ios::trunc) << c.file;
        platform::UserDefaults::reload();
        // Clearing the log makes lastRequest see only this case's launch.
        store.clearLog();
        launch();
        EXPECT_EQ(rootClass(), c.root);
        auto signIn = store.lastRequest("login/aotu_login");
        // A sign-in is sent exactly in the cases that reach the tab bar.
        EXPECT_EQ(signIn.has_value(), std::string(c.root) == "MainViewController");
        if (signIn) {
            EXPECT_EQ(signIn->field("userid"), c.signsInAs);
        }
        if (tabs()) {
            // No case's cart totals are usable, since "x" cannot be read and the rest have none,
            // so the cart tab shows no badge.
            EXPECT_EQ(badge(2), std::nullopt);
        }
    }
}

// A defaults file nested deeper than any reply may be is damaged, as one that
// is no JSON: the launch goes on from empty defaults and writes back a small
// file. One nested as deep as is allowed is read, and written back no larger.
TEST_F(AppTest, ADeeplyNestedDefaultsFileIsDamagedAndNoFileGrows) {
    struct Case {
        std::size_t levels;
        bool damaged;
    } cases[] = {{100000, true}, {3000, true}, {platform::kJsonDepthLimit - 1, false}};
    store.reply("login/aotu_login", member(memberRecord()));
    const auto file = platform::Paths::preferences() / "defaults.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        platform::Application::shared().reset();
        // The "deep" value sits one level under the top object, so its arrays add to that one
        // level.
        const std::string text = R"({"isFirstLoad":true,"userid":"1024","deep":)" + std::string(c.levels, '[') +
                                 std::string(c.levels, ']') + "}";
        std::ofstream(file, std::ios::trunc) << text;
        platform::UserDefaults::reload();
        launch();
        EXPECT_EQ(rootClass(), c.damaged ? "GuideViewController" : "MainViewController");
        // A damaged file yields empty defaults, so "deep" is gone. A file that was read keeps it.
        EXPECT_EQ(platform::UserDefaults::standard().objectForKey("deep") != nullptr, !c.damaged);
        // What a launch adds (the device, the member) is well under a kilobyte.
        EXPECT_LT(std::filesystem::file_size(file), (c.damaged ? 0 : text.size()) + 1024);
    }
}

TEST_F(AppTest, EachLaunchStoresANewDevice) {
    storedMember("0");
    launch();
    // Taken after the first launch, to compare with the device the second launch stores.
    auto first = Session::device()["device"];
    platform::Application::shared().reset();
    launch();
    EXPECT_NE(Session::device()["device"], first);
    EXPECT_EQ(Session::device()["deviceType"], "iOS");
}

TEST_F(AppTest, AGuestBrowsesUntilTheCartOrMemberTabAsksForLogIn) {
    storedMember("0");
    launch();
    // The browse button on the log-in screen lets a guest in without signing in.
    ASSERT_TRUE(driver.tap("随便看看"));
    settle();
    EXPECT_EQ(Session::userid(), "0");
    // The guest still gets the store name cached from the sign-in reply that the fixture scripted.
    EXPECT_EQ(QV_AppCache::addressVo()->store_name, "禾岚宝贝");
    // The tab bar is presented over the log-in screen, which stays the root.
    EXPECT_EQ(rootClass(), "NavigationController");
    auto guestTabs = std::dynamic_pointer_cast<MainViewController>(root()->presentedViewController());
    ASSERT_TRUE(guestTabs);

    for (const char* tab : {"购物车", "我的"}) {
        SCOPED_TRACE(tab);
        // A refused tab tap returns false, and the tab bar keeps tab 0 while the prompt appears.
        auto refused = driver.tapTab(tab);
        EXPECT_FALSE(refused);  // the tab bar kept its tab
        settle();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message(), "你还没有登录，请问是否登录");
        EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"取消", "登录"}));
        EXPECT_EQ(guestTabs->selectedIndex(), 0);
        // Each prompt is cancelled so that the next tab's tap meets no open alert.
        ASSERT_TRUE(driver.tap("取消"));
        settle();
    }
    auto tapped = driver.tapTab("发现");
    // When the tap is refused, `detail` says why.
    ASSERT_TRUE(tapped) << tapped.detail;
    settle();
    EXPECT_EQ(guestTabs->selectedIndex(), 1);

    // The tab bar is not the root: the badge refresh does not reach it.
    Session::writeCartTotals("5", "￥1.00");
    QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
    EXPECT_FALSE(guestTabs->viewControllers()[2]->tabBarItem()->badgeValue());

    // "登录" closes the guest's tab bar and shows the log-in screen again.
    QV_CallMethod::againLogin();
    ASSERT_TRUE(driver.tap("登录"));
    settle();
    // Confirming the prompt dismisses the guest tab bar presented over the log-in root.
    EXPECT_FALSE(root()->presentedViewController());
    EXPECT_EQ(top()->className(), "LoginViewController");
}

TEST_F(AppTest, TheLoginPromptChangesNothingForASignedInMember) {
    storedMember("1024");
    store.reply("login/aotu_login", member(memberRecord()));
    launch();
    ASSERT_EQ(rootClass(), "MainViewController");
    // For a signed-in member, confirming the same prompt leaves the tab bar as the root.
    QV_CallMethod::againLogin();
    ASSERT_TRUE(driver.tap("登录"));
    settle();
    EXPECT_EQ(rootClass(), "MainViewController");
    EXPECT_FALSE(alert()) << alert()->message();
    // Every tab opens for a member.
    auto tapped = driver.tapTab("我的");
    ASSERT_TRUE(tapped) << tapped.detail;
    settle();
    EXPECT_EQ(tabs()->selectedIndex(), 3);
}

TEST_F(AppTest, ForcedUpdateReturnsAfterEveryTapWhileTheServerAsksForIt) {
    storedMember("0");
    const std::string download = "itms-apps://itunes.apple.com/cn/app/id1000000000";
    // An upgrade of "1" is forced, so the alert offers only the update button.
    store.reply("index/app_version", member({{"upgrade", "1"}, {"ios_app_url", download}}));
    launch();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title(), "更新提示");
        EXPECT_EQ(alert()->message(), "");
        EXPECT_EQ(alert()->buttonTitles(), std::vector<std::string>{"立即更新"});
        ASSERT_TRUE(driver.tap("立即更新"));
        settle();
        // After round r, the download address has been opened r times.
        EXPECT_EQ(platform::Application::shared().openedURLs(),
                  std::vector<std::string>(static_cast<std::size_t>(round), download));
    }
    // One version request comes from the launch and one from each of the two taps, each of which
    // shows the alert again.
    EXPECT_EQ(store.requestCount("index/app_version"), 3u);
}

// The download address is the store's web page or the app store's; nothing
// else the reply names is opened. Blanks and line breaks around it are no
// part of it.
TEST_F(AppTest, OptionalUpdateOpensOnlyDownloadAddressesAndCanWait) {
    struct Case {
        Json upgrade;
        std::string url;
        std::string opened;  // empty: nothing opens
    } cases[] = {{2, "http://apps.example/hlbb", "http://apps.example/hlbb"},
                 {"2", "https://apps.example/hlbb", "https://apps.example/hlbb"},
                 {2, "itms-apps://itunes.apple.com/app/id1000000000", "itms-apps://itunes.apple.com/app/id1000000000"},
                 {2, "ITMS-APPSS://itunes.apple.com/app/id1000000000", "ITMS-APPSS://itunes.apple.com/app/id1000000000"},
                 {2, "itms-services://?action=download-manifest&url=https://apps.example/hlbb.plist",
                  "itms-services://?action=download-manifest&url=https://apps.example/hlbb.plist"},
                 {2, "itms://itunes.apple.com/app/id1000000000", "itms://itunes.apple.com/app/id1000000000"},
                 {2, " https://apps.example/hlbb", "https://apps.example/hlbb"},
                 {2, "\titms-apps://itunes.apple.com/app/id1000000000", "itms-apps://itunes.apple.com/app/id1000000000"},
                 {2, "https://apps.example/hlbb \r\n", "https://apps.example/hlbb"},
                 {2, " \n", ""},
                 {2, " javascript:alert(1)", ""},
                 {2, "javascript:alert(1)", ""},
                 {2, "file:///etc/passwd", ""},
                 {2, "", ""},
                 {2, "itms-apps-x://evil", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        platform::Application::shared().reset();
        storedMember("0");
        // Upgrade 2, whether given as a number or as the text "2", is optional and offers a wait
        // button.
        store.reply("index/app_version", member({{"upgrade", c.upgrade}, {"ios_app_url", c.url}}));
        launch();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"稍后再说", "立即更新"}));
        ASSERT_TRUE(driver.tap("立即更新"));
        settle();
        // At most one address opens per case. It is the reply's address with surrounding blanks
        // and line breaks removed, or nothing when its scheme is not accepted.
        EXPECT_EQ(platform::Application::shared().openedURLs(),
                  c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    }
    platform::Application::shared().reset();
    // The last case's reply, still set on the store, again asks for an optional update, which is
    // then put off.
    launch();
    ASSERT_TRUE(driver.tap("稍后再说"));
    settle();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
    // There is one version request per case and one for this last launch. Choosing to wait sends
    // none.
    EXPECT_EQ(store.requestCount("index/app_version"), std::size(cases) + 1);
}

TEST_F(AppTest, LaunchPictureFitsTheDevice) {
    struct Case {
        double w, h, scale;
        const char* picture;
    } cases[] = {{414, 736, 3, "1242_2208"}, {375, 667, 2, "750_1334"}, {320, 568, 2, "640_1136"},
                 {320, 480, 2, "640_960"}, {320, 568, 1, ""}};
    for (const auto& c : cases) {
        platform::Screen::main().set(c.w, c.h, c.scale);
        EXPECT_EQ(BufferViewController::launchImageName(), c.picture) << c.w << "x" << c.h;
    }
}

}  // namespace
