#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// An icon with a text beside it (product page, shipping-address rows).
// Callers set the picture and the text on imageV() and label() directly.
class QVImageAndLabelButton : public platform::Button {
  public:
    explicit QVImageAndLabelButton(platform::Rect frame = {});
    static std::shared_ptr<QVImageAndLabelButton> create(platform::Rect frame = {});
    std::string className() const override { return "QVImageAndLabelButton"; }

    // 20 x 20 at (0, 10).
    const std::shared_ptr<platform::ImageView>& imageV() const { return imageV_; }
    // From x 30 to the button's width at creation, 40 high; it keeps that
    // width when the button is later resized.
    const std::shared_ptr<platform::Label>& label() const { return label_; }

  private:
    void setup();

    std::shared_ptr<platform::ImageView> imageV_;
    std::shared_ptr<platform::Label> label_;
};
