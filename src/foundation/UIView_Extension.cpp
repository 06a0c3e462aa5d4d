/*
 * Reads and writes single parts of a view's frame or centre through one read-modify-write path.
 * Each setter copies the current frame or centre, changes one component in a lambda and writes the
 * whole value back, so the other components stay as they were. A call on an empty ViewRef changes
 * nothing, and a getter then reads a default-constructed value.
 */
#include "foundation/UIView_Extension.h"

namespace {

template <class Change>
void changeFrame(UIView_Extension::ViewRef view, Change change) {
    // A null view returns before the change runs. For example, setX(view, 20) on the frame (5, 5,
    // 100, 40) writes (20, 5, 100, 40).
    platform::View* v = view.get();
    if (!v) return;
    platform::Rect frame = v->frame();
    change(frame);
    v->setFrame(frame);
}

template <class Change>
void changeCenter(UIView_Extension::ViewRef view, Change change) {
    platform::View* v = view.get();
    if (!v) return;
    // Changing one coordinate of the centre leaves the other as it was.
    platform::Point center = v->center();
    change(center);
    v->setCenter(center);
}

platform::Rect frameOf(UIView_Extension::ViewRef view) {
    // An empty ViewRef reads as a default-constructed Rect, which x, y, width, height, size and
    // origin all take their answers from.
    return view.get() ? view.get()->frame() : platform::Rect{};
}

platform::Point centerOf(UIView_Extension::ViewRef view) {
    return view.get() ? view.get()->center() : platform::Point{};
}

}  // namespace

void UIView_Extension::setX(ViewRef view, double x) {
    changeFrame(view, [x](platform::Rect& f) { f.origin.x = x; });
}

void UIView_Extension::setY(ViewRef view, double y) {
    changeFrame(view, [y](platform::Rect& f) { f.origin.y = y; });
}

double UIView_Extension::x(ViewRef view) {
    return frameOf(view).x();
}

double UIView_Extension::y(ViewRef view) {
    return frameOf(view).y();
}

void UIView_Extension::setCenterX(ViewRef view, double centerX) {
    changeCenter(view, [centerX](platform::Point& c) { c.x = centerX; });
}

double UIView_Extension::centerX(ViewRef view) {
    return centerOf(view).x;
}

void UIView_Extension::setCenterY(ViewRef view, double centerY) {
    changeCenter(view, [centerY](platform::Point& c) { c.y = centerY; });
}

double UIView_Extension::centerY(ViewRef view) {
    return centerOf(view).y;
}

void UIView_Extension::setWidth(ViewRef view, double width) {
    changeFrame(view, [width](platform::Rect& f) { f.size.width = width; });
}

void UIView_Extension::setHeight(ViewRef view, double height) {
    changeFrame(view, [height](platform::Rect& f) { f.size.height = height; });
}

double UIView_Extension::height(ViewRef view) {
    return frameOf(view).height();
}

double UIView_Extension::width(ViewRef view) {
    return frameOf(view).width();
}

void UIView_Extension::setSize(ViewRef view, platform::Size size) {
    changeFrame(view, [size](platform::Rect& f) { f.size = size; });
}

platform::Size UIView_Extension::size(ViewRef view) {
    return frameOf(view).size;
}

void UIView_Extension::setOrigin(ViewRef view, platform::Point origin) {
    changeFrame(view, [origin](platform::Rect& f) { f.origin = origin; });
}

platform::Point UIView_Extension::origin(ViewRef view) {
    return frameOf(view).origin;
}
