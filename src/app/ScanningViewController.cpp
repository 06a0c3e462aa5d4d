/*
 * Runs the code-scanning screen. viewDidLoad draws the dimmed backdrop, the scan box, the hint and
 * the scan line, and starts a 0.02-second repeating timer that moves the line through animation1.
 * viewWillAppear rebuilds the camera pipeline through setupCamera on each appearance. The first
 * report from the current output sets scanned_ and stops the session and the timer. When
 * scannedPageAddress accepts the text, it pushes an AgreementViewController with the address. The
 * back button and the destructor also stop the timer and the session.
 */
#include "app/ScanningViewController.h"

#include <curl/curl.h>

#include <cmath>
#include <string_view>

#include "app/AgreementViewController.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebURL.h"

using platform::Color;
using platform::MetadataObjectType;
using platform::Rect;

namespace {

// Lets unique_ptr free a curl URL handle with curl_url_cleanup.
struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// Copies the requested part into a std::string and frees curl's copy; any error or missing part
// gives "".
std::string urlPart(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK || value == nullptr) return "";
    std::string text(value);
    curl_free(value);
    return text;
}

// The box starts a fifth of the width in and a quarter of the height down; it is 3/5 of the width
// wide and 20 points less tall. On 375×667 it is (75, 166.75, 225, 205).
Rect scanBoxFrame(double W, double H) {
    return Rect(W / 5, H / 4, 3 * W / 5, 3 * W / 5 - 20);
}

}  // namespace

std::optional<std::string> scannedPageAddress(const std::string& text) {
    const std::string address = platform::trimWhitespaceAndNewlines(text);
    // "http://" then the host: a bare scheme, "http:host" or "http:///path"
    // names no site at all.
    const std::string_view view(address);
    // After the "http" scheme, the characters at indexes 5 and 6 must be "//", so "http:host" is
    // refused.
    if (platform::urlScheme(view) != "http" || view.substr(5, 2) != "//") return std::nullopt;
    if (view.substr(7, view.find_first_of("/?#", 7) - 7).empty()) return std::nullopt;
    // curl then parses the whole address; a parse failure or an empty host part refuses it. The
    // trimmed text, not curl's form of it, is returned.
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    if (urlPart(handle.get(), CURLUPART_HOST).empty()) return std::nullopt;
    return address;
}

std::shared_ptr<ScanningViewController> ScanningViewController::create() {
    return std::shared_ptr<ScanningViewController>(new ScanningViewController());
}

ScanningViewController::~ScanningViewController() {
    // However the screen went, the loop must not keep driving its line.
    if (timer) timer->invalidate();
    if (session) session->stopRunning();
}

int ScanningViewController::lineTravel(double screenWidth) {
    // The floor and the integer division by 5 drop fractions: 414 gives 82, and 3·82 − 40 = 206.
    const long width = static_cast<long>(std::floor(screenWidth));
    return static_cast<int>(3 * (width / 5) - 40);
}

Rect ScanningViewController::lineFrame() const {
    const auto& screen = platform::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    // The line starts 20 points right of the box and 10 below its top, moves 2 points per step,
    // and is 40 points narrower than the box. At num 0 on 375×667 it is (95, 176.75, 185, 2).
    return Rect(W / 5 + 20, H / 4 + 10 + 2 * num, 3 * W / 5 - 40, 2);
}

void ScanningViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();

    const auto& screen = platform::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    view()->setBackgroundColor(Color::gray());

    auto dimming = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    dimming->setImage(platform::Image::named("translucentTranslucent"));
    view()->addSubview(dimming);

    const Rect box = scanBoxFrame(W, H);
    auto scanBox = std::make_shared<platform::ImageView>(box);
    scanBox->setImage(platform::Image::named("pick_bg"));
    view()->addSubview(scanBox);

    auto hint = std::make_shared<platform::Label>(Rect(0, box.maxY() + 10, W, 50));
    hint->setBackgroundColor(Color::clear());
    hint->setTextColor(Color::white());
    hint->setTextAlignment(platform::TextAlignment::Center);
    hint->setText("将二维码置于框内，即可自动扫描");
    view()->addSubview(hint);

    // Reset before the line is created, so its first frame is the top position and it starts by
    // moving down.
    upOrdown = false;
    num = 0;
    line = std::make_shared<platform::ImageView>(lineFrame());
    line->setImage(platform::Image::named("line.png"));
    view()->addSubview(line);

    // The timer repeats every 0.02 seconds and drives animation1; only invalidate, in stopScanning
    // or the destructor, ends it.
    timer = platform::Timer::scheduledTimer(
        0.02, true,
        [step = platform::bindTarget(this, &ScanningViewController::animation1)](platform::Timer&) {
            step();
        });
}

