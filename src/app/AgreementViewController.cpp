/*
 * Builds the page screen with the address that pageAddress will return for loading.
 */
#include "app/AgreementViewController.h"

std::shared_ptr<AgreementViewController> AgreementViewController::create(const std::string& url) {
    auto screen = std::shared_ptr<AgreementViewController>(new AgreementViewController());
    screen->url = url;
    return screen;
}
