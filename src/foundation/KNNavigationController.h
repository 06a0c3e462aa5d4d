#pragma once

#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"

// A navigation controller with the shop's bar: the "NavBar64" background,
// black items and a black bold 17-pt title. The look belongs to the bars of
// this class only; other navigation controllers keep the app-wide look.
class KNNavigationController : public platform::NavigationController {
  public:
    KNNavigationController();
    static std::shared_ptr<KNNavigationController> create(
        const std::shared_ptr<platform::ViewController>& root);
    std::string className() const override { return "KNNavigationController"; }

    // The controller's own item gets a "back" item that pops the top screen.
    void viewDidLoad() override;
    void leftBtnWillPopback();

  private:
    void applyAppearance();
};
