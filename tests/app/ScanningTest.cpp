/*
 * Tests the barcode scanner screen against a simulated camera. A QR code is either drawn to a PNG
 * with ZXing and cairo and presented as an image file, or presented directly as decoded text. The
 * tests then check which page opens, that the capture session and the sweep-line timer stop, and
 * how the line moves at different screen sizes. ScanningTest adds two helpers to the page-screen
 * fixture: one opens the scanner and settles, the other counts agreement pages on the home
 * navigation stack. A plain test at the end checks which scanned texts scannedPageAddress accepts
 * as an address.
 */
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageScreensFixture.h"
#include "app/AgreementViewController.h"
#include "app/ScanningViewController.h"
#include "platform/ui/Screen.h"

namespace {

using platform::Camera;
using platform::MetadataObject;
using platform::MetadataObjectType;

// A QR code of `text` as a PNG picture, as a poster in the shop would carry it.
std::string writeQrPng(const std::filesystem::path& folder, const std::string& text) {
    // Margin 4 sets the quiet zone around the code; the matrix's own width and height then size
    // the surface.
    const auto matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 300, 300);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, matrix.width(), matrix.height());
    // cairo needs a flush before its pixel data is written directly, and mark_dirty afterwards so
    // it picks up the change.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < matrix.height(); ++y) {
        // Rows are stride bytes apart, which can be more than width×4, so each row start comes
        // from the stride.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        // In RGB24 each pixel is a 32-bit word with its top byte unused: set modules become black
        // and unset ones white.
        for (int x = 0; x < matrix.width(); ++x) row[x] = matrix.get(x, y) ? 0x000000 : 0xffffff;
    }
    cairo_surface_mark_dirty(surface);
    const std::string path = (folder / "code.png").string();
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // A failed write gives an empty path, which the caller asserts against.
    return status == CAIRO_STATUS_SUCCESS ? path : "";
}

class ScanningTest : public PageScreensTest {
  protected:
    std::shared_ptr<ScanningViewController> openScanner() {
        auto scanner = open(ScanningViewController::create());
        settle();
        return scanner;
    }
    // The pages on the home tab above the scanner.
    std::size_t pagesOpened() {
        std::size_t pages = 0;
        // Only AgreementViewController entries are counted, so the scanner and the other screens
        // are left out.
        for (const auto& screen : homeNav()->viewControllers())
            if (std::dynamic_pointer_cast<AgreementViewController>(screen)) ++pages;
        return pages;
    }
};

TEST_F(ScanningTest, AQrCodeOfAWebAddressOpensItsPageWithoutATitle) {
    store.page("goods/poster.html", "<html><body>扫码专享</body></html>");
    const std::string address = at("goods/poster.html");
    auto scanner = openScanner();
    EXPECT_EQ(scanner->title(), "扫描条码");
    EXPECT_TRUE(driver.isShowing("将二维码置于框内，即可自动扫描"));
    EXPECT_FALSE(tabs()->isTabBarShown());
    // The camera picture lies beneath everything, and every kind of code is asked for.
    EXPECT_EQ(scanner->view()->subviews().front(), scanner->preview);
    EXPECT_EQ(scanner->preview->videoGravity, platform::VideoGravity::ResizeAspectFill);
    EXPECT_EQ(scanner->output->metadataObjectTypes().size(), 13u);

    const std::string png = writeQrPng(home.path(), address);
    ASSERT_FALSE(png.empty());
    // The camera decodes the picture itself; this checks that the PNG reads back as exactly one QR
    // code carrying the address.
    ASSERT_EQ(Camera::shared().presentImageFile(png),
              (std::vector<MetadataObject>{{MetadataObjectType::QRCode, address}}));
    settle();
    auto page = std::dynamic_pointer_cast<AgreementViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, address);
    EXPECT_EQ(page->title(), "");
    EXPECT_TRUE(pageShows(page->webView, "扫码专享"));
    // The scanner stopped where it was.
    EXPECT_FALSE(scanner->session->isRunning());
    EXPECT_FALSE(scanner->timer->isValid());

    // Back at the scanner, codes are read again while the line stands still.
    ASSERT_TRUE(driver.back());
    settle();
    ASSERT_EQ(top(), scanner);
    // num, the sweep step count, is taken here and compared again after 0.5 s of run-loop time.
    const int standing = scanner->num;
    advance(0.5);
    EXPECT_EQ(scanner->num, standing);
    EXPECT_TRUE(scanner->session->isRunning());
    // Exactly one preview view must exist, so returning must not add a second capture preview.
    EXPECT_EQ(std::count_if(scanner->view()->subviews().begin(), scanner->view()->subviews().end(),
                            [](const auto& v) { return v->className() == "CapturePreviewView"; }),
              1);
    Camera::shared().presentText(MetadataObjectType::QRCode, address);
    settle();
    // The earlier page was popped by back, so a count of one means exactly one new page was
    // pushed.
    EXPECT_EQ(pagesOpened(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AgreementViewController>(top()));
}

TEST_F(ScanningTest, AProductBarCodeStopsTheScannerAndOpensNothing) {
    auto scanner = openScanner();
    // This is an EAN-13 number and not an http address, so it stops the scanner without opening a
    // page.
    Camera::shared().presentText(MetadataObjectType::EAN13, "6901234567892");
    settle();
    EXPECT_EQ(top(), scanner);
    EXPECT_FALSE(scanner->session->isRunning());
    EXPECT_FALSE(scanner->timer->isValid());
    // Stopped: nothing more is read until the member leaves.
    Camera::shared().presentText(MetadataObjectType::QRCode, at("goods/poster.html"));
    settle();
    EXPECT_EQ(top(), scanner);
}

