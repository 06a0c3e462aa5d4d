#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

enum class ProgressHUDMode { Indeterminate, Text };

// The progress overlay: a dark panel centred over a view (moved by the
// offsets) with a spinner and a caption, or the caption alone. It covers
// the whole view it is added to; with user interaction on (the default) it
// keeps touches from the views beneath.
class ProgressHUD : public View {
  public:
    explicit ProgressHUD(Rect frame = {});
    // A new overlay the size of `view`, added to it and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view,
                                                       bool animated);
    // The topmost overlay in `view`, hidden and removed; false when none.
    static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
    std::string className() const override { return "ProgressHUD"; }

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode m) {
        mode_ = m;
        setNeedsLayout();
    }
    const std::string& labelText() const { return label_->text(); }
    void setLabelText(const std::string& text) {
        label_->setText(text);
        setNeedsLayout();
    }
    const std::string& detailsLabelText() const { return details_->text(); }
    void setDetailsLabelText(const std::string& text) {
        details_->setText(text);
        setNeedsLayout();
    }
    const Font& labelFont() const { return label_->font(); }
    void setLabelFont(const Font& f) {
        label_->setFont(f);
        setNeedsLayout();
    }
    double margin() const { return margin_; }
    void setMargin(double m) {
        margin_ = m;
        setNeedsLayout();
    }
    double xOffset() const { return xOffset_; }
    void setXOffset(double x) {
        xOffset_ = x;
        setNeedsLayout();
    }
    double yOffset() const { return yOffset_; }
    void setYOffset(double y) {
        yOffset_ = y;
        setNeedsLayout();
    }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool r) { removeOnHide_ = r; }
    bool dimBackground() const { return dim_; }
    void setDimBackground(bool d) { dim_ = d; }
    const Color& panelColor() const { return panelColor_; }
    void setPanelColor(const Color& c) { panelColor_ = c; }
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

    void show(bool animated);
    // Hides now; removed from its view when removeFromSuperViewOnHide is on.
    void hide(bool animated);
    // Hides after `delay` seconds of the run loop's clock.
    void hide(bool animated, double delay);
    bool isShowing() const { return showing_; }

    // The panel's frame in the overlay (after layout).
    Rect panelFrame() const { return panel_->frame(); }
    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<Label>& detailsLabel() const { return details_; }
    const std::shared_ptr<ActivityIndicatorView>& indicator() const { return indicator_; }

    void layoutSubviews() override;

  private:
    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    double margin_ = 20;
    double xOffset_ = 0, yOffset_ = 0;
    bool removeOnHide_ = false;
    bool dim_ = false;
    bool showing_ = false;
    Color panelColor_ = Color::white(0, 0.8);
    std::function<void()> completion_;
    std::shared_ptr<View> panel_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> details_;
    std::weak_ptr<Timer> hideTimer_;
};

}  // namespace platform
