/*
 * Tests screen machinery that the signed-in app shares: the cart badge read from stored totals,
 * the interface refresh, tab-bar operations, cart reloads, how the cart and discover tabs handle
 * refusals and failures, loading overlays and hints, alert button indices, and the launch
 * advertisement's countdown, skip button and drawing. SignedInTest launches with a stored member
 * whose auto-login the fake store answers, so each of its tests starts on the MainViewController
 * tab bar. hudsIn collects the progress overlays among a view's subviews, and the tests count
 * overlays and hints with it.
 */
#include "AppFixture.h"

#include "app/AdvertisingViewController.h"
#include "foundation/KNAlertView.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/QV_ViewController.h"
#include "catalogue/PromotionViewController.h"
#include "member/KNMineController.h"
#include "platform/core/UserDefaults.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/ProgressHUD.h"
#include "render/PictureChecks.h"

namespace {

using Json = nlohmann::ordered_json;

// A signed-in member on the tab bar.
class SignedInTest : public AppTest {
protected:
    void SetUp() override {
        storedMember("1024");
        // The reply is registered before launch so the auto-login finds it; its store_id 7 is what
        // later requests are expected to carry.
        store.reply("login/aotu_login",
                    {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "7"}, {"store_name", "禾岚宝贝"}}}});
        launch();
        ASSERT_EQ(rootClass(), "MainViewController");
    }
};

std::vector<std::shared_ptr<platform::ProgressHUD>> hudsIn(const std::shared_ptr<platform::View>& view) {
    std::vector<std::shared_ptr<platform::ProgressHUD>> out;
    // Only direct subviews are examined, not views nested deeper.
    for (auto& v : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<platform::ProgressHUD>(v)) out.push_back(hud);
    return out;
}

