#pragma once

#include <memory>

#include "platform/ui/RefreshControl.h"
#include "platform/ui/View.h"

namespace platform {

class ScrollView;

// Scroll callbacks. Table and collection delegates extend this interface
// virtually, so a screen can be the delegate of both kinds.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    // The finger lifts: `velocity` is its speed in points per millisecond
    // (zero for a finger that stopped); the delegate may move where the
    // content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity,
                                           Point& targetContentOffset) {
        (void)scrollView;
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
    virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView) {
        (void)scrollView;
        return true;
    }
};

// A view whose content is larger than itself. The content offset is the
// bounds' origin, so sub-views are laid out in content coordinates and the
// visible part moves as the offset changes. Clips to its bounds.
//
// It carries the pull controls the list screens use: a header that a pull
// down sets refreshing, and a footer that a pull up sets refreshing.
class ScrollView : public View {
  public:
    explicit ScrollView(Rect frame = {});
    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets inset) { contentInset_ = inset; }
    // The largest offset the user can scroll to (never below the top).
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e) { scrollEnabled_ = e; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool p) { paging_ = p; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool d) { directionalLock_ = d; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool d) { delaysContentTouches_ = d; }
    bool isDragging() const { return dragging_; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Pull controls. Setting one replaces (and removes) the previous one.
    void setHeader(const std::shared_ptr<RefreshControl>& header);
    std::shared_ptr<RefreshControl> header() const;
    void setFooter(const std::shared_ptr<RefreshControl>& footer);
    std::shared_ptr<RefreshControl> footer() const;

    // The user's gestures, as the driver performs them.
    // Drags the content by (dx, dy) points (positive dy scrolls down, towards
    // later content), within the content and with paging when it is on, and
    // lifts the finger at rest. Answers false when scrolling is off.
    bool drag(double dx, double dy);
    // The same move, with the finger still moving as it lifts: the content
    // decelerates (and a paging view settles on its page).
    bool swipe(double dx, double dy);
    // Whether the content is larger than the view along that axis.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // A pull past the top: the header starts refreshing and runs its action.
    bool pullDown();
    // A pull past the bottom: the footer starts refreshing and runs its action.
    bool pullUp();

    void layoutSubviews() override;

  protected:
    void boundsOriginChanged() override;

  private:
    bool move(double dx, double dy, bool flick);
    Point clampedOffset(Point offset) const;

    Size contentSize_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool paging_ = false;
    bool directionalLock_ = false;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    bool dragging_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<RefreshControl> header_;
    std::shared_ptr<RefreshControl> footer_;
};

}  // namespace platform
