/*
 * Checks the shop's view helpers on the platform toolkit: the bar-button factories, the colour and
 * frame helpers, the shop buttons, the share text view and the navigation controller. Each test
 * builds its views, then reads back frames, titles, colours and fonts. It drives taps, typing and
 * notifications through the platform's own calls, so what is checked is what a real touch or
 * keystroke sets off. The fixtures named after ViewFixture get its setup; the plain TEST cases
 * need none. The tests share only kTheme, CountingScreen and buttonOf, plus the default
 * notification center and main run loop that some tests use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "foundation/KNButton.h"
#include "foundation/KNNavigationController.h"
#include "foundation/KNShareTextView.h"
#include "foundation/KNTitleBtn.h"
#include "foundation/QVImageAndLabelButton.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/UIView_Extension.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

using platform::Button;
using platform::Color;
using platform::ControlEvent;
using platform::ControlState;
using platform::Rect;

namespace {

// The theme pink as fractions of 255 (251, 124, 175), so it compares equal to
// UIColor_KNColor::colorWithR(251, 124, 175) and to the title and background colours the factories
// give.
const Color kTheme{251 / 255.0, 124 / 255.0, 175 / 255.0, 1};

// A screen as the factories see it: a target whose actions count taps.
struct CountingScreen : platform::Lifetime {
    int taps = 0;
    // The member function handed to the target-action factory; the back-item test reads taps after
    // each tap.
    void leftBtnDidClick() { ++taps; }
};

// The factories keep their button as the item's custom view; the cast yields null when that view
// is absent or not a Button, so tests can ASSERT on it before use.
std::shared_ptr<Button> buttonOf(const std::shared_ptr<platform::BarButtonItem>& item) {
    return std::dynamic_pointer_cast<Button>(item->customView());
}

using BarItems = ViewFixture;

// The picture named for the normal state sets the frame, 12 by 21 for "back". A name with no
// picture still yields an item and a button, only with an all-zero frame.
TEST_F(BarItems, ImageItemIsSizedToItsPictureAndMissingPictureGivesZeroSize) {
    auto back = UIBarButtonItem_Extension::itemWithImage("back", "back_selected", [] {});
    auto backButton = buttonOf(back);
    ASSERT_TRUE(backButton);
    EXPECT_EQ(backButton->frame(), Rect(0, 0, 12, 21));
    EXPECT_EQ(backButton->backgroundImage(ControlState::Normal).name(), "back");
    EXPECT_EQ(backButton->backgroundImage(ControlState::Highlighted).name(), "back_selected");

    auto missing = UIBarButtonItem_Extension::itemWithImage("no-such", "no-such", [] {});
    ASSERT_TRUE(missing);
    ASSERT_TRUE(buttonOf(missing));
    EXPECT_EQ(buttonOf(missing)->frame(), Rect(0, 0, 0, 0));
}

// Passes a raw pointer and a member function. The tap must reach the screen while it lives, and
// performTap must still return true after the screen is destroyed, with no call into it.
TEST_F(BarItems, BackItemCallsItsScreenWhileTheScreenLives) {
    auto screen = std::make_unique<CountingScreen>();
    auto item = UIBarButtonItem_Extension::itemWithImage("back", "back", screen.get(),
                                                         &CountingScreen::leftBtnDidClick);
    auto button = buttonOf(item);
    button->sendActions(ControlEvent::TouchDown);
    EXPECT_EQ(screen->taps, 0);  // only touch-up-inside counts
    button->performTap();
    EXPECT_EQ(screen->taps, 1);
    // Destroying the screen while the button lives on is the point of the test: the button
    // outlives its target.
    screen.reset();
    EXPECT_TRUE(button->performTap());  // a gone screen: the tap does nothing
}

// One table for both title factories. The normal one gives a 35-by-30 frame in the 15-point system
// font; the big one gives 60 by 30 in a named 15-point font. Both must use the theme colour and
// call their action once per tap.
TEST_F(BarItems, TitleItemsInThemeColour) {
    struct Case {
        std::function<std::shared_ptr<platform::BarButtonItem>(std::function<void()>)> make;
        Rect frame;
        platform::Font font;
    };
    const std::vector<Case> cases = {
        {[](auto a) { return UIBarButtonItem_Extension::itemWithTitle("保存", a); },
         Rect(0, 0, 35, 30), platform::Font::systemFont(15)},
        {[](auto a) { return UIBarButtonItem_Extension::itemBigWithTitle("保存", a); },
         Rect(0, 0, 60, 30), platform::Font::named("Heiti SC", 15)},
    };
    for (const auto& c : cases) {
        int taps = 0;
        // Each pass declares its own taps and the action captures it by reference, so every case
        // starts from zero and expects exactly one increment.
        auto button = buttonOf(c.make([&taps] { ++taps; }));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), c.frame);
        EXPECT_EQ(button->currentTitle(), "保存");
        EXPECT_EQ(button->currentTitleColor(), kTheme);
        EXPECT_EQ(button->titleLabel()->font(), c.font);
        button->performTap();
        EXPECT_EQ(taps, 1);
    }
}

// The location item wraps its button in a clear 50-by-44 container at x 10, and the button is a
// system button that carries both a title and a background picture.
TEST_F(BarItems, LocationItemButtonReachesPastItsContainerAndStaysVisible) {
    int taps = 0;
    auto item = UIBarButtonItem_Extension::itemChangeLocationWithImage("scanning", "扫一扫",
                                                                       [&taps] { ++taps; });
    auto container = item->customView();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->frame(), Rect(10, 0, 50, 44));
    EXPECT_TRUE(container->backgroundColor().isClear());
    ASSERT_EQ(container->subviews().size(), 1u);
    auto button = std::dynamic_pointer_cast<Button>(container->subviews()[0]);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->buttonType(), platform::ButtonType::System);
    EXPECT_EQ(button->frame(), Rect(10, 0, 44, 44));
    // The button starts at x 10 and is 44 wide, so its right edge is at 54, against a container
    // width of 50: it overhangs by 4 points.
    EXPECT_EQ(button->frame().maxX() - container->frame().width(), 4);
    EXPECT_EQ(button->currentTitle(), "扫一扫");
    EXPECT_EQ(button->currentBackgroundImage().name(), "scanning");

    auto bar = std::make_shared<platform::View>(Rect(0, 0, 375, 64));
    bar->addSubview(container);
    // Once the container sits in a 375-point-wide bar, the full 44 points must show in the window,
    // so the overhang is not cut off by the container.
    EXPECT_EQ(platform::visibleRectInWindow(*button).width(), 44);
    button->performTap();
    EXPECT_EQ(taps, 1);
}

// colorWithR divides each of the three channels by 255 and takes alpha as given, 1 when left out.
// So (251, 124, 175) equals kTheme, and alpha 0.5 equals kTheme.withAlpha(0.5).
TEST(UIColor_KNColor, ComponentsOver255AlphaAsGiven) {
    EXPECT_EQ(UIColor_KNColor::colorWithR(251, 124, 175), kTheme);
    EXPECT_EQ(UIColor_KNColor::colorWithR(251, 124, 175, 0.5), kTheme.withAlpha(0.5));
    EXPECT_EQ(UIColor_KNColor::colorWithR(0, 0, 0, 1), Color::black());
}

// Each case starts from a fresh view at (10, 20, 30, 40) and calls one setter, and only the named
// part may change. The centre setters keep the size: setCenterX(100) puts x at 100 − 30/2 = 85,
// and setCenterY(100) puts y at 100 − 40/2 = 80.
TEST(UIView_Extension, EachSetterReplacesOneComponent) {
    using E = UIView_Extension;
    using platform::View;
    struct Case {
        std::function<void(std::shared_ptr<View>&)> set;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {[](auto& v) { E::setX(v, 1); }, Rect(1, 20, 30, 40)},
        {[](auto& v) { E::setY(v, 2); }, Rect(10, 2, 30, 40)},
        {[](auto& v) { E::setWidth(v, 100); }, Rect(10, 20, 100, 40)},
        {[](auto& v) { E::setHeight(v, 5); }, Rect(10, 20, 30, 5)},
        {[](auto& v) {
             E::setSize(v, {7, 8});
         },
         Rect(10, 20, 7, 8)},
        {[](auto& v) {
             E::setOrigin(v, {3, 4});
         },
         Rect(3, 4, 30, 40)},
        {[](auto& v) { E::setCenterX(v, 100); }, Rect(85, 20, 30, 40)},
        {[](auto& v) { E::setCenterY(v, 100); }, Rect(10, 80, 30, 40)},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<View>(Rect(10, 20, 30, 40));
        c.set(view);
        EXPECT_EQ(view->frame(), c.expected);
    }

    // The getters take a shared pointer or a reference (centerY is given *label). For (10, 20, 30,
    // 40) the centre is 10 + 15 = 25 across and 20 + 20 = 40 down.
    auto label = std::make_shared<platform::Label>(Rect(10, 20, 30, 40));
    EXPECT_EQ(E::centerX(label), 25);
    EXPECT_EQ(E::centerY(*label), 40);
    EXPECT_EQ(E::size(label), (platform::Size{30, 40}));
    EXPECT_EQ(E::origin(label), (platform::Point{10, 20}));
}

// For a null view the setters do nothing and the getters answer 0.
TEST(UIView_Extension, MissingViewAnswersZeroAndIgnoresSetters) {
    std::shared_ptr<platform::View> none;
    UIView_Extension::setWidth(none, 100);
    EXPECT_EQ(UIView_Extension::width(none), 0);
    EXPECT_EQ(UIView_Extension::centerY(none), 0);
}

using ShopButtons = ViewFixture;

// In a 120-wide button the title starts at 120/2 − 16 = 44, and the arrow image starts where the
// title ends. A longer title must move the arrow right at once, before any layout pass, and a
// later layoutIfNeeded must keep the same arrangement.
TEST_F(ShopButtons, TitleButtonStartsTitle16PointsLeftOfCentreWithArrowAfterIt) {
    auto button = KNTitleBtn::create(Rect(0, 0, 120, 40));
    button->setImage(platform::Image::named("arrow"));
    button->setTitle("价格");
    EXPECT_EQ(button->titleLabel()->frame().x(), 44);
    double shortEnd = button->titleLabel()->frame().maxX();
    EXPECT_GT(shortEnd, 44);
    EXPECT_EQ(button->imageView()->frame().x(), shortEnd);

    button->setTitle("价格从低到高");  // no layout pass in between
    EXPECT_EQ(button->titleLabel()->frame().x(), 44);
    EXPECT_GT(button->imageView()->frame().x(), shortEnd);
    EXPECT_EQ(button->imageView()->frame().x(), button->titleLabel()->frame().maxX());

    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame().x(), 44);
    EXPECT_EQ(button->imageView()->frame().x(), button->titleLabel()->frame().maxX());
    // The title colour is grey, 102 of 255 on each channel.
    EXPECT_EQ(button->currentTitleColor(), UIColor_KNColor::colorWithR(102, 102, 102));
}

// Both shop buttons get a separate highlighted title. The TouchDown handler records the state and
// title it sees, and it must see the normal state and the normal title, so a press never switches
// to the highlighted look.
TEST_F(ShopButtons, PressShowsNoHighlightedLook) {
    std::vector<std::shared_ptr<Button>> buttons = {KNButton::create(Rect(0, 0, 100, 40)),
                                                    KNTitleBtn::create(Rect(0, 0, 100, 40))};
    for (auto& button : buttons) {
        button->setTitle("立即购买");
        button->setTitle("按下", ControlState::Highlighted);
        std::vector<std::string> seen;
        button->addTarget(
            [&seen](platform::Control& c) {
                seen.push_back(std::string(c.isHighlighted() ? "highlighted " : "normal ") +
                               static_cast<Button&>(c).currentTitle());
            },
            ControlEvent::TouchDown);
        EXPECT_TRUE(button->performTap());
        // The className in the failure message tells which of the two buttons failed.
        EXPECT_EQ(seen, std::vector<std::string>{"normal 立即购买"}) << button->className();
    }
}

// Filled with the theme colour, corners rounded to 5 and clipped to its bounds, with a white
// 14-point title in a named font.
TEST_F(ShopButtons, ActionButtonIsFilledAndRounded) {
    auto button = KNButton::create(Rect(0, 0, 100, 40));
    EXPECT_EQ(button->className(), "KNButton");
    EXPECT_EQ(button->backgroundColor(), kTheme);
    EXPECT_EQ(button->layer().cornerRadius, 5);
    EXPECT_TRUE(button->clipsToBounds());
    EXPECT_EQ(button->currentTitleColor(), Color::white());
    EXPECT_EQ(button->titleLabel()->font(), platform::Font::named("Heiti SC", 14));
}

// The image sits at (0, 10, 20, 20) and the label starts at x 30, 170 wide in the 200-wide frame.
// After widening to 300 and a layout pass the label must still be 170 wide: layout does not
// stretch it.
TEST_F(ShopButtons, ImageAndLabelButtonKeepsItsLabelWidthWhenResized) {
    auto button = QVImageAndLabelButton::create(Rect(0, 0, 200, 40));
    EXPECT_EQ(button->imageV()->frame(), Rect(0, 10, 20, 20));
    EXPECT_EQ(button->label()->frame(), Rect(30, 0, 170, 40));
    EXPECT_EQ(button->label()->font(), platform::Font::systemFont(14));
    button->setFrame(Rect(0, 0, 300, 40));
    button->layoutIfNeeded();
    EXPECT_EQ(button->label()->frame(), Rect(30, 0, 170, 40));
}

using ShareTextView = ViewFixture;

// placeHolderRect insets the bounds by 5 on each side across and by 7 from the top, keeping the
// height, so a 300-by-100 view gives (5, 7, 290, 100). Typing, deleting back to empty and setText
// must each flip showsPlaceHolder and ask for a redraw.
TEST_F(ShareTextView, PlaceholderShowsOnlyWhileEmpty) {
    auto view = KNShareTextView::create(Rect(0, 0, 300, 100));
    view->setPlaceHolder("说点什么吧");
    EXPECT_TRUE(view->showsPlaceHolder());
    EXPECT_EQ(KNShareTextView::placeHolderRect(view->bounds()), Rect(5, 7, 290, 100));

    // Typing needs first-responder status, so becomeFirstResponder must succeed before typeText.
    ASSERT_TRUE(view->becomeFirstResponder());
    int before = view->displayRequests();
    EXPECT_EQ(view->typeText("好"), 1);
    EXPECT_FALSE(view->showsPlaceHolder());
    EXPECT_GT(view->displayRequests(), before);

    before = view->displayRequests();
    EXPECT_TRUE(view->deleteBackward());
    EXPECT_TRUE(view->showsPlaceHolder());
    EXPECT_GT(view->displayRequests(), before);
    view->resignFirstResponder();

    before = view->displayRequests();
    view->setText("分享");
    EXPECT_FALSE(view->showsPlaceHolder());
    view->setText("");
    EXPECT_TRUE(view->showsPlaceHolder());
    // Two setText calls that each change emptiness must add exactly two display requests, no more.
    EXPECT_EQ(view->displayRequests(), before + 2);
}

// Making the view adds one observer of the text-change notification and destroying it removes one,
// counted against the number before. Typing in another text view must not make this view redraw,
// so it reacts only to changes of its own text.
TEST_F(ShareTextView, HearsOnlyItsOwnTypingAndStopsListeningWhenGone) {
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::string name = platform::kTextViewTextDidChangeNotification;
    std::size_t base = center.observerCount(name);
    auto view = KNShareTextView::create(Rect(0, 0, 300, 100));
    EXPECT_EQ(center.observerCount(name), base + 1);

    auto other = std::make_shared<platform::TextView>(Rect(0, 0, 300, 100));
    int before = view->displayRequests();
    ASSERT_TRUE(other->becomeFirstResponder());
    other->typeText("x");
    other->resignFirstResponder();
    EXPECT_EQ(view->displayRequests(), before);

    view.reset();
    EXPECT_EQ(center.observerCount(name), base);
    center.post(name, other.get());  // nothing is left to hear it
}

using ShopNavigation = ViewFixture;

// The controller styles its own bar: background image NavBar64, black item tint and title, and a
// bold 17-point title font. The shared appearance keeps no background image. Its back item uses
// the "back" picture and must pop the top screen when its action runs.
TEST_F(ShopNavigation, OwnBarLookAndBackItemThatPops) {
    auto root = std::make_shared<platform::ViewController>();
    auto nav = KNNavigationController::create(root);
    const auto& bar = nav->navigationBar();
    EXPECT_EQ(bar->backgroundImage().name(), "NavBar64");
    EXPECT_EQ(bar->itemTintColor(), Color::black());
    EXPECT_EQ(bar->titleColor(), Color::black());
    EXPECT_EQ(bar->titleFont(), platform::Font::boldSystemFont(17));
    // The app-wide look stays as it was.
    EXPECT_TRUE(platform::NavigationBar::appearance().backgroundImage.isNull());

    // Reading view() loads the controller's view; the back item is read only after that.
    nav->view();
    auto back = nav->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image().name(), "back");
    EXPECT_EQ(back->style(), platform::BarButtonItemStyle::Plain);

    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    // Letting the main run loop settle for a second lets the animated-or-not push finish before
    // the stack size is read; the same holds after the pop.
    platform::RunLoop::main().settle(1.0);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    back->action()();
    platform::RunLoop::main().settle(1.0);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
