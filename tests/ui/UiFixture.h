/*
 * Gives UI tests a fixture that resets the shared application around each test and provides a
 * temporary home, a driver and a window slot. showWindow builds a key, visible window around a
 * root controller and settles the main run loop before returning, so work started by showing the
 * window has run before the test inspects it. JournalScreen records its load and appearance
 * callbacks as "name.event" into a journal that several screens can share, which lets a test check
 * the order of callbacks across screens.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TempHome.h"

// A fresh home with a virtual clock, a clean application and a visible key
// window of the default screen size.
class UiTest : public ::testing::Test {
  protected:
    // The reset runs in both the constructor and the destructor, so no application state from an
    // earlier test reaches this one and none from this one outlives it.
    UiTest() { platform::Application::shared().reset(); }
    ~UiTest() override { platform::Application::shared().reset(); }

    // Replaces any window shown before; the member keeps the new one alive for the rest of the
    // test.
    std::shared_ptr<platform::Window> showWindow(std::shared_ptr<platform::ViewController> root) {
        window = std::make_shared<platform::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
        return window;
    }
    // Runs the main run loop's pending work, with 1.0 passed as settle's bound.
    void settle() { platform::RunLoop::main().settle(1.0); }

    support::TempHome home;
    std::shared_ptr<platform::Window> window;
    platform::UIDriver driver;
};

// A screen that writes its appearance callbacks into a shared journal.
class JournalScreen : public platform::ViewController {
  public:
    // Several screens may hold the same journal pointer, so their entries interleave in call
    // order.
    JournalScreen(std::string name, std::shared_ptr<std::vector<std::string>> journal)
        : name_(std::move(name)), journal_(std::move(journal)) {}
    std::string className() const override { return "JournalScreen"; }
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

  private:
    void note(const std::string& what) { journal_->push_back(name_ + "." + what); }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> journal_;
};
