/*
 * Tests the shared Camera's scanning pipeline, where codes reach a capture output's delegate
 * either as texts presented directly or as pictures drawn with ZXing and written as PNG files
 * through cairo. Each fixture builds a device input, a metadata output reporting to a Frames
 * recorder, and a running session, and it resets the shared Camera before and after each test.
 * Frames reach the delegate only while the main run loop settles. Parameterized cases cover
 * cameras that are missing or refuse parts of the pipeline and several bar code formats, and a
 * plain test covers which kinds may stand for others and how kind names are read.
 */
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/Camera.h"
#include "platform/kits/CapturePreviewView.h"
#include "platform/kits/CodeReader.h"
#include "support/TempHome.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string kScannedAddress = "http://127.0.0.1/x";

// The scanner's thirteen kinds, in the order it asks for them.
const std::vector<MetadataObjectType> kScannerTypes{
    MetadataObjectType::QRCode,      MetadataObjectType::DataMatrix,
    MetadataObjectType::ITF14,       MetadataObjectType::Interleaved2of5,
    MetadataObjectType::Aztec,       MetadataObjectType::PDF417,
    MetadataObjectType::Code128,     MetadataObjectType::Code93,
    MetadataObjectType::EAN8,        MetadataObjectType::EAN13,
    MetadataObjectType::Code39Mod43, MetadataObjectType::Code39,
    MetadataObjectType::UPCE};

// Draws a code as a black-on-white PNG.
void writeCodePng(const fs::path& path, ZXing::BarcodeFormat format, const std::string& text,
                  int width, int height) {
    // The surface is sized from the returned matrix, not from the requested width and height.
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, matrix.width(), matrix.height());
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < matrix.height(); ++y) {
        // A cairo row can be wider than width * 4 bytes, so each row starts at y * stride. RGB24
        // keeps 32 bits per pixel with the top byte unused, which makes 0x000000 black and
        // 0xFFFFFF white.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < matrix.width(); ++x) row[x] = matrix.get(x, y) ? 0x000000 : 0xFFFFFF;
    }
    // The pixels were written through the raw pointer, so cairo is told of the change before it
    // writes the PNG.
    cairo_surface_mark_dirty(surface);
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

// Records every delivered batch in arrival order; onFrame lets a test act from inside a delivery.
class Frames : public CaptureMetadataOutputObjectsDelegate {
  public:
    void didOutputMetadataObjects(CaptureOutput&, const std::vector<MetadataObject>& objects,
                                  const CaptureConnection&) override {
        frames.push_back(objects);
        if (onFrame) onFrame();
    }
    std::vector<std::vector<MetadataObject>> frames;
    std::function<void()> onFrame;
};

class CameraTest : public ::testing::Test {
  protected:
    // Camera is one object for the whole process, so its availability, access and refusal settings
    // and what was presented must not carry from one test into the next.
    CameraTest() { camera.reset(); }
    ~CameraTest() override { camera.reset(); }

    // The scanner's pipeline: camera, input, code output, session.
    void buildPipeline(const std::vector<MetadataObjectType>& types = kScannerTypes) {
        auto device = CaptureDevice::defaultDeviceWithMediaType(MediaType::Video);
        // May give null and fill inputError, as in the NoCamera and AccessRefused cases; the
        // pipeline is built on regardless, so tests see how the other parts cope.
        input = CaptureDeviceInput::deviceInputWithDevice(device, &inputError);
        output = CaptureMetadataOutput::create();
        output->setMetadataObjectsDelegate(frames);
        session = CaptureSession::create();
        // A refused input or output is simply left out, and the session is still started.
        if (session->canAddInput(input)) session->addInput(input);
        if (session->canAddOutput(output)) session->addOutput(output);
        output->setMetadataObjectTypes(types);
        session->startRunning();
    }

    // Writes a fresh 200 by 200 QR picture of kScannedAddress into the temporary home on each
    // call.
    fs::path qrPicture() {
        const fs::path path = home.path() / "qr.png";
        writeCodePng(path, ZXing::BarcodeFormat::QRCode, kScannedAddress, 200, 200);
        return path;
    }

    // Runs the main loop for up to one second; delegate calls happen only in here.
    void settle() { RunLoop::main().settle(1.0); }

    support::TempHome home;
    Camera& camera = Camera::shared();
    // Held by shared pointer so a test can drop it and check that the camera does not call a
    // delegate that is gone.
    std::shared_ptr<Frames> frames = std::make_shared<Frames>();
    std::shared_ptr<CaptureDeviceInput> input;
    std::string inputError;
    std::shared_ptr<CaptureMetadataOutput> output;
    std::shared_ptr<CaptureSession> session;
};

