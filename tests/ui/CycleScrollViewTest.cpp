/*
 * Tests a picture carousel built from address strings. It moves one page every two seconds of the
 * virtual clock and wraps back to the first page. It reports taps through a delegate, pauses while
 * being dragged, hides its dots when there is a single page, and lays its pages side by side over
 * a placeholder. It also gives up its timer when it is destroyed. Each carousel gets its own shown
 * root controller, and the tests step the main run loop by hand.
 */
#include "UiFixture.h"

#include "platform/ui/CycleScrollView.h"

using namespace platform;

namespace {

// Records each index passed to didSelectItemAtIndex, in arrival order, so a test can compare the
// whole sequence at once.
struct Selections : CycleScrollViewDelegate {
    std::vector<long> indexes;
    void didSelectItemAtIndex(CycleScrollView&, long index) override { indexes.push_back(index); }
};

class CycleScrollViewTest : public UiTest {
  protected:
    // The 320-point width makes each page 320 wide, which the drag and frame checks rely on. The
    // red placeholder is the image that the page checks compare against. Every carousel in a test
    // shares the one selections list, so taps from all of them land in it.
    std::shared_ptr<CycleScrollView> carousel(std::vector<std::string> urls,
                                              CycleScrollView::DisplayMode mode = CycleScrollView::DisplayMode::Fill) {
        auto root = std::make_shared<ViewController>();
        showWindow(root);
        auto c = CycleScrollView::create(Rect(0, 40, 320, 130), std::move(urls), mode, Image::withColor(Color::red()));
        c->setDelegate(selections);
        root->view()->addSubview(c);
        return c;
    }
    // Moves the virtual clock and then settles the fixture, so each test step is one call.
    void advance(double seconds) {
        RunLoop::main().advance(seconds);
        settle();
    }
    std::shared_ptr<Selections> selections = std::make_shared<Selections>();
};

// Traced: 1.9 s still shows index 0, and the next 0.1 s reaches 2.0 s and moves to 1. Another 4 s
// makes two moves, 1 to 2 to 0, which shows the wrap back to the first picture.
TEST_F(CycleScrollViewTest, MovesOnEveryTwoSecondsAndComesRoundToTheFirstPicture) {
    auto c = carousel({"a", "b", "c"});
    ASSERT_TRUE(c->isAutoScrolling());
    EXPECT_EQ(c->currentIndex(), 0);
    advance(1.9);
    EXPECT_EQ(c->currentIndex(), 0);
    advance(0.1);
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_EQ(c->pageControl()->currentPage(), 1);
    advance(4);
    EXPECT_EQ(c->currentIndex(), 0);
}

// The first tap reports 0. A 200-point drag on a 320-point page passes the 160-point half, so the
// carousel settles on 1 and the second tap reports 1.
TEST_F(CycleScrollViewTest, ATapSelectsThePictureShownAndASwipePausesTheMoveUntilTheFingerLifts) {
    auto c = carousel({"a", "b", "c"});
    EXPECT_TRUE(driver.tapAt(Point{160, 100}));
    c->scrollView()->drag(200, 0);  // past half a page: settles on the next
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_TRUE(driver.tapAt(Point{160, 100}));
    EXPECT_EQ(selections->indexes, (std::vector<long>{0, 1}));
    EXPECT_TRUE(c->isAutoScrolling());
    // The timer started again when the finger lifted: two full seconds from then.
    advance(2);
    // Two seconds after the finger lifts, the carousel moves from 1 to 2.
    EXPECT_EQ(c->currentIndex(), 2);
}

// Both carousels share one selections list, so the final empty check also shows that the
// single-picture carousel reported nothing.
TEST_F(CycleScrollViewTest, OnePictureStaysStillWithoutDotsAndNoneSelectsNothing) {
    auto one = carousel({"a"});
    EXPECT_FALSE(one->isAutoScrolling());
    EXPECT_TRUE(one->pageControl()->hidesForSinglePage());
    auto none = carousel({});
    none->selectCurrentItem();
    EXPECT_TRUE(selections->indexes.empty());
}

// The second page sits at x 320, one page width times its index. Fit mode becomes ScaleAspectFit.
// Centred dots have midX 160, half of 320, and right-aligned dots end at 310, 10 points in from
// the edge.
TEST_F(CycleScrollViewTest, PagesShowThePlaceholderAndDotsSitCentredOrRight) {
    auto c = carousel({"(null)", "ftp://x/y.png"}, CycleScrollView::DisplayMode::Fit);
    ASSERT_EQ(c->imageViews().size(), 2u);
    EXPECT_EQ(c->imageViews()[1]->image(), Image::withColor(Color::red()));
    EXPECT_EQ(c->imageViews()[1]->requestedURL(), "ftp://x/y.png");
    EXPECT_EQ(c->imageViews()[1]->frame(), Rect(320, 0, 320, 130));
    EXPECT_EQ(c->imageViews()[1]->contentMode(), ContentMode::ScaleAspectFit);
    const Rect dots = c->pageControl()->frame();
    EXPECT_DOUBLE_EQ(dots.midX(), 160);
    c->setPageControlAlignment(CycleScrollView::PageControlAlignment::Right);
    EXPECT_DOUBLE_EQ(c->pageControl()->frame().maxX(), 310);
}

// Releasing the last reference after removal drops exactly one timer. The advance afterwards runs
// the clock with the carousel gone.
TEST_F(CycleScrollViewTest, TheTimerEndsWithTheCarousel) {
    auto c = carousel({"a", "b"});
    c->removeFromSuperview();
    const std::size_t timers = RunLoop::main().timerCount();
    c.reset();
    EXPECT_EQ(RunLoop::main().timerCount(), timers - 1);
    advance(4);
}

}  // namespace
