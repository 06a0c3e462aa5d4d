/*
 * Implements a modal picker whose outcome is supplied from outside. pickImage builds the media
 * info and hands it to pickMedia. pickMedia and cancel pass the outcome to the delegate while one
 * is still alive; otherwise the picker dismisses itself, which is also what the default delegate
 * methods do. viewDidLoad draws a black screen with a centred title and a cancel button wired to
 * cancel.
 */
#include "platform/kits/ImagePickerController.h"

#include "platform/kits/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

void ImagePickerControllerDelegate::didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                  const ImagePickerMediaInfo&) {
    picker.dismissViewControllerAnimated(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

std::shared_ptr<ImagePickerController> ImagePickerController::create() {
    return std::shared_ptr<ImagePickerController>(new ImagePickerController());
}

// Only the camera source depends on the device; the photo library, the saved album and any other
// value report true.
bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    if (type == ImagePickerSourceType::Camera) return Camera::shared().isAvailable();
    return true;
}

void ImagePickerController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::black());
    const double w = view()->frame().width();
    auto title = std::make_shared<Label>(Rect(0, 20, w, 44));
    // The title text depends only on whether the source is the camera; the library and the saved
    // album share the other title.
    title->setText(sourceType == ImagePickerSourceType::Camera ? "相机" : "照片");
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    view()->addSubview(title);
    auto cancelButton = Button::create(ButtonType::System, {w - 70, 20, 60, 44});
    cancelButton->setTitle("取消");
    cancelButton->setTitleColor(Color::white());
    // The button calls cancel on this picker, so a tap follows the same delegate-or-dismiss path
    // as a cancel from a test or the driver.
    cancelButton->addTarget(this, &ImagePickerController::cancel, ControlEvent::TouchUpInside);
    view()->addSubview(cancelButton);
}

void ImagePickerController::pickImage(const Image& image) {
    ImagePickerMediaInfo info;
    info.originalImage = image;
    // With editing allowed the edited image is the same picture, not a crop, so both fields
    // compare equal.
    if (allowsEditing) info.editedImage = image;
    pickMedia(info);
}

void ImagePickerController::pickMedia(const ImagePickerMediaInfo& info) {
    // Holds a strong reference so the picker outlives a dismissal made by the delegate for the
    // rest of this call. shared_from_this needs the picker to be owned by a shared_ptr, as
    // create() makes it.
    auto keep = shared_from_this();
    // The delegate is held weakly; once it has gone, the picker closes itself rather than leaving
    // the modal screen up.
    if (auto d = delegate()) d->didFinishPickingMediaWithInfo(*this, info);
    else dismissViewControllerAnimated(true);
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto d = delegate()) d->imagePickerControllerDidCancel(*this);
    else dismissViewControllerAnimated(true);
}

}  // namespace platform
