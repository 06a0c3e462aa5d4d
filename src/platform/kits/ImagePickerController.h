#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace platform {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// The media type of a picture.
inline constexpr const char* kUTTypeImage = "public.image";
inline constexpr const char* kUTTypeMovie = "public.movie";

// What the picker hands over: the media type, the picture as taken or chosen,
// and the picture as the member cropped it (only when editing is allowed).
struct ImagePickerMediaInfo {
    std::string mediaType = kUTTypeImage;
    Image originalImage;
    Image editedImage;
};

// The picker's delegate. Without an answer of its own the picker closes
// itself, as the phone's does.
class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerMediaInfo& info);
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The phone's photo picker, presented modally: the camera or the photo
// library. The phone here has no photos of its own: a test or the driver
// (`photo FILE|cancel`) answers as the member would. Editing keeps the whole
// picture (the edited image is the original).
class ImagePickerController : public ViewController {
  public:
    static std::shared_ptr<ImagePickerController> create();
    std::string className() const override { return "ImagePickerController"; }

    // The camera follows Camera::shared(); the library is always there.
    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing = false;
    std::vector<std::string> mediaTypes{kUTTypeImage};

    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;

    // The member takes or chooses `image`.
    void pickImage(const Image& image);
    // The member hands over any media (a video is not an image).
    void pickMedia(const ImagePickerMediaInfo& info);
    // The member cancels.
    void cancel();

  protected:
    ImagePickerController() = default;

  private:
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace platform
