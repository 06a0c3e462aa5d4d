#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The home tab.
class HomePageViewController : public QV_ViewController {
public:
    static std::shared_ptr<HomePageViewController> create();
    std::string className() const override { return "HomePageViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The load chain: carousel first; then, for a member, the cart count
    // and the unread-message flag beside it.
    void imageURLsFromNetwork();
    void getShopCartNumberAndPrice();
    void getMessageNumber();

protected:
    HomePageViewController() = default;
};
