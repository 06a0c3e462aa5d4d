/*
 * Tests the order of view-controller lifecycle calls under navigation, tab bar and modal
 * presentation. Each screen is a JournalScreen that appends its name and each lifecycle event to a
 * shared journal, and take returns and clears that journal so each step checks only its own
 * events. Animated transitions make their will-calls at once and their did-calls only when settle
 * lets the run loop turn, so settle must come before checking the did half.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Gives each screen the fixture's journal, so events from several screens land in one ordered
// list.
std::shared_ptr<JournalScreen> screen(const std::string& name, const Journal& journal) {
    return std::make_shared<JournalScreen>(name, journal);
}

}  // namespace

class ControllerTest : public UiTest {
  protected:
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> take() {
        auto out = *journal;
        journal->clear();
        return out;
    }
};

TEST_F(ControllerTest, ViewLoadsOnceOnFirstUseWithTheScreenSize) {
    Screen::main().setIPhone5();
    auto a = screen("A", journal);
    EXPECT_FALSE(a->isViewLoaded());
    // Reading view loads it with the screen's bounds. The second call does not load it again, so
    // the journal holds a single load.
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 320, 568));
    a->view();
    EXPECT_EQ(take(), std::vector<std::string>{"A.load"});
}

TEST_F(ControllerTest, PushAndPopCallAppearanceInThePlatformOrder) {
    auto a = screen("A", journal);
    auto nav = NavigationController::create(a);
    showWindow(nav);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.load", "A.willAppear", "A.didAppear"}));

    auto b = screen("B", journal);
    // The pushed screen loads before the covered screen hears willDisappear.
    nav->pushViewController(b, true);
    // The "did" half follows once the loop turns.
    EXPECT_EQ(take(), (std::vector<std::string>{"B.load", "A.willDisappear", "B.willAppear"}));
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_FALSE(a->view()->window());  // the covered screen leaves the window

    EXPECT_EQ(nav->popViewControllerAnimated(true), b);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"B.willDisappear", "A.willAppear", "B.didDisappear",
                                                "A.didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // the root stays

    auto c = screen("C", journal), d = screen("D", journal);
    nav->pushViewController(c, false);
    nav->pushViewController(d, false);
    settle();
    take();
    // Returns C and D in stack order, but C was never on top, so it gets no appearance calls.
    auto popped = nav->popToRootViewControllerAnimated(true);
    settle();
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c, d}));
    // Only the screen that was on top hears that it goes.
    EXPECT_EQ(take(), (std::vector<std::string>{"D.willDisappear", "A.willAppear", "D.didDisappear",
                                                "A.didAppear"}));
}

TEST_F(ControllerTest, OpaqueBarPutsTheScreenBelowIt) {
    auto a = screen("A", journal);
    auto nav = NavigationController::create(a);
    showWindow(nav);
    // Translucent (no background image): the screen fills the controller.
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 375, 667));
    NavigationBar::appearance().backgroundImage = Image::withColor(Color::white());
    auto b = screen("B", journal);
    nav->pushViewController(b, false);
    // With an opaque bar set through the appearance proxy, a pushed screen starts below the
    // 64-point bar, and 667 minus 64 leaves 603. Hiding the bar gives back the full height.
    EXPECT_EQ(b->view()->frame(), Rect(0, 64, 375, 603));
    nav->setNavigationBarHidden(true);
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 375, 667));
}

TEST_F(ControllerTest, TabSwitchFromCodeMovesAppearanceWithoutAskingTheDelegate) {
    struct Gate : TabBarControllerDelegate {
        std::vector<std::string> calls;
        bool allow = true;
        // Records each question and answers with allow, so a test can refuse a tab.
        bool shouldSelectViewController(TabBarController&, ViewController& vc) override {
            calls.push_back("should " + vc.title());
            return allow;
        }
        void didSelectViewController(TabBarController&, ViewController& vc) override {
            calls.push_back("did " + vc.title());
        }
    };
    auto a = screen("A", journal), b = screen("B", journal), c = screen("C", journal);
    a->setTitle("首页");
    b->setTitle("发现");
    c->setTitle("购物车");
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({a, b, c});
    auto gate = std::make_shared<Gate>();
    tabs->setDelegate(gate);
    showWindow(tabs);
    take();

    tabs->setSelectedIndex(1);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"B.load", "A.willDisappear", "B.willAppear",
                                                "A.didDisappear", "B.didAppear"}));
    // Only taps consult the gate, so a selection made from code leaves it empty.
    EXPECT_TRUE(gate->calls.empty());

    gate->allow = false;
    // A refused tap leaves the selection at 1 but is still recorded as a should call, which is why
    // the expected list has two should entries before the single did.
    EXPECT_FALSE(driver.tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    gate->allow = true;
    auto tapped = driver.tap("购物车");
    EXPECT_TRUE(tapped) << tapped.detail;
    settle();
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(gate->calls,
              (std::vector<std::string>{"should 购物车", "should 购物车", "did 购物车"}));
}

TEST_F(ControllerTest, TappingTheSelectedTabReturnsItsStackToTheRoot) {
    auto a = screen("A", journal), b = screen("B", journal);
    auto nav = NavigationController::create(a);
    a->setTitle("首页");
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav, screen("X", journal)});
    showWindow(tabs);
    // Hiding the bottom bar on push takes the tab bar out of sight, so tabs cannot be tapped until
    // the pop brings it back.
    b->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(b, false);
    settle();
    EXPECT_FALSE(tabs->isTabBarShown());
    EXPECT_FALSE(driver.tapTab(0));  // the bar is out of sight
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(tabs->isTabBarShown());
    nav->pushViewController(screen("C", journal), false);
    settle();
    // Tapping the tab that is already selected pops its navigation stack back to the root, leaving
    // one screen.
    EXPECT_TRUE(driver.tapTab("首页"));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ControllerTest, PresentAndDismissFollowThePlatformRules) {
    auto root = screen("Root", journal);
    auto tabs = std::make_shared<TabBarController>();
    auto home = screen("Home", journal);
    auto homeNav = NavigationController::create(home);
    tabs->setViewControllers({homeNav});
    showWindow(tabs);
    take();

    // A screen inside the tab bar presents from the tab-bar controller.
    auto detail = screen("Detail", journal);
    auto modalNav = NavigationController::create(detail);
    bool presented = false;
    // The completion runs only after the loop turns, so presented stays false until settle.
    home->presentViewController(modalNav, true, [&] { presented = true; });
    EXPECT_FALSE(presented);
    settle();
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"Detail.load", "Home.willDisappear", "Detail.willAppear",
                                        "Home.didDisappear", "Detail.didAppear"}));
    EXPECT_EQ(tabs->presentedViewController(), modalNav);
    EXPECT_EQ(home->presentedViewController(), modalNav);
    // Home sits inside the tab bar, so the tab bar controller does the presenting; asking home for
    // its presented controller still returns the modal.
    EXPECT_EQ(detail->presentingViewController(), tabs);
    EXPECT_EQ(driver.topViewController(), detail);

    // A second presentation from the same controller is refused.
    bool second = false;
    // The completion of a refused presentation is never called, and presentedViewController still
    // returns the first modal.
    tabs->presentViewController(screen("Other", journal), true, [&] { second = true; });
    settle();
    EXPECT_FALSE(second);
    EXPECT_EQ(tabs->presentedViewController(), modalNav);
    take();

    // The screen inside the presented navigation controller dismisses that controller.
    bool dismissed = false;
    detail->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    settle();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(), (std::vector<std::string>{"Detail.willDisappear", "Home.willAppear",
                                                "Detail.didDisappear", "Home.didAppear"}));
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(detail->presentingViewController(), nullptr);
    EXPECT_TRUE(home->view()->window());
    (void)root;
}

TEST_F(ControllerTest, APresenterDismissesEverythingAboveIt) {
    auto base = screen("Base", journal);
    showWindow(base);
    auto first = screen("First", journal), second = screen("Second", journal);
    base->presentViewController(first, false);
    settle();
    first->presentViewController(second, false);
    settle();
    take();
    // Dismissing from the bottom presenter removes both presented screens at once, and the window
    // keeps a single subview.
    base->dismissViewControllerAnimated(true);
    settle();
    // The middle screen was already covered: only the top one hears it go.
    EXPECT_EQ(take(), (std::vector<std::string>{"Second.willDisappear", "Base.willAppear",
                                                "Second.didDisappear", "Base.didAppear"}));
    EXPECT_EQ(base->presentedViewController(), nullptr);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ControllerTest, ANewWindowRootTakesThePresentedChainAway) {
    auto login = screen("Login", journal);
    showWindow(NavigationController::create(login));
    auto guestTabs = screen("Guest", journal);
    login->presentViewController(guestTabs, false);
    settle();
    take();
    auto main = screen("Main", journal);
    // Replacing the root dismisses the chain presented from the old root: Guest gets the disappear
    // calls, Main loads and appears, and only Main's view stays in the window.
    window->setRootViewController(main);
    settle();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"Main.load", "Guest.willDisappear", "Main.willAppear",
                                        "Guest.didDisappear", "Main.didAppear"}));
    EXPECT_EQ(guestTabs->presentingViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews().front(), main->view());
}
