#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

// A grey title followed by an arrow image: the price sort button of the goods
// list and the choice buttons of the settlement rows. The title starts 16 pt
// left of the centre whatever its length, and the arrow follows it directly.
class KNTitleBtn : public platform::Button {
  public:
    explicit KNTitleBtn(platform::Rect frame = {});
    static std::shared_ptr<KNTitleBtn> create(platform::Rect frame = {});
    std::string className() const override { return "KNTitleBtn"; }

    void layoutSubviews() override;
    // The arrow moves with the new title (or image) at once.
    void setTitle(const std::string& title,
                  platform::ControlState state = platform::ControlState::Normal) override;
    void setImage(const platform::Image& image,
                  platform::ControlState state = platform::ControlState::Normal) override;
    // Never highlighted: a press shows no change.
    void setHighlighted(bool highlighted) override;

  private:
    void setup();
};