TEST_F(SignedInTest, CartBadgeFollowsTheStoredCount) {
    struct Case {
        Json totals;
        std::optional<std::string> badge;
    } cases[] = {{{{"cartNum", "12"}, {"totalAmount", "￥1.00"}}, "12"},
                 {{{"cartNum", "0"}, {"totalAmount", "￥0.00"}}, std::nullopt},
                 {{{"cartNum", "abc"}}, std::nullopt},
                 {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        // Each case overwrites the stored totals and then refreshes, so a badge left by an earlier
        // case has to be cleared by the refresh.
        platform::UserDefaults::standard().setObject(SessionKey::cartNumAndTotalPrice, c.totals);
        QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
        EXPECT_EQ(badge(2), c.badge) << c.totals.dump();
    }
}

TEST_F(SignedInTest, RefreshInterfaceReloadsHomeAndDiscoverEvenIfDiscoverWasNeverShown) {
    store.clearLog();
    QV_CallMethod::refreshInterface();
    settle();
    EXPECT_EQ(store.requestCount("shop/showslide"), 1u);
    // Loading its view for the overlay may start the discover tab's own first load too.
    EXPECT_GE(store.requestCount("shop/faxian_list"), 1u);
    auto discover = *store.lastRequest("shop/faxian_list");
    // The discover request carries the signed-in member's userid, store 7 from the login reply,
    // and page 1.
    EXPECT_EQ(discover.form, (support::Fields{{"userid", "1024"}, {"store_id", "7"}, {"curpage", "1"}}));
}

TEST_F(SignedInTest, TabBarOperationsOpenTheirScreens) {
    QV_CallMethod::saveBabyInformation();
    settle();
    auto presented = tabs()->presentedViewController();
    ASSERT_TRUE(presented);
    EXPECT_EQ(top()->className(), "BabyInformationViewController");
    // The information screen is dismissed so the tab bar is on top again before the orders jump.
    presented->dismissViewControllerAnimated(false);
    settle();

    // Tab 3 is selected first; the orders screen is then pushed over KNMineController, which is
    // where back returns.
    tabs()->setSelectedIndex(3);
    QV_CallMethod::jumpOrders();
    settle();
    EXPECT_EQ(top()->className(), "FXMyorderController");
    // Pushed screens hide the tab bar; the back button pops.
    EXPECT_FALSE(tabs()->isTabBarShown());
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_EQ(top()->className(), "KNMineController");
    EXPECT_TRUE(tabs()->isTabBarShown());
}

TEST_F(SignedInTest, CartTabReloadsTheCartOnEveryAppearance) {
    store.reply("member_cart/cart_list", {{"repCode", "00"}, {"listData", {{"count", 4}, {"sum", 0.615}}}});
    for (int visit = 1; visit <= 2; ++visit) {
        ASSERT_TRUE(driver.tapTab("购物车"));
        settle();
        ASSERT_TRUE(driver.tapTab("首页"));
        settle();
        // Each visit adds one cart request, so every return to the cart tab reloads the cart.
        EXPECT_EQ(store.requestCount("member_cart/cart_list"), static_cast<std::size_t>(visit));
    }
    auto req = *store.lastRequest("member_cart/cart_list");
    // Only store_id and userid are sent.
    EXPECT_EQ(req.fieldNames(), (std::vector<std::string>{"store_id", "userid"}));
    EXPECT_EQ(badge(2), "4");
    // The reply's sum of 0.615 shows as ￥0.62.
    EXPECT_EQ(Session::cartTotalAmount(), "￥0.62");
}

// A member's cart and discover tabs take every refusal and failure the same
// way: the overlay goes, the server's message or the network hint shows, and
// the stored cart totals and the badge stay as they were. Neither tab tells
// "03" apart, so it is the server's message, not the login prompt.
TEST_F(SignedInTest, CartAndDiscoverTabsShowRefusalsAndFailures) {
    using support::Fault;
    const Json totals = {{"cartNum", "12"}, {"totalAmount", "￥1.00"}};
    struct Case {
        const char* name;
        Json reply;
        std::optional<Fault> fault;
        std::optional<std::string> alert;  // message of the "提示" alert
        bool hint;                         // the network hint
    } cases[] = {
        {"session ended", {{"repCode", "03"}, {"repMsg", "登录已失效"}}, {}, "登录已失效", false},
        {"refused", {{"repCode", "05"}, {"repMsg", "门店维护中"}}, {}, "门店维护中", false},
        {"HTTP 500", {{"repCode", "00"}}, Fault::httpStatus(500), {}, true},
        {"time-out", {{"repCode", "00"}}, Fault::hold(), {}, true},
        {"not JSON", {{"repCode", "00"}}, Fault::notJsonBody(), {}, true},
    };
    // The discover controller is the root of the navigation controller on tab 1.
    auto discover = std::dynamic_pointer_cast<PromotionViewController>(
        std::dynamic_pointer_cast<platform::NavigationController>(tabs()->viewControllers()[1])
            ->viewControllers()
            .front());
    ASSERT_TRUE(discover);
    // The discover tab's own first load, before the refusals.
    ASSERT_TRUE(driver.tapTab("发现"));
    settle();
    for (const char* key : {"member_cart/cart_list", "shop/faxian_list"}) {
        const bool cart = std::string(key) == "member_cart/cart_list";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.name);
            // The totals and the badge are set to 12 before every case so that each case can show
            // they stayed unchanged.
            platform::UserDefaults::standard().setObject(SessionKey::cartNumAndTotalPrice, totals);
            QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
            store.reply(key, c.reply);
            if (c.fault) store.fault(key, *c.fault);
            store.clearLog();
            // Only the held reply runs into the time-out; the others answer however slow the machine.
            platform::HttpClient::setDefaultTimeout(c.fault && c.fault->kind == Fault::Kind::Hold ? 0.5 : 10.0);
            if (cart) {
                ASSERT_TRUE(driver.tapTab("购物车"));
            } else {
                ASSERT_TRUE(driver.tapTab("发现"));
                // getTableArrayFromNetwork is called directly so the already loaded discover tab
                // makes its request for this case.
                discover->getTableArrayFromNetwork();
            }
            settle();
            EXPECT_EQ(store.requestCount(key), 1u);
            EXPECT_EQ(platform::visibleHudCaption(delegate->window()), std::nullopt);
            if (c.alert) {
                ASSERT_TRUE(alert());
                EXPECT_EQ(alert()->title(), "提示");
                EXPECT_EQ(alert()->message(), *c.alert);
                EXPECT_EQ(alert()->buttonTitles(), std::vector<std::string>{"确定"});
                ASSERT_TRUE(driver.tap("确定"));
            }
            EXPECT_FALSE(alert()) << "nothing but the one alert";
            EXPECT_EQ(platform::visibleHints(delegate->window()),
                      c.hint ? std::vector<std::string>{kNetworkFailureHint} : std::vector<std::string>{});
            const auto* stored = platform::UserDefaults::standard().objectForKey(SessionKey::cartNumAndTotalPrice);
            ASSERT_TRUE(stored);
            EXPECT_EQ(*stored, totals);
            EXPECT_EQ(badge(2), "12");
            // The fault is cleared and any held reply released so nothing carries into the next
            // case. Going back to the home tab makes the next tap on cart or discover a fresh
            // appearance.
            store.clearFault(key);
            store.release(key);
            advance(2.1);  // the hint goes
            ASSERT_TRUE(driver.tapTab("首页"));
            settle();
        }
    }
}

