#include "app/PushWebViewController.h"

std::shared_ptr<PushWebViewController> PushWebViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<PushWebViewController>(new PushWebViewController());
    screen->url = url;
    // Shown in a presented navigation controller of its own: back dismisses it.
    screen->presentedModally = true;
    return screen;
}

void PushWebViewController::setupNav() {
    setTitle("详情");
    WebPageViewController::setupNav();
}
