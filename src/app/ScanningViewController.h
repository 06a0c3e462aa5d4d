#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "platform/core/Timer.h"
#include "platform/kits/Camera.h"
#include "platform/kits/CapturePreviewView.h"
#include "platform/ui/ImageView.h"

// The page a scanned code's text opens: the text without surrounding blanks
// when it is an absolute http address with a host; nothing otherwise. Codes
// on shelves and posters are anyone's to print, so a text that merely
// contains "http://" (a script, a file path) is never loaded.
std::optional<std::string> scannedPageAddress(const std::string& text);

// "扫描条码": reads one QR or bar code with the camera and opens the web
// address it carries. A scan line sweeps the scan box until a code is read.
class ScanningViewController : public QV_ViewController,
                               public platform::CaptureMetadataOutputObjectsDelegate {
  public:
    static std::shared_ptr<ScanningViewController> create();
    ~ScanningViewController() override;
    std::string className() const override { return "ScanningViewController"; }

    // Steps of the scan line below its top position, 2 points each.
    std::int32_t num = 0;
    // Whether the line moves up.
    bool upOrdown = false;
    std::shared_ptr<platform::Timer> timer;
    std::shared_ptr<platform::CaptureDevice> device;
    std::shared_ptr<platform::CaptureDeviceInput> input;
    std::shared_ptr<platform::CaptureMetadataOutput> output;
    std::shared_ptr<platform::CaptureSession> session;
    std::shared_ptr<platform::CapturePreviewView> preview;
    std::shared_ptr<platform::ImageView> line;
    std::string communityName;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setupCamera();
    void leftBtnDidClick() override;
    // One step of the scan line (every 0.02 seconds).
    void animation1();

    void didOutputMetadataObjects(platform::CaptureOutput& captureOutput,
                                  const std::vector<platform::MetadataObject>& objects,
                                  const platform::CaptureConnection& connection) override;

    // The frame of the scan line at `num` steps on the current screen.
    platform::Rect lineFrame() const;
    // How far the line travels down before it turns, in points: 152, 185 and
    // 206 on screens 320, 375 and 414 points wide (76, 93 and 103 steps).
    static int lineTravel(double screenWidth);

  protected:
    ScanningViewController() = default;

  private:
    void stopScanning();
    // The current pipeline has read its code; later reports are dropped.
    bool scanned_ = false;
};