TEST_F(SignedInTest, LoadingOverlayAndHints) {
    auto screen = std::dynamic_pointer_cast<QV_ViewController>(top());
    ASSERT_TRUE(screen);
    // No overlay: hideHud does nothing.
    screen->UIViewController_HUD::hideHud();
    screen->showHudInView1(screen->view(), "加载中...");
    auto first = screen->HUD;
    // A second overlay on the same view replaces the first, and HUD then points at the new one.
    screen->showHudInView1(screen->view(), "加载中...");
    settle();
    // The replaced overlay does not stay behind.
    EXPECT_EQ(hudsIn(screen->view()).size(), 1u);
    EXPECT_NE(screen->HUD, first);
    screen->UIViewController_HUD::hideHud();
    settle();
    EXPECT_TRUE(hudsIn(screen->view()).empty());

    // The -200 asked for comes out below as a yOffset of -50.
    screen->UIViewController_HUD::showHint("已加入", -200);
    auto hints = hudsIn(delegate->window());
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->yOffset(), -50);
    // Hints let touches pass through to the screen beneath.
    EXPECT_FALSE(hints[0]->isUserInteractionEnabled());
    // After 2.1 s the hint has been removed from the window.
    advance(2.1);
    EXPECT_TRUE(hudsIn(delegate->window()).empty());

    platform::Screen::main().set(320, 568, 2);
    screen->UIViewController_HUD::showHint("x");
    // With no offset given, the hint gets a yOffset of 200 on a 320×568 screen.
    EXPECT_EQ(hudsIn(delegate->window()).back()->yOffset(), 200);

    // A new hint takes the place of the one showing; a loading overlay on the window stays.
    screen->showHudInView1(delegate->window(), "加载中...");
    screen->UIViewController_HUD::showHint("收藏成功", 50);
    screen->UIViewController_HUD::showHint("取消收藏成功", 50);
    settle();
    EXPECT_EQ(platform::visibleHints(delegate->window()), std::vector<std::string>{"取消收藏成功"});
    // The two overlays are the loading one and the latest hint; the earlier hint is gone.
    EXPECT_EQ(hudsIn(delegate->window()).size(), 2u);
    EXPECT_EQ(platform::visibleHudCaption(delegate->window()), "加载中...");
    advance(2.1);
    EXPECT_TRUE(platform::visibleHints(delegate->window()).empty());
    screen->UIViewController_HUD::hideHud();
}

