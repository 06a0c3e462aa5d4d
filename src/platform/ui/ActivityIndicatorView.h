/*
 * Declares the spinner, whose style fixes its size and starting color and whose two flags decide
 * whether it is hidden.
 */
#pragma once

#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// A spinner.
class ActivityIndicatorView : public View {
  public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    std::string className() const override { return "ActivityIndicatorView"; }
    ActivityIndicatorStyle style() const { return style_; }
    const Color& color() const { return color_; }
    // Changes only the color; the style keeps its value.
    void setColor(const Color& c) { color_ = c; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();

  private:
    ActivityIndicatorStyle style_;
    Color color_;
    // True by default, so a stopped spinner hides unless this is turned off.
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace platform
