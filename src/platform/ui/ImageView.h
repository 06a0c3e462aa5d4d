#pragma once

#include <functional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// Shows an image; pictures loaded from the web land here through the image loader.
class ImageView : public View {
  public:
    explicit ImageView(Rect frame = {});
    // Sized to the image, as the phone's image-view initialiser does.
    explicit ImageView(const Image& image);
    std::string className() const override { return "ImageView"; }

    const Image& image() const { return image_; }
    void setImage(const Image& image) { image_ = image; }
    const Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image) { highlightedImage_ = image; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    // What is drawn now.
    const Image& currentImage() const {
        return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    }

    // The web address the image loader was last asked to show here (kept
    // while the placeholder shows and after the picture arrived); "" when
    // the image was only ever set in code.
    const std::string& requestedURL() const { return requestedURL_; }
    void setRequestedURL(std::string url) { requestedURL_ = std::move(url); }

    Size sizeThatFits(Size size) const override;

    // Told whenever an image view enters or leaves a window: the image
    // loader's hook, so that a picture nobody can see any more gives way to
    // those of the screen on top. One observer for the process; none clears it.
    using WindowObserver = std::function<void(ImageView&)>;
    static void setWindowObserver(WindowObserver observer);

  protected:
    void didMoveToWindow() override;

  private:
    std::string requestedURL_;
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace platform
