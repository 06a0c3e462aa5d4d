#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

class MainViewController;

// The application delegate: starts the client, owns the window and the
// tab-bar controller that stays the root while a member is signed in.
class AppDelegate : public platform::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<AppDelegate> create();
    // The running application's delegate, or null before launch.
    static std::shared_ptr<AppDelegate> shared();

    bool didFinishLaunchingWithOptions(platform::Application& application, const Json& options) override;
    std::shared_ptr<platform::Window> window() override { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }

    const std::shared_ptr<MainViewController>& viewController() const { return viewController_; }
    void setViewController(std::shared_ptr<MainViewController> controller) { viewController_ = std::move(controller); }

protected:
    AppDelegate() = default;

private:
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<MainViewController> viewController_;
};
