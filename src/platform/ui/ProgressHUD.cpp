/*
 * Builds a hidden overlay that holds a rounded panel with a spinner, a title label and a wrapping
 * details label. The static helpers attach it to a view, find the most recently added one and hide
 * it. Setters only store values and request layout, and layoutSubviews sizes the panel around
 * whatever parts are visible. Hiding runs the completion block once and can be put off with a
 * timer, which the object holds only weakly.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>

namespace platform {

ProgressHUD::ProgressHUD(Rect frame)
    : View(frame),
      panel_(std::make_shared<View>()),
      indicator_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge)),
      label_(std::make_shared<Label>()),
      details_(std::make_shared<Label>()) {
    // Starts hidden, so a HUD built directly shows nothing until show() is called.
    setHidden(true);
    label_->setFont(Font::boldSystemFont(16));
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    details_->setFont(Font::boldSystemFont(12));
    details_->setTextColor(Color::white());
    details_->setTextAlignment(TextAlignment::Center);
    // Zero lines lets the details text wrap onto as many lines as the width in layoutSubviews
    // allows.
    details_->setNumberOfLines(0);
    panel_->layer().cornerRadius = 10;
    panel_->setUserInteractionEnabled(false);
    addSubview(panel_);
    panel_->addSubview(indicator_);
    panel_->addSubview(label_);
    panel_->addSubview(details_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view,
                                                         bool animated) {
    // With a null view the HUD gets an empty frame, is added nowhere, and is still shown and
    // returned.
    auto hud = std::make_shared<ProgressHUD>(view ? view->bounds() : Rect());
    if (view) view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    const auto& subs = view->subviews();
    // Walks the subviews backwards, so the HUD added last is the one found.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<View>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::show(bool) {
    showing_ = true;
    setHidden(false);
    setNeedsLayout();
}

void ProgressHUD::hide(bool) {
    // Holds a strong reference because removeFromSuperview may drop the last owner while this
    // method is still running.
    auto keep = weak_from_this().lock();
    if (auto t = hideTimer_.lock()) t->invalidate();
    showing_ = false;
    setHidden(true);
    if (removeOnHide_) removeFromSuperview();
    // The block is taken out before it is called, so it runs at most once, and it may set a new
    // completion block without that block being erased.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion();
}

void ProgressHUD::hide(bool animated, double delay) {
    if (auto t = hideTimer_.lock()) t->invalidate();
    // The timer captures only a weak pointer, so a pending delayed hide neither keeps the HUD
    // alive nor touches it after destruction. A new call cancels the previous timer.
    std::weak_ptr<View> weak = weak_from_this();
    hideTimer_ = Timer::scheduledTimer(delay, false, [weak, animated](Timer&) {
        if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->hide(animated);
    });
}

void ProgressHUD::layoutSubviews() {
    Rect b = bounds();
    bool spinner = mode_ == ProgressHUDMode::Indeterminate;
    indicator_->setHidden(!spinner);
    if (spinner)
        indicator_->startAnimating();
    else
        indicator_->stopAnimating();
    // Text is limited to the bounds minus two margins on each side. A 320-point-wide overlay with
    // margin 20 allows 240 points.
    double maxWidth = std::max(0.0, b.width() - 4 * margin_);
    Size labelSize = label_->sizeThatFits(Size{});
    labelSize.width = std::min(labelSize.width, maxWidth);
    Size detailsSize =
        details_->text().empty() ? Size{} : details_->sizeThatFits(Size{maxWidth, 0});
    Size indicatorSize = spinner ? indicator_->frame().size : Size{};

    // Example with margin 20, a 37 x 37 spinner and a 100 x 20 label: width is 140 and height is
    // 40 + 37 + 20 + 4 = 101. In a 320 x 480 overlay the panel sits at (90, 189.5) before the
    // offsets are added.
    double width =
        std::max({indicatorSize.width, labelSize.width, detailsSize.width}) + 2 * margin_;
    double gap = 4;
    double height = 2 * margin_ + indicatorSize.height + labelSize.height + detailsSize.height;
    if (spinner && labelSize.height > 0) height += gap;
    if (detailsSize.height > 0) height += gap;
    double x = (b.width() - width) / 2 + xOffset_;
    double y = (b.height() - height) / 2 + yOffset_;
    panel_->setFrame(Rect(x, y, width, height));
    panel_->setBackgroundColor(panelColor_);

    // Child frames are in panel coordinates and stacked from the top margin. Each gap is added
    // only when a non-empty part follows.
    double cy = margin_;
    if (spinner) {
        indicator_->setFrame(
            Rect((width - indicatorSize.width) / 2, cy, indicatorSize.width, indicatorSize.height));
        cy += indicatorSize.height + (labelSize.height > 0 ? gap : 0);
    }
    label_->setFrame(Rect((width - labelSize.width) / 2, cy, labelSize.width, labelSize.height));
    cy += labelSize.height + (detailsSize.height > 0 ? gap : 0);
    details_->setFrame(
        Rect((width - detailsSize.width) / 2, cy, detailsSize.width, detailsSize.height));
}

}  // namespace platform
