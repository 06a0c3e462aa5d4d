#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Uuid.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Empty until setHome runs, directly or through home().
fs::path& homeRef() {
    static fs::path home;
    return home;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
// Length of the 8-4-4-4-12 UUID text expected after the mark.
constexpr std::size_t kUuidLength = 36;

// Whether the open file `fd` is still the one at `path` (and not one a
// rename or a removal has taken from there).
bool isFileAt(int fd, const fs::path& path) {
    // lstat, so a symlink at the path is compared as itself, not as its target.
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}
}  // namespace

fs::path Paths::defaultHome() {
    // An empty variable counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "hlbb";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/hlbb";
    return fs::temp_directory_path() / "hlbb";
}

bool Paths::setHome(const fs::path& home) {
    homeRef() = home;
    std::error_code ec;
    // Errors are ignored here; the answer checks Documents and Preferences only.
    fs::create_directories(home / "Documents", ec);
    fs::create_directories(home / "Library/Caches", ec);
    fs::create_directories(home / "Library/Preferences", ec);
    removeAbandonedWrites(home);
    return fs::is_directory(home / "Documents") && fs::is_directory(home / "Library/Preferences");
}

const fs::path& Paths::home() {
    // Also clears abandoned writes in the default home.
    if (homeRef().empty()) setHome(defaultHome());
    return homeRef();
}

fs::path Paths::documents() { return home() / "Documents"; }
fs::path Paths::caches() { return home() / "Library/Caches"; }
fs::path Paths::preferences() { return home() / "Library/Preferences"; }

bool Paths::writeAtomically(const fs::path& file, const std::string& data) {
    PendingWrite write(file);
    return write.write(data) && write.commit();
}

void Paths::removeAbandonedWrites(const fs::path& folder) {
    // Paths are gathered first and unlinked afterwards, so nothing is removed while the iterator
    // walks.
    std::vector<fs::path> candidates;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && PendingWrite::isTemporaryName(it->path().filename().string()))
            candidates.push_back(it->path());
    }
    for (const auto& path : candidates) {
        // With O_NOFOLLOW, a symlink bearing a temporary name fails to open and is left alone.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // The isFileAt check after locking matters: a file committed in the meantime is no longer
        // at this path, and whatever stands there now stays.
        if (fd < 0) continue;
        // A write under way holds its lock until its file has taken the
        // record's place; a write that was killed holds nothing.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, path)) ::unlink(path.c_str());
        ::close(fd);
    }
}

PendingWrite::PendingWrite(fs::path file) : file_(std::move(file)) {
    // A start that clears away abandoned writes may take a new file between
    // its making and its locking; a write that loses it starts again.
    for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
        temporary_ = file_;
        // Each attempt gets a fresh UUID; O_EXCL never opens an existing file.
        temporary_ += std::string(kTemporaryMark) + Uuid::make();
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // fd_ stays -1, so write and commit both answer false.
        if (fd_ < 0) return;
        int locked;
        do locked = ::flock(fd_, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        // A cleaner may unlink the file before it is locked; isFileAt then fails and a new name is
        // tried, giving up with fd_ -1 after three losses.
        if (locked == 0 && isFileAt(fd_, temporary_)) return;
        ::close(fd_);
        fd_ = -1;
    }
}

PendingWrite::~PendingWrite() {
    if (fd_ < 0) return;
    // After commit the temporary name has been renamed onto the file.
    if (!committed_) ::unlink(temporary_.c_str());
    ::close(fd_);
}

bool PendingWrite::write(const std::string& data) {
    if (fd_ < 0) return false;
    const char* p = data.data();
    std::size_t left = data.size();
    // ok_ is sticky: after one failure every later write and commit answers false.
    while (ok_ && left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok_ = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ok_;
}

bool PendingWrite::commit() {
    if (fd_ < 0 || !ok_ || committed_) return false;
    std::error_code ec;
    // Contents reach disk before the rename; a failed fsync reports errno and skips the rename.
    if (::fsync(fd_) == 0)
        fs::rename(temporary_, file_, ec);
    else
        ec = std::error_code(errno, std::generic_category());
    if (ec) {
        ok_ = false;
        return false;
    }
    // The lock goes with the descriptor, once the file is in its place.
    committed_ = true;
    return true;
}

bool PendingWrite::isTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    // mark == 0 rejects a name with no base before the mark; "a.json.tmp-" plus 36 characters
    // passes the length test.
    if (mark == std::string::npos || mark == 0 || name.size() - mark - kTemporaryMark.size() != kUuidLength)
        return false;
    for (std::size_t i = mark + kTemporaryMark.size(); i < name.size(); ++i) {
        const std::size_t at = i - mark - kTemporaryMark.size();
        // Offsets 8, 13, 18 and 23 are the hyphens; every other character must be a hex digit, in
        // either case.
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        const auto c = static_cast<unsigned char>(name[i]);
        if (dash ? c != '-' : !std::isxdigit(c)) return false;
    }
    return true;
}

bool Paths::readFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // out is assigned only on success.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace platform
