#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace support {

// A fresh, empty folder for a test's files, in memory where the system offers
// it (/dev/shm): the app's every write waits for no disk there, and a rename
// is as atomic as on one. Empty path when none could be made.
inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path(ec);
    std::string folder = (base / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(folder.data()) ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace support
