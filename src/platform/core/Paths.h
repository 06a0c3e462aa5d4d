#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The app's home folder, laid out as on the phone:
//   Documents/  Library/Caches/  Library/Preferences/
class Paths {
public:
    // Sets the home and creates its folders. Answers false when they cannot be made.
    // Temporary files that writes cut short (the app was killed half-way) left
    // in the home are removed; those of writes still under way, in this or
    // another process, stay.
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
    // Removes the temporary files under `folder` that no write holds any more.
    static void removeAbandonedWrites(const std::filesystem::path& folder);
    // Whole file, or false when it cannot be read.
    static bool readFile(const std::filesystem::path& file, std::string& out);
};

// One write of writeAtomically under way: "<file>.tmp-<UUID>" beside the file,
// locked for as long as the write lives, so that a start can tell it from
// one that a kill cut short. Destroyed before commit(), it removes its file.
class PendingWrite {
public:
    explicit PendingWrite(std::filesystem::path file);
    ~PendingWrite();
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;

    // Whether the temporary file could be made.
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& temporaryFile() const { return temporary_; }
    bool write(const std::string& data);
    // Flushes to disk and puts the temporary file in the file's place.
    bool commit();

    // Whether a file name is one of a pending write's temporary files.
    static bool isTemporaryName(const std::string& name);

private:
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool ok_ = true;
    bool committed_ = false;
};

}  // namespace platform
