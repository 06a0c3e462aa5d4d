/*
 * Sets the app-wide navigation bar look (a black 19-point system title over the white bar picture)
 * and wraps screens in navigation controllers, reapplying that look each time.
 */
#include "app/AppNavigation.h"

#include "platform/ui/NavigationBar.h"

void applyNavigationBarLook() {
    auto& look = platform::NavigationBar::appearance();
    look.titleColor = platform::Color::black();
    look.titleFont = platform::Font::systemFont(19);
    look.backgroundImage = platform::Image::named("ios2_img1_04.png");
}

std::shared_ptr<platform::NavigationController> addNavigationController(
    const std::shared_ptr<platform::ViewController>& screen) {
    auto nav = platform::NavigationController::create(screen);
    applyNavigationBarLook();
    return nav;
}