TEST_F(CameraTest, AQrCodeHeldUpIsReportedToTheRunningScannerOnTheMainLoop) {
    buildPipeline();
    EXPECT_EQ(output->metadataObjectTypes(), kScannerTypes);

    // Returns what was read from the picture at once; the delegate hears of it only later, on the
    // loop.
    const auto seen = camera.presentImageFile(qrPicture().string());
    EXPECT_EQ(seen, (std::vector<MetadataObject>{{MetadataObjectType::QRCode, kScannedAddress}}));
    EXPECT_TRUE(frames->frames.empty());  // delivered by the loop, not from inside the call

    settle();
    ASSERT_EQ(frames->frames.size(), 1u);
    EXPECT_EQ(frames->frames[0],
              (std::vector<MetadataObject>{{MetadataObjectType::QRCode, kScannedAddress}}));
    // The camera's state names the presented kind by its short name, "QR".
    EXPECT_EQ(camera.state()["presented"][0]["objects"][0]["type"], "QR");
}

TEST_F(CameraTest, ReportsOnlyWhileRunningAndOnlyTheKindsAskedFor) {
    // Only EAN-13 is asked for, so the QR code presented next reaches no one.
    buildPipeline({MetadataObjectType::EAN13});
    camera.presentText(MetadataObjectType::QRCode, kScannedAddress);
    settle();
    EXPECT_TRUE(frames->frames.empty());

    camera.presentText(MetadataObjectType::EAN13, "6901234567892");
    settle();
    ASSERT_EQ(frames->frames.size(), 1u);
    EXPECT_EQ(frames->frames[0][0].stringValue, "6901234567892");

    // Once stopped, the same code brings no new frame and the count stays at one.
    session->stopRunning();
    camera.presentText(MetadataObjectType::EAN13, "6901234567892");
    settle();
    EXPECT_EQ(frames->frames.size(), 1u);
}

TEST_F(CameraTest, ASessionStoppedByTheFirstFrameHearsNoMore) {
    buildPipeline();
    // Both codes are queued before the loop runs, so stopping inside the first delivery must keep
    // the second from arriving.
    frames->onFrame = [this] { session->stopRunning(); };
    camera.presentText(MetadataObjectType::QRCode, "first");
    camera.presentText(MetadataObjectType::QRCode, "second");
    settle();
    ASSERT_EQ(frames->frames.size(), 1u);
    EXPECT_EQ(frames->frames[0][0].stringValue, "first");
}

TEST_F(CameraTest, AScreenGoneBeforeTheFrameArrivesIsNotCalled) {
    buildPipeline();
    camera.presentText(MetadataObjectType::QRCode, kScannedAddress);
    // Every reference is dropped before the queued frame is delivered; an empty session list shows
    // the camera keeps none of them alive itself.
    frames.reset();
    session.reset();
    output.reset();
    settle();  // nothing to call: no crash, no sanitizer report
    EXPECT_TRUE(camera.sessions().empty());
}

// hasInput tells whether deviceInputWithDevice still gives an input under this case's arrangement.
struct MissingCameraCase {
    const char* name;
    std::function<void(Camera&)> arrange;
    bool hasInput;
};

class CameraWithoutPictureTest : public CameraTest,
                                 public ::testing::WithParamInterface<MissingCameraCase> {};

