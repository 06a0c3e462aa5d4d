/*
 * Opens the store's about page in the shared web page screen, titled 关于我们, at the address built
 * from the login about_body path.
 */
#include "app/AboutTLMRViewController.h"

#include "foundation/ShopRequest.h"

std::shared_ptr<AboutTLMRViewController> AboutTLMRViewController::create() {
    return std::shared_ptr<AboutTLMRViewController>(new AboutTLMRViewController());
}

void AboutTLMRViewController::setupNav() {
    setTitle("关于我们");
    WebPageViewController::setupNav();
}

std::string AboutTLMRViewController::pageAddress() const {
    return pageURL(apiPath("login", "about_body"));
}
