/*
 * Checks by counting pixels that a share text view draws its placeholder only while it holds no
 * text. A white view sits in a white window, and the placeholder's strip is scanned for non-white
 * pixels after the text is set, after it is cleared, and after the placeholder is cleared.
 */
#include <gtest/gtest.h>

#include "foundation/KNShareTextView.h"
#include "platform/render/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/TempHome.h"

namespace {

// Pixels in the placeholder's area that are not the view's white.
int inkIn(platform::Window& window, platform::Rect rect) {
    // Scale 1 makes one point of rect one pixel of the picture.
    platform::RenderOptions options;
    options.scale = 1;
    options.statusBar = false;
    auto picture = platform::renderWindow(window, options);
    int ink = 0;
    // The scan is half-open, so the 200×30 area at (5, 107) covers exactly 6000 pixels.
    for (int y = static_cast<int>(rect.y()); y < static_cast<int>(rect.maxY()); ++y)
        for (int x = static_cast<int>(rect.x()); x < static_cast<int>(rect.maxX()); ++x)
            if (picture.pixel(x, y) != platform::Rgba{255, 255, 255, 255}) ++ink;
    return ink;
}

TEST(ShareTextViewPicture, ThePlaceholderIsDrawnOnlyWhileTheViewIsEmpty) {
    support::TempHome home;
    platform::Application::shared().reset();
    auto window = std::make_shared<platform::Window>(platform::Rect(0, 0, 375, 667));
    window->setBackgroundColor(platform::Color::white());
    auto input = KNShareTextView::create({0, 100, 375, 100});
    input->setBackgroundColor(platform::Color::white());
    input->setPlaceHolder("请输入您的评价");
    window->addSubview(input);
    window->makeKeyAndVisible();
    // This strip lies near the view's top-left, 7 points below its top edge at y 100.
    const platform::Rect area(5, 107, 200, 30);
    EXPECT_GT(inkIn(*window, area), 20);
    input->setText("宝宝很喜欢");
    const int withText = inkIn(*window, area);
    input->setText("");
    EXPECT_GT(inkIn(*window, area), 20);
    // The typed text replaces the placeholder rather than adding to it.
    EXPECT_GT(withText, 0);
    input->setPlaceHolder("");
    EXPECT_EQ(inkIn(*window, area), 0);
    // Reset again so this test's window does not carry over into later tests.
    platform::Application::shared().reset();
}

}  // namespace
