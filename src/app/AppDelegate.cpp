#include "app/AppDelegate.h"

std::shared_ptr<AppDelegate> AppDelegate::create() { return std::shared_ptr<AppDelegate>(new AppDelegate()); }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::dynamic_pointer_cast<AppDelegate>(platform::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunchingWithOptions(platform::Application&, const Json&) {
    window_ = std::make_shared<platform::Window>();
    window_->makeKeyAndVisible();
    return true;
}
