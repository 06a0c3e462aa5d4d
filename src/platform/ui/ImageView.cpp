#include "platform/ui/ImageView.h"

namespace platform {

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

}  // namespace platform
