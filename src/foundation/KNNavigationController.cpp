/*
 * A navigation controller whose bar gets a fixed background image, black item tint and a bold
 * 17-pt black title as soon as it is built, and whose own navigation item carries a back button
 * that pops the top screen with animation. create() builds one and installs an optional root
 * screen.
 */
#include "foundation/KNNavigationController.h"

#include "platform/text/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"

KNNavigationController::KNNavigationController() {
    applyAppearance();
}

std::shared_ptr<KNNavigationController> KNNavigationController::create(
    const std::shared_ptr<platform::ViewController>& root) {
    auto nav = std::make_shared<KNNavigationController>();
    // A null root leaves the stack empty rather than holding a null screen.
    if (root) nav->setViewControllers({root});
    return nav;
}

void KNNavigationController::applyAppearance() {
    const auto& bar = navigationBar();
    bar->setBackgroundImage(platform::Image::named("NavBar64"));
    bar->setItemTintColor(platform::Color::black());
    bar->setTitleTextAttributes(platform::Color::black(), platform::Font::boldSystemFont(17));
}

void KNNavigationController::viewDidLoad() {
    platform::NavigationController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(std::make_shared<platform::BarButtonItem>(
        platform::Image::named("back"), platform::BarButtonItemStyle::Plain, this,
        &KNNavigationController::leftBtnWillPopback));
}

void KNNavigationController::leftBtnWillPopback() {
    popViewControllerAnimated(true);
}
