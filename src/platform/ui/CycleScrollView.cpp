/*
 * Builds a paged, non-bouncing scroll view with one image view per address, lays the pages side by
 * side, and keeps a page control in step with the scroll offset. The carousel is its own scroll
 * view's delegate: scrolling updates the dot, the start of a drag stops the repeating timer, and
 * the end of a drag restarts it. Each tick calls advance, which wraps from the last page to the
 * first. The carousel must come from create, because the weak delegate, tap and timer links need a
 * shared owner.
 */
#include "platform/ui/CycleScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/net/ImageLoader.h"

namespace platform {

std::shared_ptr<CycleScrollView> CycleScrollView::create(Rect frame, std::vector<std::string> imageURLs,
                                                         DisplayMode mode, Image placeholder) {
    // The constructor is private, so make_shared can't reach it and the view is wrapped with new.
    auto carousel = std::shared_ptr<CycleScrollView>(new CycleScrollView(frame, mode, std::move(placeholder)));
    // The delegate and tap links are set only once a shared owner exists, and both are weak, so
    // neither keeps the carousel alive.
    carousel->scrollView_->setDelegate(std::weak_ptr<ScrollViewDelegate>(carousel));
    std::weak_ptr<CycleScrollView> weak = carousel;
    carousel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](TapGestureRecognizer&) {
        if (auto self = weak.lock()) self->selectCurrentItem();
    }));
    // Addresses are loaded last, so the pages and the timer start on a fully wired view.
    carousel->setImageURLs(std::move(imageURLs));
    return carousel;
}

CycleScrollView::CycleScrollView(Rect frame, DisplayMode mode, Image placeholder)
    : View(frame), mode_(mode), placeholder_(std::move(placeholder)) {
    setBackgroundColor(Color::white());
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setScrollsToTop(false);
    addSubview(scrollView_);
    pageControl_ = std::make_shared<PageControl>();
    pageControl_->setHidesForSinglePage(true);
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setPageIndicatorTintColor(Color::rgb(211, 211, 211));
    pageControl_->setCurrentPageIndicatorTintColor(Color::white());
    addSubview(pageControl_);
}

CycleScrollView::~CycleScrollView() { stopTimer(); }

void CycleScrollView::setImageURLs(std::vector<std::string> urls) {
    imageURLs_ = std::move(urls);
    rebuildPages();
    // Any running timer is stopped first, so going down to one picture or none leaves no timer
    // running.
    stopTimer();
    if (imageURLs_.size() > 1) startTimer();
}

void CycleScrollView::rebuildPages() {
    // The old pages leave the scroll view before the new ones are made, one per address and in
    // order.
    for (auto& view : imageViews_) view->removeFromSuperview();
    imageViews_.clear();
    for (const auto& url : imageURLs_) {
        auto page = std::make_shared<ImageView>();
        page->setBackgroundColor(Color::white());
        page->setContentMode(mode_ == DisplayMode::Fit ? ContentMode::ScaleAspectFit : ContentMode::ScaleToFill);
        page->setClipsToBounds(true);
        setImageWithURL(page, url, placeholder_);
        scrollView_->addSubview(page);
        imageViews_.push_back(page);
    }
    pageControl_->setNumberOfPages(static_cast<long>(imageURLs_.size()));
    // Resets to the first page and lays out at once, so frames and content size match the new page
    // count.
    scrollView_->setContentOffset(Point{0, 0});
    pageControl_->setCurrentPage(0);
    setNeedsLayout();
    layoutSubviews();
}

void CycleScrollView::layoutSubviews() {
    const Rect b = bounds();
    scrollView_->setFrame(Rect(0, 0, b.width(), b.height()));
    for (std::size_t i = 0; i < imageViews_.size(); ++i)
        imageViews_[i]->setFrame(Rect(static_cast<double>(i) * b.width(), 0, b.width(), b.height()));
    scrollView_->setContentSize(Size{static_cast<double>(imageViews_.size()) * b.width(), b.height()});
    const Size dots = pageControl_->sizeForNumberOfPages(pageControl_->numberOfPages());
    const double height = 10;
    // With a view 320 wide and dots 60 wide, Right gives x = 250 and Center gives x = 130; the
    // strip, 10 high, sits 10 above the bottom edge.
    const double x = alignment_ == PageControlAlignment::Right ? b.width() - dots.width - 10
                                                               : (b.width() - dots.width) / 2;
    pageControl_->setFrame(Rect(x, b.height() - height - 10, dots.width, height));
}

void CycleScrollView::setPageControlAlignment(PageControlAlignment alignment) {
    alignment_ = alignment;
    layoutSubviews();
}

void CycleScrollView::setCurrentPageDotColor(const Color& color) {
    pageControl_->setCurrentPageIndicatorTintColor(color);
}

void CycleScrollView::setPageDotColor(const Color& color) { pageControl_->setPageIndicatorTintColor(color); }

void CycleScrollView::setAutoScrollTimeInterval(double seconds) {
    interval_ = seconds;
    stopTimer();
    if (imageURLs_.size() > 1) startTimer();
}

long CycleScrollView::currentIndex() const {
    const double width = scrollView_->bounds().width();
    if (width <= 0 || imageURLs_.empty()) return 0;
    // Rounds to the nearest page: an offset of 470 at width 320 is 1.47, which gives page 1. The
    // result is clamped to the last page.
    const long index = std::lround(scrollView_->contentOffset().x / width);
    return std::clamp(index, 0L, static_cast<long>(imageURLs_.size()) - 1);
}

void CycleScrollView::scrollToIndex(long index) {
    if (imageURLs_.empty()) return;
    const long n = static_cast<long>(imageURLs_.size());
    // Wraps both ways: with 3 pages, index 3 becomes 0 and -1 becomes 2.
    index = ((index % n) + n) % n;
    scrollView_->setContentOffset(Point{static_cast<double>(index) * scrollView_->bounds().width(), 0});
}

void CycleScrollView::selectCurrentItem() {
    if (imageURLs_.empty()) return;
    // Keeps the carousel alive while the delegate runs.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->didSelectItemAtIndex(*this, currentIndex());
}

void CycleScrollView::scrollViewDidScroll(ScrollView&) { pageControl_->setCurrentPage(currentIndex()); }

void CycleScrollView::scrollViewWillBeginDragging(ScrollView&) { stopTimer(); }

// After a drag the timer restarts only when there are two or more pictures; willDecelerate is
// ignored.
void CycleScrollView::scrollViewDidEndDragging(ScrollView&, bool) {
    if (imageURLs_.size() > 1) startTimer();
}

void CycleScrollView::startTimer() {
    stopTimer();
    // An interval of zero or less leaves auto-scrolling off.
    if (interval_ <= 0) return;
    // The timer holds only a weak pointer, so once the carousel is gone the next tick invalidates
    // the timer itself.
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = Timer::scheduledTimer(interval_, true, [weak](Timer& timer) {
        auto self = std::static_pointer_cast<CycleScrollView>(weak.lock());
        if (!self) {
            timer.invalidate();
            return;
        }
        self->advance();
    });
}

void CycleScrollView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// From the last page, this wraps to page 0 through the modulo in scrollToIndex.
void CycleScrollView::advance() { scrollToIndex(currentIndex() + 1); }

}  // namespace platform
