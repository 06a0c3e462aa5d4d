#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

// The filled theme-colour action button of the product and bundle-offer
// pages: white "Heiti SC" 14 title, rounded corners.
class KNButton : public platform::Button {
  public:
    explicit KNButton(platform::Rect frame = {});
    static std::shared_ptr<KNButton> create(platform::Rect frame = {});
    std::string className() const override { return "KNButton"; }

    // The button never takes the highlighted state: a press shows no change.
    void setHighlighted(bool highlighted) override;

  private:
    void setup();
};
