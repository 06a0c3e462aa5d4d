#pragma once

#include <cairo.h>

#include "platform/core/Geometry.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/TextField.h"

namespace platform {

// What the phone itself draws over the app: the status bar, the keyboard,
// and the alert or action sheet on top of the alert stack.

constexpr double kStatusBarHeight = 20;
constexpr double kKeyboardHeight = 216;

// Time, signal and battery in black, or in white over a dark top.
void paintStatusBar(cairo_t* cr, double width, bool lightContent);
// The keyboard across the bottom of the screen.
void paintKeyboard(cairo_t* cr, const Rect& screen, KeyboardType type, ReturnKeyType returnKey);
// The panel with the screen dimmed behind it; `bottom` is where the space
// for the panel ends (the keyboard's top while it is up).
void paintAlertPanel(cairo_t* cr, AlertPanel& panel, const Rect& screen, double bottom);

}  // namespace platform
