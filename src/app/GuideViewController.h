#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"

// The three guide pages of the first launch; an invisible area over the
// lower middle of the third page leads to the log-in screen.
class GuideViewController : public QV_ViewController {
public:
    static std::shared_ptr<GuideViewController> create();
    std::string className() const override { return "GuideViewController"; }

    std::shared_ptr<platform::Button> button;

    void viewDidLoad() override;
    void intoButton();
    void login();

protected:
    GuideViewController() = default;
};

// The launch picture shown while the automatic sign-in runs.
class BufferViewController : public QV_ViewController {
public:
    static std::shared_ptr<BufferViewController> create();
    std::string className() const override { return "BufferViewController"; }
    void viewDidLoad() override;
    void NetworkRequest() {}
    // The launch picture's name for the current screen, or "" for none.
    static std::string launchImageName();

protected:
    BufferViewController() = default;
};
