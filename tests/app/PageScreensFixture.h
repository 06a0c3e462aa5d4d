#pragma once

#include <memory>
#include <string>

#include "AppFixture.h"
#include "app/WebPageViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/kits/Camera.h"
#include "platform/ui/NavigationController.h"

// A signed-in member on the tab bar, opening the shop's page screens and the
// scanner from the home tab. The camera starts as a phone's camera the app
// may use, with nothing in front of it.
class PageScreensTest : public AppTest {
  protected:
    void SetUp() override {
        platform::Camera::shared().reset();
        storedMember("1024");
        store.reply("login/aotu_login",
                    {{"repCode", "00"}, {"listData", {{"userid", "1024"}, {"store_id", "7"}}}});
        launch();
        ASSERT_EQ(rootClass(), "MainViewController");
    }
    void TearDown() override {
        setWebPageTimeout(15);
        platform::Camera::shared().reset();
    }

    std::shared_ptr<platform::NavigationController> homeNav() {
        return std::dynamic_pointer_cast<platform::NavigationController>(
            tabs()->viewControllers().front());
    }
    // Pushes `screen` on the home tab; its page starts loading at once.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        homeNav()->pushViewController(screen, false);
        return screen;
    }
    // The address of a page of the loopback store.
    std::string at(const std::string& path) { return store.baseURL() + path; }
    // A page with a title, a text and links.
    static std::string html(const std::string& text, const std::string& links = "") {
        return "<html><head><title>" + text + "</title></head><body><p>" + text + "</p>" + links +
               "</body></html>";
    }
    // The text of the page the web view shows.
    static bool pageShows(const std::shared_ptr<platform::WebView>& webView,
                          const std::string& text) {
        return webView && webView->text().find(text) != std::string::npos;
    }
    bool loadingShown() { return driver.isShowing(kLoadingCaption); }
    bool failureHintShown() { return driver.isShowing(kPageLoadFailedHint); }
};
