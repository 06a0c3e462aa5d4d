/*
 * Shows and removes progress overlays: a screen's single loading overlay, held in HUD, and short
 * text hints placed on the app's window. showHudInView1 and hideHud share HUD, so a screen pairs
 * each show with one hideHud. showHint first takes down any text hint already on the window, then
 * places the new one with hintOffset.
 */
#include "foundation/UIViewController_HUD.h"

#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

using platform::ProgressHUD;
using platform::ProgressHUDMode;

namespace {
// Prefers the delegate's window and falls back to the key window; a null result makes showHint
// show nothing.
std::shared_ptr<platform::View> appWindow() {
    auto& app = platform::Application::shared();
    if (auto delegate = app.delegate())
        if (auto window = delegate->window()) return window;
    return app.keyWindow();
}
}  // namespace

void UIViewController_HUD::showHudInView1(const std::shared_ptr<platform::View>& view, const std::string& hint) {
    if (!view) return;
    if (HUD) hideHud();
    HUD = ProgressHUD::showHUDAddedTo(view, true);
    HUD->setLabelText(hint);
}

void UIViewController_HUD::showHudInView(const std::shared_ptr<platform::View>& view, const std::string& hint) {
    showHudInView1(view, hint);
    if (HUD) HUD->hide(true, 2);
}

void UIViewController_HUD::hideHud() {
    if (!HUD) return;
    // HUD is emptied before the overlay hides, so a later show or hide on this screen never
    // reaches the overlay on its way out.
    auto hud = std::move(HUD);
    HUD = nullptr;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true);
}

double UIViewController_HUD::hintOffset() { return platform::Screen::main().height() == 568 ? 200 : 150; }

void UIViewController_HUD::showHint(const std::string& hint) { showHint(hint, 0); }

void UIViewController_HUD::showHint(const std::string& hint, double yOffset) {
    auto window = appWindow();
    if (!window) return;
    // One hint at a time: a new one (取消收藏成功 after 收藏成功) takes the
    // place of the one still showing instead of being drawn over it.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(window->subviews())) {
        // The loop walks a copy of the subviews, because hiding a hint can remove it from the
        // window. Only text-mode overlays are taken down; a loading spinner on the window stays.
        auto shown = std::dynamic_pointer_cast<ProgressHUD>(view);
        if (shown && shown->mode() == ProgressHUDMode::Text) {
            shown->setRemoveFromSuperViewOnHide(true);
            shown->hide(false);
        }
    }
    auto hud = ProgressHUD::showHUDAddedTo(window, true);
    hud->setUserInteractionEnabled(false);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(hint);
    hud->setMargin(10);
    // For example, on a 568-pt screen with yOffset 20, the hint sits 220 pt below the centre.
    hud->setYOffset(hintOffset() + yOffset);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 2);
}

void UIViewController_HUD::showOnlyTextOneView(const std::shared_ptr<platform::View>& view, const std::string& message) {
    if (!view) return;
    auto hud = ProgressHUD::showHUDAddedTo(view, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(message);
    hud->setMargin(10);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 1);
}
