#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The app's home folder, laid out as on the phone:
//   Documents/  Library/Caches/  Library/Preferences/
class Paths {
public:
    // Sets the home and creates its folders. Answers false when they cannot be made.
    static bool setHome(const std::filesystem::path& home);
    // The default home: $XDG_DATA_HOME/hlbb, else ~/.local/share/hlbb.
    static std::filesystem::path defaultHome();
    static const std::filesystem::path& home();
    static std::filesystem::path documents();
    static std::filesystem::path caches();
    static std::filesystem::path preferences();

    // Writes `data` to `file` through a temporary file and a rename, so a
    // reader sees the old or the new content, never half of one.
    static bool writeAtomically(const std::filesystem::path& file, const std::string& data);
    // Whole file, or false when it cannot be read.
    static bool readFile(const std::filesystem::path& file, std::string& out);
};

}  // namespace platform