TEST_F(ScanningTest, OnlyTheFirstCodeReportedCounts) {
    store.page("a.html", "<html><body>A</body></html>");
    auto scanner = openScanner();
    // Two codes in one frame, then another frame before the first was handled.
    Camera::shared().present(
        {{MetadataObjectType::QRCode, at("a.html")}, {MetadataObjectType::QRCode, at("b.html")}});
    // Presented before settle, so both frames arrive before the first code is handled.
    Camera::shared().presentText(MetadataObjectType::QRCode, at("c.html"));
    settle();
    ASSERT_EQ(pagesOpened(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<AgreementViewController>(top())->url, at("a.html"));
    // Neither later address was ever fetched, so the second and third codes were dropped before
    // any page was opened for them.
    EXPECT_EQ(store.requestCount("b.html") + store.requestCount("c.html"), 0u);
}

TEST_F(ScanningTest, WithoutAUsableCameraTheScreenStaysUpAndReadsNothing) {
    for (bool noDevice : {true, false}) {
        SCOPED_TRACE(noDevice ? "no camera" : "camera refused");
        // The camera is shared across cases, so it is reset before each case sets its own failure.
        Camera::shared().reset();
        if (noDevice)
            Camera::shared().setAvailable(false);
        else
            Camera::shared().setAccessGranted(false);
        auto scanner = openScanner();
        // In both cases the session gets no camera input, yet the screen and its prompt still
        // appear.
        EXPECT_FALSE(scanner->session->hasCameraInput());
        EXPECT_TRUE(driver.isShowing("将二维码置于框内，即可自动扫描"));
        Camera::shared().presentText(MetadataObjectType::QRCode, at("a.html"));
        settle();
        EXPECT_EQ(top(), scanner);
        // The line still sweeps.
        advance(0.1);
        EXPECT_GT(scanner->num, 0);
        ASSERT_TRUE(driver.back());
        settle();
    }
}

TEST_F(ScanningTest, LeavingStopsTheCameraAndTheLine) {
    auto scanner = openScanner();
    // The test drops its own strong pointer before going back, so expired() after the pop shows
    // that nothing else kept the controller.
    std::weak_ptr<ScanningViewController> gone = scanner;
    // session and timer are held here so they can still be checked after the controller is gone.
    auto session = scanner->session;
    auto timer = scanner->timer;
    scanner.reset();
    ASSERT_TRUE(driver.back());
    settle();
    EXPECT_FALSE(session->isRunning());
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(gone.expired());
}

TEST_F(ScanningTest, TheLineTurnsAtTheBottomOfTheScanBox) {
    // Each case gives a screen size, the line's starting frame and the number of 0.02 s ticks that
    // carry it down. The line moves 2 points per tick, so 152 + 76×2 = 304 and 194 + 103×2 = 400.
    struct Case {
        double width, height, scale;
        platform::Rect line;  // at the top of the scan box
        int steps;            // down before turning
        double bottom;        // the line's y when it turns
    } cases[] = {{320, 568, 2, {84, 152, 152, 2}, 76, 304},
                 {375, 667, 2, {95, 176.75, 185, 2}, 93, 362.75},
                 {414, 736, 3, {102.8, 194, 208.4, 2}, 103, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        platform::Screen::main().set(c.width, c.height, c.scale);
        auto scanner = ScanningViewController::create();
        // view() is called so the view is loaded before the timer and the line are read.
        scanner->view();
        ASSERT_EQ(scanner->timer->timeInterval(), 0.02);
        EXPECT_EQ(scanner->line->frame(), c.line);

        // Between ticks, so each step below fires exactly one.
        platform::RunLoop::main().advance(0.01);
        int steps = 0;
        // upOrdown turns true when the line reaches the bottom; 200 caps the loop in case it never
        // turns.
        while (!scanner->upOrdown && steps < 200) {
            platform::RunLoop::main().advance(0.02);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(scanner->num, c.steps);
        EXPECT_EQ(scanner->line->frame().y(), c.bottom);
        // Back up to the top, then down again.
        for (int i = 0; i < c.steps; ++i) platform::RunLoop::main().advance(0.02);
        EXPECT_EQ(scanner->num, 0);
        EXPECT_FALSE(scanner->upOrdown);
        platform::RunLoop::main().advance(0.02);
        EXPECT_EQ(scanner->num, 1);
    }
}

// Only http addresses with a host free of spaces are accepted. https, other schemes, text before
// the scheme and empty input all give nullopt. Surrounding whitespace is trimmed, and the letters
// keep their case as written.
TEST(ScannedPageAddressTest, OnlyAbsoluteHttpAddressesWithAHostOpen) {
    struct Case {
        std::string text;
        std::optional<std::string> page;
    } cases[] = {
        {"http://shop.example/goods?id=7", "http://shop.example/goods?id=7"},
        {"  http://shop.example/a\n", "http://shop.example/a"},
        {"HTTP://SHOP.EXAMPLE/A", "HTTP://SHOP.EXAMPLE/A"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"https://shop.example/", std::nullopt},
        {"javascript:alert('http://x')", std::nullopt},
        {"file:///tmp/http://x", std::nullopt},
        {"see http://shop.example", std::nullopt},
        {"http://", std::nullopt},
        {"http:shop.example", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://shop example/", std::nullopt},
        {"6901234567892", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(scannedPageAddress(c.text), c.page) << c.text;
}

}  // namespace
