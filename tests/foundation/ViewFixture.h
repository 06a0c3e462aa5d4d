#pragma once

#include <gtest/gtest.h>

#include "platform/ui/AlertStack.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "support/TempHome.h"

// A fresh home and application with the few pictures the shop's view pieces
// name, at the sizes the app bundle declares them.
class ViewFixture : public ::testing::Test {
  protected:
    ViewFixture() {
        platform::Application::shared().reset();
        platform::Image::clearDeclared();
        platform::Image::declare("back", {12, 21});
        platform::Image::declare("back_selected", {12, 21});
        platform::Image::declare("scanning", {22, 22});
        platform::Image::declare("arrow", {8, 5});
        platform::Image::declare("NavBar64", {375, 64});
    }
    ~ViewFixture() override {
        platform::Application::shared().reset();
        platform::Image::clearDeclared();
    }

    support::TempHome home;
};
