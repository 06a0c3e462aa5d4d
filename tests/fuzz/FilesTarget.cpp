#include <optional>

#include "foundation/AppSettings.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"

namespace fuzz {

namespace {
// The device, the member and the cart totals a launch stores, with room to spare.
constexpr std::size_t kWritesOfALaunch = 4096;
}  // namespace

// A byte choosing the file, then its bytes: the settings file (--config), the
// user defaults, or the store record, as the client finds them at start. The
// client then launches (as the returning member when the defaults are not the
// input) and runs until it is quiet.
int filesTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::uint8_t which = input.byte() % 3;
    const std::string bytes = input.rest();

    auto& app = FuzzApp::shared();
    app.reset();
    using platform::Paths;
    std::optional<std::string> storeRecordAsGiven;
    switch (which) {
        case 0: {
            app.returningMember();
            const auto file = app.home() / "settings.json";
            if (!Paths::writeAtomically(file, bytes)) FuzzApp::fail("could not write the settings file");
            std::string error;
            AppSettings::shared().load(file, &error);
            break;
        }
        case 1:
            if (!Paths::writeAtomically(platform::UserDefaults::standard().file(), bytes))
                FuzzApp::fail("could not write the user defaults");
            platform::UserDefaults::reload();
            break;
        default:
            app.returningMember();
            if (!Paths::writeAtomically(Paths::documents() / "registeredCommunity.data", bytes))
                FuzzApp::fail("could not write the store record");
            storeRecordAsGiven = bytes;
            break;
    }
    app.launch();
    app.advance(3);
    app.checkInvariants(storeRecordAsGiven);
    // What the client writes back is the values it read and the few it adds:
    // a file must never come back many times larger than it was.
    std::string written;
    if (Paths::readFile(platform::UserDefaults::standard().file(), written) &&
        written.size() > bytes.size() + kWritesOfALaunch)
        FuzzApp::fail("the user defaults grew from " + std::to_string(bytes.size()) + " to " +
                      std::to_string(written.size()) + " bytes");
    return 0;
}

}  // namespace fuzz
