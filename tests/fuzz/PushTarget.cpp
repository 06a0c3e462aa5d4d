#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/core/JsonText.h"
#include "platform/ui/Application.h"

namespace fuzz {

// A byte choosing the way in, then the payload (any JSON the client reads;
// other bytes, and JSON nested beyond its depth limit, arrive as a text): a
// push while the member is signed in (both handlers), one that launches the
// app, the advertisement's way in, and the tab bar's jumpAPP: and jumpH5:
// themselves.
int pushTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::uint8_t way = input.byte() % 6;
    const std::string bytes = input.rest();
    FuzzApp::Json payload = platform::parseJson(bytes);
    if (payload.is_discarded()) payload = bytes;

    auto& app = FuzzApp::shared();
    app.reset();
    app.returningMember();
    if (way == 2) {
        app.launch(FuzzApp::Json{{"UIApplicationLaunchOptionsRemoteNotificationKey", payload}});
    } else {
        app.launch();
    }
    auto& application = platform::Application::shared();
    auto delegate = AppDelegate::shared();
    if (!delegate) FuzzApp::fail("the app did not launch");
    switch (way) {
        case 0:
            application.receiveRemoteNotification(payload);
            break;
        case 1:
            application.receiveRemoteNotification(payload, [](platform::BackgroundFetchResult) {});
            break;
        case 3:
            delegate->loginAdvertising(payload);
            break;
        case 4:
            if (auto tabs = delegate->viewController()) tabs->jumpAPP(payload);
            break;
        case 5:
            if (auto tabs = delegate->viewController()) tabs->jumpH5(payload);
            break;
        default:
            break;
    }
    app.settle();
    app.advance(3);
    app.checkInvariants();
    return 0;
}

}  // namespace fuzz
