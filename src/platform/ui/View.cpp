/*
 * Keeps a tree of views in which each parent owns its children through shared pointers and each
 * child points back at its parent with a raw pointer. Every change of parent goes through attach
 * or removeFromSuperview, which fire the move hooks, mark layout and tell the subtree when its
 * window changed. Coordinates convert through the top of the tree, hit testing tries children
 * front to back, and keyboard focus is one process-wide responder held weakly, with a raw pointer
 * beside it. Free functions at the end judge how much of a view its clipping ancestors leave
 * visible.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/ui/Window.h"

namespace platform {

namespace {
// A function-local static, so it exists before any view asks for it; empty or expired means no
// shared-owned responder.
std::weak_ptr<View>& currentResponder() {
    static std::weak_ptr<View> responder;
    return responder;
}
// Set while a view without a shared owner holds focus (never in practice).
View* currentResponderRaw = nullptr;
}  // namespace

void TapGestureRecognizer::recognize() {
    if (!enabled) return;
    // Iterates a copy, so an action that adds actions during the tap does not break the loop.
    auto actions = actions_;
    for (auto& action : actions) action(*this);
}

View::View(Rect frame) : frame_(frame) {}

View::~View() {
    if (currentResponderRaw == this) currentResponderRaw = nullptr;
    // Children may outlive this view through other owners; clearing their back pointer keeps them
    // from reaching a destroyed parent.
    for (auto& child : subviews_) child->superview_ = nullptr;
}

void View::setFrame(Rect frame) {
    // Only a change of the constrained size marks layout; a pure move does not.
    frame.size = constrainSize(frame.size);
    if (frame.size != frame_.size) setNeedsLayout();
    frame_ = frame;
}

void View::setBounds(Rect bounds) {
    Size size = constrainSize(bounds.size);
    if (size != frame_.size) {
        // The centre stays where it is.
        Point c = center();
        // Example: frame (0,0,100,100) has centre (50,50); a new size of 60x40 gives frame
        // (20,30,60,40).
        frame_ = Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
        setNeedsLayout();
    }
    if (bounds.origin != boundsOrigin_) {
        boundsOrigin_ = bounds.origin;
        // The origin lives apart from the frame, so changing it never moves the view in its
        // superview.
        boundsOriginChanged();
    }
}

void View::setCenter(Point center) {
    frame_.origin = Point{center.x - frame_.width() / 2, center.y - frame_.height() / 2};
}

Color View::tintColor() const {
    // Starts at this view, so its own tint wins over any ancestor's.
    for (const View* v = this; v; v = v->superview_) {
        if (v->hasTint_) return v->tintColor_;
    }
    return Color::systemBlue();
}

std::shared_ptr<View> View::viewWithTag(long tag) {
    // Pre-order search; with the default tag 0, a search for 0 returns this view unless its tag
    // was changed.
    if (tag_ == tag) return shared_from_this();
    for (auto& child : subviews_) {
        if (auto found = child->viewWithTag(tag)) return found;
    }
    return nullptr;
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    // A strong copy, so the view is not destroyed when its old parent drops its pointer.
    auto keep = view;
    // Reordering inside the same parent fires no move hooks and no window change.
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t old = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing shifts later slots down. Example: [A,B,C], moving A (slot 0) to index 3 erases
        // to [B,C], index becomes 2, giving [B,C,A].
        if (index > old) --index;
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())),
                         view);
        setNeedsLayout();
        return;
    }
    // Recorded first, so windowChanged fires only when the window really differs afterwards.
    Window* const before = view->window();
    view->willMoveToSuperview(this);
    if (View* old = view->superview_) old->detachChild(view.get());
    // An index past the end appends, placing the view frontmost.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    view->superview_ = this;
    view->setNeedsLayout();
    setNeedsLayout();
    view->didMoveToSuperview();
    if (view->window() != before) view->windowChanged();
}

void View::windowChanged() {
    auto keep = weak_from_this().lock();
    didMoveToWindow();
    auto children = subviews_;
    for (auto& child : children) child->windowChanged();
}

// Leaves the child's superview_ to the caller; an unknown child is ignored, but layout is still
// marked.
void View::detachChild(View* child) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [child](const auto& v) { return v.get() == child; });
    if (it != subviews_.end()) subviews_.erase(it);
    setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    attach(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // A sibling that is not a subview puts the view at the front.
    attach(view, it == subviews_.end() ? subviews_.size()
                                       : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attach(view, it == subviews_.end() ? subviews_.size()
                                       : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    // The parent may hold the last strong reference; this keeps the view alive until the method
    // returns.
    auto keep = weak_from_this().lock();
    willMoveToSuperview(nullptr);
    // Focus inside the leaving subtree is dropped first.
    if (isFirstResponder() || (firstResponder() && firstResponder()->isDescendantOf(this))) {
        if (auto r = firstResponder()) r->resignFirstResponder();
    }
    Window* const before = window();
    // Cleared before detaching, so the hooks already see no superview.
    superview_ = nullptr;
    parent->detachChild(this);
    didMoveToSuperview();
    if (before) windowChanged();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    if (view && view->superview_ == this) attach(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview_ == this) attach(view, 0);
}

bool View::isDescendantOf(const View* ancestor) const {
    if (!ancestor) return false;
    // A view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_) {
        if (v == ancestor) return true;
    }
    return false;
}

Window* View::window() const {
    View* top = const_cast<View*>(this);
    while (top->superview_) top = top->superview_;
    // Only the root decides; a window nested under another view does not count.
    return top->asWindow();
}

void View::layoutIfNeeded() {
    // Keeps this view alive if layoutSubviews removes it from its parent.
    auto keep = shared_from_this();
    if (needsLayout_) {
        layoutSubviews();
        // What the view changed in itself while laying out needs no second pass.
        needsLayout_ = false;
    }
    // Copied so layout may add or remove children while they are visited.
    auto children = subviews_;
    for (auto& child : children) child->layoutIfNeeded();
}

void View::sizeToFit() {
    Size size = sizeThatFits(frame_.size);
    setFrame(Rect(frame_.x(), frame_.y(), size.width, size.height));
}

namespace {

// A point in `view`'s coordinates in the coordinates of the top of its tree.
Point toTop(const View* view, Point p) {
    // Stops before the root, so the root's bounds origin is not applied. Example: frame origin
    // (10,20), bounds origin (0,5) maps point (0,5) to (10,20).
    for (const View* v = view; v && v->superviewPointer(); v = v->superviewPointer()) {
        Rect b = v->bounds();
        Rect f = v->frame();
        p.x += f.x() - b.x();
        p.y += f.y() - b.y();
    }
    return p;
}

Point fromTop(const View* view, Point p) {
    std::vector<const View*> chain;
    for (const View* v = view; v; v = v->superviewPointer()) chain.push_back(v);
    // chain.back() is the top, whose coordinates `p` is in.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        Rect b = chain[i]->bounds();
        Rect f = chain[i]->frame();
        p.x -= f.x() - b.x();
        p.y -= f.y() - b.y();
    }
    return p;
}

}  // namespace

Point View::convertPointToView(Point point, const View* view) const {
    Point top = toTop(this, point);
    return view ? fromTop(view, top) : top;
}

Point View::convertPointFromView(Point point, const View* view) const {
    Point top = view ? toTop(view, point) : point;
    return fromTop(this, top);
}

Rect View::convertRectToView(Rect rect, const View* view) const {
    Point o = convertPointToView(rect.origin, view);
    // Only the origin converts; no step scales, so the size is kept.
    return Rect(o.x, o.y, rect.width(), rect.height());
}

Rect View::frameInWindow() const {
    View* parent = superview_;
    if (!parent) return bounds();
    return parent->convertRectToView(frame_, nullptr);
}

bool View::pointInside(Point point) const {
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(Point point) {
    // A view that cannot take touches hides its whole subtree from them.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_) return nullptr;
    bool inside = pointInside(point);
    // Without clipping, children lying outside these bounds can still be hit.
    if (!inside && clipsToBounds_) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& child = *it;
        // Parent to child coordinates: subtract the child's frame origin, add its bounds origin.
        Point local{point.x - child->frame_.x() + child->boundsOrigin_.x,
                    point.y - child->frame_.y() + child->boundsOrigin_.y};
        if (auto hit = child->hitTest(local)) return hit;
    }
    return inside ? shared_from_this() : nullptr;
}

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    if (isFirstResponder()) return true;
    if (auto current = firstResponder()) {
        // A responder that refuses to resign keeps focus and this call fails.
        if (!current->resignFirstResponder()) return false;
    }
    setFirstResponder(this);
    return true;
}

bool View::resignFirstResponder() {
    if (isFirstResponder()) setFirstResponder(nullptr);
    return true;
}

bool View::isFirstResponder() const {
    auto current = currentResponder().lock();
    // The raw pointer counts only when no shared-owned responder is alive.
    return current ? current.get() == this : currentResponderRaw == this;
}

std::shared_ptr<View> View::firstResponder() {
    return currentResponder().lock();
}

void View::setFirstResponder(View* view) {
    currentResponderRaw = view;
    // weak_from_this is empty for a view without a shared owner; then only the raw pointer marks
    // it.
    currentResponder() = view ? view->weak_from_this() : std::weak_ptr<View>{};
}

bool View::endEditing(bool force) {
    auto current = firstResponder();
    if (!current || !current->isDescendantOf(this)) return true;
    bool resigned = current->resignFirstResponder();
    if (!resigned && force) {
        // Force clears focus without asking the responder again.
        setFirstResponder(nullptr);
        return true;
    }
    return resigned;
}

void View::addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // Re-adding, even to the same view, removes first, so a recognizer is never listed twice.
    if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
    recognizer->view_ = weak_from_this();
    recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    (*it)->view_.reset();
    recognizers_.erase(it);
}

Rect intersection(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x(), b.x()), y0 = std::max(a.y(), b.y());
    double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // No overlap gives a zero-size rect. Example: (0,0,10,10) and (5,5,10,10) give (5,5,5,5);
    // (0,0,4,4) and (5,5,2,2) give (5,5,0,0).
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool isEmptyRect(const Rect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

Rect visibleRectInWindow(const View& view) {
    Rect visible = view.frameInWindow();
    for (View* parent = view.superviewPointer(); parent; parent = parent->superviewPointer()) {
        // Only clipping ancestors, windows and the root narrow the rect.
        if (parent->clipsToBounds() || parent->asWindow() || !parent->superviewPointer()) {
            visible = intersection(visible, parent->frameInWindow());
            if (isEmptyRect(visible)) return visible;
        }
    }
    return visible;
}

bool isVisibleOnScreen(const View& view) {
    const View* top = &view;
    for (const View* v = &view; v; v = v->superviewPointer()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
        top = v;
    }
    if (!const_cast<View*>(top)->asWindow()) return false;
    Rect own = view.frameInWindow();
    Rect visible = visibleRectInWindow(view);
    // A view with no area of its own (a container of zero size) may still
    // show its sub-views; it counts as visible when its point is not clipped.
    if (isEmptyRect(own)) {
        Point o = own.origin;
        for (View* parent = view.superviewPointer(); parent; parent = parent->superviewPointer()) {
            if (parent->clipsToBounds() || parent->asWindow() || !parent->superviewPointer()) {
                Rect r = parent->frameInWindow();
                // Edges count as inside, so an origin on a clipping frame's border passes.
                if (o.x < r.x() || o.y < r.y() || o.x > r.maxX() || o.y > r.maxY()) return false;
            }
        }
        return true;
    }
    return !isEmptyRect(visible);
}

}  // namespace platform
