#include "app/ScanningViewController.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/kits/Camera.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebURL.h"

namespace fuzz {

// A byte choosing the kind of code, then the text the code carries: the
// scanner's rule decides whether it is a page to open, and the scanner
// screen, showing with the camera running, sees the code.
int scanTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const auto type = static_cast<platform::MetadataObjectType>(input.byte() % 13);
    const std::string text = input.rest();

    if (auto address = scannedPageAddress(text); address && !platform::isWebScheme(*address))
        FuzzApp::fail("a scanned code opens an address that is no web address: " + *address);

    auto& app = FuzzApp::shared();
    app.reset();
    app.guest();
    app.launch();
    auto window = platform::Application::shared().keyWindow();
    if (!window) FuzzApp::fail("the app did not launch");
    window->setRootViewController(platform::NavigationController::create(ScanningViewController::create()));
    app.settle();
    platform::Camera::shared().presentText(type, text);
    app.settle();
    app.advance(1);
    app.checkInvariants();
    return 0;
}

}  // namespace fuzz
