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

bool ScrollView::drag(double dx, double dy) {
    if (!scrollEnabled_) return false;
    auto keep = weak_from_this().lock();
    Rect b = bounds();
    Point max = maximumContentOffset();
    Point target{b.x() + dx, b.y() + dy};
    if (directionalLock_) {
        if (std::abs(dx) >= std::abs(dy))
            target.y = b.y();
        else
            target.x = b.x();
    }
    target.x = std::clamp(target.x, -contentInset_.left, max.x);
    target.y = std::clamp(target.y, -contentInset_.top, max.y);
    if (paging_) {
        if (b.width() > 0) target.x = std::min(max.x, std::round(target.x / b.width()) * b.width());
        if (b.height() > 0)
            target.y = std::min(max.y, std::round(target.y / b.height()) * b.height());
    }
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    setContentOffset(target);
    dragging_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, paging_);
    if (paging_) {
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
