/*
 * Tests the progress HUD against the virtual clock. A text-only hint hides itself after a delay
 * and leaves the view tree. A loading overlay swallows taps until its user interaction is turned
 * off, and can be hidden by looking it up from its view. An immediate hide cancels an earlier
 * delayed one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"

using namespace platform;

class HudTest : public UiTest {};

TEST_F(HudTest, TextHintOnTheWindowHidesAfterTwoSecondsOfTheVirtualClock) {
    auto screen = std::make_shared<ViewController>();
    showWindow(screen);
    auto hud = ProgressHUD::showHUDAddedTo(window, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("退出成功");
    hud->setMargin(10);
    hud->setYOffset(150);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 2);
    EXPECT_TRUE(driver.isShowing("退出成功"));
    driver.layout();
    // The panel sits 150 pt below the centre.
    EXPECT_DOUBLE_EQ(hud->panelFrame().midY(), 483.5);
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(driver.isShowing("退出成功"));
    RunLoop::main().advance(0.2);
    // 1.9 s plus 0.2 s passes the two-second delay. removeFromSuperViewOnHide then takes the HUD
    // out of the window.
    EXPECT_FALSE(driver.isShowing("退出成功"));
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(HudTest, LoadingOverlayBlocksTapsUnlessItLetsTouchesThrough) {
    auto screen = std::make_shared<ViewController>();
    showWindow(screen);
    int taps = 0;
    auto button = Button::create(ButtonType::System, Rect(20, 300, 200, 44));
    button->setTitle("退出登录");
    button->addTarget([&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    screen->view()->addSubview(button);

    auto hud = ProgressHUD::showHUDAddedTo(screen->view(), true);
    hud->setLabelText("加载中...");
    // The HUD covers the button, and the failed tap's detail names ProgressHUD as the view in the
    // way.
    auto blocked = driver.tap("退出登录");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.detail.find("ProgressHUD"), std::string::npos);
    EXPECT_EQ(taps, 0);

    hud->setUserInteractionEnabled(false);
    EXPECT_TRUE(driver.tap("退出登录"));
    EXPECT_EQ(taps, 1);

    EXPECT_TRUE(ProgressHUD::hideHUDForView(screen->view(), true));
    EXPECT_FALSE(driver.isShowing("加载中..."));
    // The first hideHUDForView finds and removes the HUD. The second finds none and returns false.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(screen->view(), true));
}

// The HUD's view is never put in a window. The immediate hide runs the completion once and leaves
// no timer, and advancing past the old delay does not run it again.
TEST_F(HudTest, HidingBeforeTheDelayCancelsTheTimer) {
    auto view = std::make_shared<View>(Rect(0, 0, 375, 667));
    auto hud = ProgressHUD::showHUDAddedTo(view, false);
    int done = 0;
    hud->setCompletionBlock([&] { ++done; });
    hud->hide(true, 2);
    hud->hide(true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
    RunLoop::main().advance(3);
    EXPECT_EQ(done, 1);
}
