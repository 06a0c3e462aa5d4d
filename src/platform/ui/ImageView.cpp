/*
 * An image view ignores touches, sizes itself to its current image, and reports each window move
 * to one observer shared by the whole process.
 */
#include "platform/ui/ImageView.h"

namespace platform {

namespace {
ImageView::WindowObserver& windowObserver() {
    static ImageView::WindowObserver observer;
    return observer;
}
}  // namespace

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image& image)
    : View(Rect(0, 0, image.size().width, image.size().height)), image_(image) {
    setUserInteractionEnabled(false);
}

Size ImageView::sizeThatFits(Size) const {
    return currentImage().size();
}

void ImageView::setWindowObserver(WindowObserver observer) {
    windowObserver() = std::move(observer);
}

void ImageView::didMoveToWindow() {
    // An empty observer is skipped; every image view calls the single observer stored by
    // setWindowObserver.
    if (const WindowObserver& observer = windowObserver()) observer(*this);
}

}  // namespace platform
