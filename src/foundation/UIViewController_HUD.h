#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

// The progress and hint operations every screen has. A screen keeps at most
// one loading overlay in `HUD`; hints live on the app's window.
class UIViewController_HUD {
public:
    virtual ~UIViewController_HUD() = default;

    std::shared_ptr<platform::ProgressHUD> HUD;

    // Spinner with `hint` over `view`, kept until hideHud. A second one
    // hides the overlay it replaces, so no spinner is left on screen.
    void showHudInView1(const std::shared_ptr<platform::View>& view, const std::string& hint);
    // The same, hiding itself after 2 seconds.
    void showHudInView(const std::shared_ptr<platform::View>& view, const std::string& hint);
    void hideHud();
    // A 2-second text hint on the app's window, 200 pt below the centre on a
    // 568-pt-high screen and 150 pt on every other one.
    void showHint(const std::string& hint);
    void showHint(const std::string& hint, double yOffset);
    // A 1-second text hint in `view` (the overlay's own class operation).
    static void showOnlyTextOneView(const std::shared_ptr<platform::View>& view, const std::string& message);

    // The vertical offset of a hint on the current screen.
    static double hintOffset();
};