TEST_P(CameraWithoutPictureTest, BuildsAPipelineThatNeverReportsACode) {
    GetParam().arrange(camera);
    buildPipeline();
    EXPECT_EQ(input != nullptr, GetParam().hasInput);
    if (!input) {
        EXPECT_FALSE(inputError.empty());
    }
    // Without a usable camera no kind is available, so the kinds asked for in buildPipeline are
    // all dropped, yet the session still reports running.
    EXPECT_TRUE(output->metadataObjectTypes().empty());
    EXPECT_TRUE(output->availableMetadataObjectTypes().empty());
    EXPECT_TRUE(session->isRunning());

    camera.presentImageFile(qrPicture().string());
    settle();
    EXPECT_TRUE(frames->frames.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraWithoutPictureTest,
    ::testing::Values(
        MissingCameraCase{"NoCamera", [](Camera& c) { c.setAvailable(false); }, false},
        MissingCameraCase{"AccessRefused", [](Camera& c) { c.setAccessGranted(false); }, false},
        MissingCameraCase{"InputRefused", [](Camera& c) { c.setRefusesInputs(true); }, true},
        MissingCameraCase{"OutputRefused", [](Camera& c) { c.setRefusesOutputs(true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, AnOutputBelongsToOneSessionAtATime) {
    buildPipeline();
    auto other = CaptureSession::create();
    EXPECT_FALSE(other->canAddOutput(output));
    // The input is already in this session, and a null input is refused too.
    EXPECT_FALSE(session->canAddInput(input));  // already there
    EXPECT_FALSE(session->canAddInput(nullptr));
    // The pipeline's session and the one just created.
    EXPECT_EQ(camera.sessions().size(), 2u);

    CapturePreviewView preview(session, Rect(0, 0, 320, 568));
    preview.videoGravity = VideoGravity::ResizeAspectFill;
    EXPECT_EQ(preview.session(), session);
}

TEST_F(CameraTest, UnreadablePicturesShowNoCode) {
    buildPipeline();
    const fs::path empty = home.path() / "empty.png";
    // An empty file, a file with only a PNG signature followed by text, and a 50 by 50 surface
    // never drawn on, so a picture with no code in it.
    std::ofstream(empty).close();
    const fs::path garbage = home.path() / "garbage.png";
    std::ofstream(garbage) << "\x89PNG\r\n\x1a\n not really a picture";
    const fs::path blank = home.path() / "blank.png";
    cairo_surface_t* white = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 50);
    cairo_surface_write_to_png(white, blank.c_str());
    cairo_surface_destroy(white);

    // A path that does not exist must read as no code as well.
    for (const fs::path& path : {home.path() / "missing.png", empty, garbage, blank}) {
        EXPECT_TRUE(camera.presentImageFile(path.string()).empty()) << path;
    }
    settle();
    EXPECT_TRUE(frames->frames.empty());
}

struct BarCodeCase {
    const char* name;
    ZXing::BarcodeFormat format;
    const char* written;
    MetadataObjectType type;
    const char* read;
};

class BarCodeTest : public CameraTest, public ::testing::WithParamInterface<BarCodeCase> {};

// Reads the picture directly, without any pipeline or run loop.
TEST_P(BarCodeTest, ReadsAsThePhonesCameraReportsIt) {
    const fs::path path = home.path() / "code.png";
    writeCodePng(path, GetParam().format, GetParam().written, 400, 120);
    EXPECT_EQ(readCodesFromImageFile(path.string()),
              (std::vector<MetadataObject>{{GetParam().type, GetParam().read}}));
}

// UPC-A is reported as EAN-13 with a leading zero: "036000291452" reads as "0036000291452".
INSTANTIATE_TEST_SUITE_P(
    Formats, BarCodeTest,
    ::testing::Values(BarCodeCase{"Ean13", ZXing::BarcodeFormat::EAN13, "6901234567892",
                                  MetadataObjectType::EAN13, "6901234567892"},
                      BarCodeCase{"UpcAReadsAsEan13", ZXing::BarcodeFormat::UPCA, "036000291452",
                                  MetadataObjectType::EAN13, "0036000291452"},
                      BarCodeCase{"Itf14", ZXing::BarcodeFormat::ITF, "15400141288763",
                                  MetadataObjectType::ITF14, "15400141288763"},
                      BarCodeCase{"Code128", ZXing::BarcodeFormat::Code128, "HLBB-0007",
                                  MetadataObjectType::Code128, "HLBB-0007"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetadataObjectTest, OtherKindsStandInOnlyWhenTheirOwnWasNotAskedFor) {
    using T = MetadataObjectType;
    const MetadataObject itf{T::ITF14, "15400141288763"};
    // ITF-14 keeps its own kind when it is asked for and passes as Interleaved 2 of 5 only when
    // that alone is asked for; the reverse is refused.
    EXPECT_EQ(asRequested(itf, {T::ITF14, T::Interleaved2of5})->type, T::ITF14);
    EXPECT_EQ(asRequested(itf, {T::Interleaved2of5})->type, T::Interleaved2of5);
    EXPECT_FALSE(asRequested(MetadataObject{T::Interleaved2of5, "1234"}, {T::ITF14}));

    // "CODE39" + its mod-43 check character "W".
    EXPECT_EQ(asRequested(MetadataObject{T::Code39, "CODE39W"}, {T::Code39Mod43})->type,
              T::Code39Mod43);
    // A wrong check character gives no mod-43 code.
    EXPECT_FALSE(asRequested(MetadataObject{T::Code39, "CODE39X"}, {T::Code39Mod43}));
    EXPECT_FALSE(asRequested(MetadataObject{T::QRCode, "x"}, {T::EAN13}));

    // These cases show names read in lower case and with hyphens or spaces; "codabar" names none
    // of the kinds.
    EXPECT_EQ(metadataObjectTypeNamed("qr"), T::QRCode);
    EXPECT_EQ(metadataObjectTypeNamed("EAN13"), T::EAN13);
    EXPECT_EQ(metadataObjectTypeNamed("itf-14"), T::ITF14);
    EXPECT_EQ(metadataObjectTypeNamed("code 39 mod 43"), T::Code39Mod43);
    EXPECT_FALSE(metadataObjectTypeNamed("codabar"));
    // Every kind's name must lead back to the same kind.
    for (T type : allMetadataObjectTypes()) {
        EXPECT_EQ(metadataObjectTypeNamed(metadataObjectTypeName(type)), type);
    }
}

}  // namespace
