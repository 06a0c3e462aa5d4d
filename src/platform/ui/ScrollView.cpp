#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScrollView::ScrollView(Rect frame) : View(frame) {
    setClipsToBounds(true);
}

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
    // Shorter content (a list reloaded with fewer rows) pulls an offset past
    // its new end back to that end, as the phone's scroll view does: else
    // the view shows nothing and, its content smaller than itself, cannot be
    // scrolled back. A finger still down keeps the content where it is, and
    // an offset above the top (a pull in progress) is left alone.
    if (dragging_) return;
    Point offset = contentOffset();
    Point max = maximumContentOffset();
    Point kept{std::min(offset.x, max.x), std::min(offset.y, max.y)};
    if (kept != offset) setContentOffset(kept);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    Rect b = bounds();
    setBounds(Rect(offset.x, offset.y, b.width(), b.height()));
    if (animated) {
        if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
    }
}

void ScrollView::boundsOriginChanged() {
    setNeedsLayout();
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

Point ScrollView::maximumContentOffset() const {
    Rect b = bounds();
    return Point{
        std::max(-contentInset_.left, contentSize_.width + contentInset_.right - b.width()),
        std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - b.height())};
}

void ScrollView::setHeader(const std::shared_ptr<RefreshControl>& header) {
    if (header_ && header_->superviewPointer() == this) header_->removeFromSuperview();
    header_ = header;
    if (header_) addSubview(header_);
    setNeedsLayout();
}

std::shared_ptr<RefreshControl> ScrollView::header() const {
    // A header taken out of the view with the rest of the content is gone.
    return header_ && header_->superviewPointer() == this ? header_ : nullptr;
}

void ScrollView::setFooter(const std::shared_ptr<RefreshControl>& footer) {
    if (footer_ && footer_->superviewPointer() == this) footer_->removeFromSuperview();
    footer_ = footer;
    if (footer_) addSubview(footer_);
    setNeedsLayout();
}

std::shared_ptr<RefreshControl> ScrollView::footer() const {
    return footer_ && footer_->superviewPointer() == this ? footer_ : nullptr;
}

void ScrollView::layoutSubviews() {
    Rect b = bounds();
    if (auto h = header())
        h->setFrame(
            Rect(0, -RefreshControl::kHeaderHeight, b.width(), RefreshControl::kHeaderHeight));
    if (auto f = footer()) {
        f->setFrame(
            Rect(0, std::max(contentSize_.height, 0.0), b.width(), RefreshControl::kFooterHeight));
    }
}

bool ScrollView::canScrollHorizontally() const {
    return maximumContentOffset().x > -contentInset_.left;
}

bool ScrollView::canScrollVertically() const {
    return maximumContentOffset().y > -contentInset_.top;
}

Point ScrollView::clampedOffset(Point offset) const {
    Point max = maximumContentOffset();
    return Point{std::clamp(offset.x, -contentInset_.left, max.x),
                 std::clamp(offset.y, -contentInset_.top, max.y)};
}

bool ScrollView::drag(double dx, double dy) {
    return move(dx, dy, false);
}

bool ScrollView::swipe(double dx, double dy) {
    return move(dx, dy, true);
}

// The delegate hears the gesture in the phone's order: will begin dragging,
// did scroll, will end dragging, did end dragging, and, when the content
// still moves after the lift, did scroll and did end decelerating.
bool ScrollView::move(double dx, double dy, bool flick) {
    if (!scrollEnabled_) return false;
    auto keep = weak_from_this().lock();
    Rect b = bounds();
    if (directionalLock_) {
        if (std::abs(dx) >= std::abs(dy))
            dy = 0;
        else
            dx = 0;
    }
    Point moved = clampedOffset(Point{b.x() + dx, b.y() + dy});
    Point target = moved;
    if (paging_) {
        Point max = maximumContentOffset();
        if (b.width() > 0) target.x = std::min(max.x, std::round(target.x / b.width()) * b.width());
        if (b.height() > 0)
            target.y = std::min(max.y, std::round(target.y / b.height()) * b.height());
    }
    auto direction = [](double d) { return d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0; };
    Point velocity = flick ? Point{direction(dx), direction(dy)} : Point{};

    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    setContentOffset(moved);
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, target);
    target = clampedOffset(target);
    dragging_ = false;
    const bool decelerate = flick || paging_ || target != contentOffset();
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (decelerate) {
        setContentOffset(target);
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
    }
    return true;
}

bool ScrollView::pullDown() {
    auto h = header();
    if (!h || h->isRefreshing()) return false;
    auto keep = weak_from_this().lock();
    h->beginRefreshing();
    return true;
}

bool ScrollView::pullUp() {
    auto f = footer();
    if (!f || f->state() != RefreshControl::State::Idle) return false;
    auto keep = weak_from_this().lock();
    f->beginRefreshing();
    return true;
}

}  // namespace platform
