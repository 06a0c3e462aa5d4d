#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

// The app's navigation-bar look: black titles in the system font of 19 pt
// over the background image "ios2_img1_04.png".
void applyNavigationBarLook();
// A new navigation controller around `screen`, after setting the look again.
std::shared_ptr<platform::NavigationController> addNavigationController(
    const std::shared_ptr<platform::ViewController>& screen);
