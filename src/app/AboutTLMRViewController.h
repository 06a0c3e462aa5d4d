/*
 * Declares the about screen as a web page whose address comes from pageAddress and whose title is
 * set before the base navigation setup runs.
 */
#pragma once

#include <memory>
#include <string>

#include "app/WebPageViewController.h"

// "关于我们": the store's own page about itself.
class AboutTLMRViewController : public WebPageViewController {
  public:
    static std::shared_ptr<AboutTLMRViewController> create();
    std::string className() const override { return "AboutTLMRViewController"; }

    void setupNav() override;

  protected:
    // The constructor is protected, so instances come only from create, as shared pointers.
    AboutTLMRViewController() = default;
    std::string pageAddress() const override;
};
