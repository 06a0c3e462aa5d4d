#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace platform {

// An on/off switch; it keeps its own size whatever frame it is given.
class Switch : public Control {
  public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;

    explicit Switch(Rect frame = {});
    std::string className() const override { return "Switch"; }

    bool isOn() const { return on_; }
    // From code: no event.
    virtual void setOn(bool on, bool animated = false);
    const std::optional<Color>& onTintColor() const { return onTint_; }
    void setOnTintColor(const Color& c) { onTint_ = c; }
    const std::optional<Color>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const Color& c) { thumbTint_ = c; }

    // A user's tap flips the switch and sends ValueChanged.
    bool performTap() override;

  protected:
    Size constrainSize(Size) const override { return Size{kWidth, kHeight}; }

  private:
    bool on_ = false;
    std::optional<Color> onTint_;
    std::optional<Color> thumbTint_;
};

// Page dots under a carousel or guide.
class PageControl : public Control {
  public:
    explicit PageControl(Rect frame = {}) : Control(frame) {}
    std::string className() const override { return "PageControl"; }
    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long n);
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool h) { hidesForSinglePage_ = h; }
    const Color& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(const Color& c) { pageTint_ = c; }
    const Color& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(const Color& c) { currentTint_ = c; }
    Size sizeForNumberOfPages(long n) const {
        return Size{n > 0 ? 16.0 * static_cast<double>(n) - 9 : 0, 37};
    }
    // A tap moves one page on and sends ValueChanged.
    bool performTap() override;

  private:
    long pages_ = 0;
    long current_ = 0;
    bool hidesForSinglePage_ = false;
    Color pageTint_ = Color::white(1, 0.2);
    Color currentTint_ = Color::white();
};

}  // namespace platform