TEST_F(AppTest, AlertButtonsFollowThePlatformsIndexRules) {
    storedMember("0");
    launch();
    // -1 marks that no button has been tapped yet.
    long tapped = -1;
    // With a single button, that button has index 0.
    auto alert = QV_UIAlertView::showMessage("m", "t", std::nullopt, std::string("好"));
    alert->clickBlock = [&](QV_UIAlertView&, long index) { tapped = index; };
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"好"});
    ASSERT_TRUE(driver.tap("好"));
    EXPECT_EQ(tapped, 0);

    // Cancel has index 0 and the other button index 1; with no title given, the alert gets a
    // default title.
    auto two = QV_UIAlertView::showMessage("m", "取消", "确定");
    EXPECT_EQ(two->title(), "提示");
    two->clickBlock = [&](QV_UIAlertView&, long index) { tapped = index; };
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(tapped, 1);

    int cancels = 0, others = 0;
    // Styles 1 and 2 add one text field, style 3 adds two, and the others add none. Odd styles tap
    // cancel (1, 3 and 7 give 3 cancels), and even styles tap the other button (0 and 2 give 2).
    for (int style : {0, 1, 2, 3, 7}) {
        auto kn = KNAlertView::showMessage("m", std::nullopt, std::string("取消"), std::string("好的"), style);
        kn->alertCancelBlock = [&] { ++cancels; };
        kn->alertOtherBlock = [&] { ++others; };
        EXPECT_EQ(kn->title(), "提示");
        const std::size_t fields = style == 1 || style == 2 ? 1 : style == 3 ? 2 : 0;
        EXPECT_EQ(kn->textFields().size(), fields) << style;
        ASSERT_TRUE(driver.tap(style % 2 ? "取消" : "好的"));
    }
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(others, 2);
}

TEST_F(SignedInTest, AdvertisementCountsDownThenShowsTheTabBar) {
    auto advert = AdvertisingViewController::create({{"jumpType", 1}});
    delegate->window()->setRootViewController(advert);
    settle();
    // The countdown shows 2, 1 and 0 on successive seconds, and the switch to the tab bar comes
    // one second after 0.
    for (const char* shown : {"2", "1", "0"}) {
        advance(1.0);
        EXPECT_EQ(advert->timelabelF->text(), shown);
    }
    EXPECT_EQ(rootClass(), "AdvertisingViewController");
    advance(1.0);  // the fade
    EXPECT_EQ(rootClass(), "MainViewController");
}

TEST_F(SignedInTest, SkippingTheAdvertisementStopsItsCountdown) {
    auto advert = AdvertisingViewController::create({{"jumpType", 1}});
    delegate->window()->setRootViewController(advert);
    settle();
    ASSERT_TRUE(driver.tap("跳过广告>"));
    settle();
    EXPECT_EQ(rootClass(), "MainViewController");
    // timerCode is empty once the advertisement has been skipped.
    EXPECT_FALSE(advert->timerCode);
}

TEST_F(SignedInTest, TheSkipButtonIsAHalfDarkPillOverTheAdvertisement) {
    auto advert = AdvertisingViewController::create({{"jumpType", 1}});
    delegate->window()->setRootViewController(advert);
    settle();
    auto caption = driver.find("跳过广告>");
    ASSERT_TRUE(caption && caption->view->superview());
    const platform::Rect skip = caption->view->superview()->frameInWindow();
    const platform::Picture pic = picture_checks::keyWindowPicture();
    picture_checks::keep(pic, "advertisement");
    // No advertisement picture came: the screen's grey shows beside the
    // button and at its rounded corners, and is dimmed by half inside it.
    const platform::Color grey = platform::Color::rgb(241, 241, 241);
    const platform::Color dimmed = platform::Color::rgb(120, 120, 120);
    // Pixels just inside the button's corners are grey because the rounded corners leave them
    // outside the pill. Pixels inside the pill at the middle of its edges are dimmed to about 120,
    // within a tolerance of 2.
    EXPECT_TRUE(picture_checks::near(pic.pixelAt({skip.x() + 1, skip.y() + 1}), grey));
    EXPECT_TRUE(picture_checks::near(pic.pixelAt({skip.maxX() - 1, skip.maxY() - 1}), grey));
    EXPECT_TRUE(picture_checks::near(pic.pixelAt({skip.x() + 1, skip.midY()}), dimmed, 2));
    EXPECT_TRUE(picture_checks::near(pic.pixelAt({skip.midX(), skip.y() + 1}), dimmed, 2));
}

}  // namespace
