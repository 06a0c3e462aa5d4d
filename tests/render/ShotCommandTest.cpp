/*
 * Drives the console through AppHarness against the fake shop delegate and checks the `shot`
 * command: it refuses before launch, writes a PNG at twice the 375 by 667 point screen, rejects a
 * missing argument and reports a path it cannot write. Each test gets a fresh temporary directory,
 * created in SetUp and deleted with everything in it in TearDown.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "console/FakeShop.h"
#include "support/AppHarness.h"

// The console's `shot` draws what the user sees into a PNG file.
class ShotCommandTest : public ::testing::Test {
  protected:
    support::AppHarness app{fake::makeDelegate};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "hlbb_shot_test";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ShotCommandTest, WritesTheWindowAtTheScreensScale) {
    EXPECT_EQ(app.command("shot " + (dir / "none.png").string()),
              "error: no window to draw (launch first)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    ASSERT_EQ(app.command("launch"), "ok: launched\n");

    // The space and non-ASCII name check that the whole rest of the command line is taken as the
    // path.
    auto file = dir / "首页 shot.png";
    EXPECT_EQ(app.command("shot " + file.string()), "ok: wrote " + file.string() + "\n");
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 750);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1334);
    cairo_surface_destroy(png);

    EXPECT_EQ(app.command("shot"), "error: usage: shot FILE\n");
    auto nowhere = (dir / "missing" / "shot.png").string();
    // rfind at position 0 tests only the prefix, so any text after the path in the message is
    // accepted.
    EXPECT_EQ(app.command("shot " + nowhere).rfind("error: cannot write " + nowhere, 0), 0u);
}
