/*
 * Gives each test its own home folder and resets shared platform state around it: construction
 * points paths and user defaults at a new temporary folder and drives the main run loop from a
 * virtual clock, and destruction clears pending work and deletes the folder.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/ImageLoader.h"

namespace support {

TempHome::TempHome() : clock_(std::make_shared<platform::VirtualClock>()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hlbb-home-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    // When mkdtemp fails, a fixed folder name under the temp directory is used instead.
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "hlbb-home";
    platform::Paths::setHome(path_);
    platform::UserDefaults::reload();
    platform::RunLoop::main().reset();
    platform::RunLoop::main().setClock(clock_);
    platform::NotificationCenter::defaultCenter().reset();
    platform::ImageLoader::shared().reset();
}

TempHome::~TempHome() {
    platform::RunLoop::main().reset();
    platform::ImageLoader::shared().reset();
    platform::RunLoop::main().setClock(nullptr);
    platform::NotificationCenter::defaultCenter().reset();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace support
