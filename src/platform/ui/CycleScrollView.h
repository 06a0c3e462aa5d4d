#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"

namespace platform {

class CycleScrollView;

class CycleScrollViewDelegate {
  public:
    virtual ~CycleScrollViewDelegate() = default;
    // The picture shown was tapped.
    virtual void didSelectItemAtIndex(CycleScrollView& carousel, long index) {
        (void)carousel;
        (void)index;
    }
};

// The auto-scrolling picture carousel: one page per picture address, page
// dots over its lower edge, a placeholder while a picture loads, a move to
// the next picture every `autoScrollTimeInterval` seconds on the main loop
// (while there are two or more), and a tap that selects the picture shown.
// A finger dragging the pictures holds the automatic move until it lifts.
class CycleScrollView : public View, public ScrollViewDelegate {
  public:
    // 1: each picture fills its page on white; 2: each picture fitted inside
    // its white page.
    enum class DisplayMode { Fill = 1, Fit = 2 };
    enum class PageControlAlignment { Center, Right };

    static std::shared_ptr<CycleScrollView> create(Rect frame, std::vector<std::string> imageURLs,
                                                   DisplayMode mode, Image placeholder);
    ~CycleScrollView() override;
    std::string className() const override { return "CycleScrollView"; }

    const std::vector<std::string>& imageURLs() const { return imageURLs_; }
    void setImageURLs(std::vector<std::string> urls);
    DisplayMode displayMode() const { return mode_; }

    std::shared_ptr<CycleScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CycleScrollViewDelegate> d) { delegate_ = std::move(d); }

    void setPageControlAlignment(PageControlAlignment alignment);
    void setCurrentPageDotColor(const Color& color);
    void setPageDotColor(const Color& color);
    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }

    double autoScrollTimeInterval() const { return interval_; }
    void setAutoScrollTimeInterval(double seconds);
    bool isAutoScrolling() const { return timer_ && timer_->isValid(); }

    // The picture on screen.
    long currentIndex() const;
    void scrollToIndex(long index);
    // What a tap does: the delegate hears of the picture shown.
    void selectCurrentItem();

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    std::vector<std::shared_ptr<ImageView>> imageViews() const { return imageViews_; }

    void layoutSubviews() override;

    // ScrollViewDelegate
    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) override;

  private:
    CycleScrollView(Rect frame, DisplayMode mode, Image placeholder);
    void rebuildPages();
    void startTimer();
    void stopTimer();
    void advance();

    std::vector<std::string> imageURLs_;
    DisplayMode mode_;
    Image placeholder_;
    PageControlAlignment alignment_ = PageControlAlignment::Center;
    double interval_ = 2;
    std::weak_ptr<CycleScrollViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageControl> pageControl_;
    std::vector<std::shared_ptr<ImageView>> imageViews_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
