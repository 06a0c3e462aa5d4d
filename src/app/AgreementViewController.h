#pragma once

#include <memory>
#include <string>

#include "app/WebPageViewController.h"

// A page of any address with the title its opener gives: help, the
// registration agreement, after-sales, a scanned code. Its links open in place.
class AgreementViewController : public WebPageViewController {
  public:
    static std::shared_ptr<AgreementViewController> create(const std::string& url);
    std::string className() const override { return "AgreementViewController"; }

    std::string url;

  protected:
    AgreementViewController() = default;
    std::string pageAddress() const override { return url; }
};
