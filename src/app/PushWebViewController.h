#pragma once

#include <memory>
#include <string>

#include "app/WebPageViewController.h"

// The page a push message links to, titled "详情". It is presented in a
// navigation controller of its own over whatever was showing, so its back
// button closes that whole controller.
class PushWebViewController : public WebPageViewController {
  public:
    static std::shared_ptr<PushWebViewController> create(const std::string& url);
    std::string className() const override { return "PushWebViewController"; }

    std::string url;

    void setupNav() override;

  protected:
    PushWebViewController() = default;
    std::string pageAddress() const override { return url; }
};
