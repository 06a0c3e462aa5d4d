#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Clock.h"

namespace support {

// A fresh app home in a temporary folder, made the current home (with fresh
// user defaults) for the life of the object, and a virtual clock on the main
// loop. Removed, with everything posted or scheduled, on destruction.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    platform::VirtualClock& clock() { return *clock_; }

private:
    std::filesystem::path path_;
    std::shared_ptr<platform::VirtualClock> clock_;
};

}  // namespace support