void ScanningViewController::setupNav() {
    setupBackItem();
    setTitle("扫描条码");
}

void ScanningViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Hides the tab bar, then builds a new pipeline for this appearance.
    setTabBarHidden(true);
    setupCamera();
}

void ScanningViewController::setupCamera() {
    // Each appearance scans with a pipeline of its own; the last one's is done.
    if (session) session->stopRunning();
    if (preview) preview->removeFromSuperview();
    // Cleared so that the new pipeline may report one code again.
    scanned_ = false;

    const auto& screen = platform::Screen::main();
    device = platform::CaptureDevice::defaultDeviceWithMediaType(platform::MediaType::Video);
    // Without a camera, or when the member refused it, there is no input: the
    // screen stays up and simply never reads a code.
    input = platform::CaptureDeviceInput::deviceInputWithDevice(device);
    output = platform::CaptureMetadataOutput::create();
    // This screen receives the reports; sharedAs needs it to be shared-owned, as create ensures.
    output->setMetadataObjectsDelegate(sharedAs<platform::CaptureMetadataOutputObjectsDelegate>());

    session = platform::CaptureSession::create();
    session->sessionPreset = "high";
    if (session->canAddInput(input)) session->addInput(input);
    if (session->canAddOutput(output)) session->addOutput(output);
    output->setMetadataObjectTypes({
        MetadataObjectType::QRCode,
        MetadataObjectType::DataMatrix,
        MetadataObjectType::ITF14,
        MetadataObjectType::Interleaved2of5,
        MetadataObjectType::Aztec,
        MetadataObjectType::PDF417,
        MetadataObjectType::Code128,
        MetadataObjectType::Code93,
        MetadataObjectType::EAN8,
        MetadataObjectType::EAN13,
        MetadataObjectType::Code39Mod43,
        MetadataObjectType::Code39,
        MetadataObjectType::UPCE,
    });

    preview = std::make_shared<platform::CapturePreviewView>(
        session, Rect(0, 0, screen.width(), screen.height()));
    preview->videoGravity = platform::VideoGravity::ResizeAspectFill;
    // Index 0 puts the camera picture behind the backdrop, the box, the hint and the line.
    view()->insertSubview(preview, 0);

    session->startRunning();
}

void ScanningViewController::animation1() {
    // Moving up, num counts down and the line turns when num reaches 0. Moving down, it counts up
    // until 2·num reaches lineTravel.
    if (upOrdown) {
        --num;
        line->setFrame(lineFrame());
        if (num == 0) upOrdown = false;
        return;
    }
    ++num;
    line->setFrame(lineFrame());
    if (2 * num >= lineTravel(platform::Screen::main().width())) upOrdown = true;
}

void ScanningViewController::stopScanning() {
    if (session) session->stopRunning();
    if (timer) timer->invalidate();
}

void ScanningViewController::didOutputMetadataObjects(
    platform::CaptureOutput& captureOutput, const std::vector<platform::MetadataObject>& objects,
    const platform::CaptureConnection&) {
    // One scan opens at most one page: frames already on their way when the
    // first code was read, or from an earlier appearance's pipeline, are dropped.
    if (scanned_ || &captureOutput != output.get()) return;
    scanned_ = true;
    // An empty report gives empty text, which scannedPageAddress refuses.
    const std::string text = objects.empty() ? std::string() : objects.front().stringValue;
    // Scanning stops before the text is checked, so even a refused code ends this appearance's
    // scanning; it restarts only when setupCamera runs on the next appearance.
    stopScanning();
    const auto address = scannedPageAddress(text);
    if (!address) return;
    if (auto nav = navigationController()) {
        // Without a navigation controller, the accepted address opens nothing.
        nav->pushViewController(AgreementViewController::create(*address), true);
    }
}

void ScanningViewController::leftBtnDidClick() {
    QV_ViewController::leftBtnDidClick();
    // The back button also ends the camera and the line loop.
    stopScanning();
}
