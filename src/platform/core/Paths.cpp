#include "platform/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Uuid.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
fs::path& homeRef() {
    static fs::path home;
    return home;
}
}  // namespace

fs::path Paths::defaultHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "hlbb";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/hlbb";
    return fs::temp_directory_path() / "hlbb";
}

bool Paths::setHome(const fs::path& home) {
    homeRef() = home;
    std::error_code ec;
    fs::create_directories(home / "Documents", ec);
    fs::create_directories(home / "Library/Caches", ec);
    fs::create_directories(home / "Library/Preferences", ec);
    return fs::is_directory(home / "Documents") && fs::is_directory(home / "Library/Preferences");
}

const fs::path& Paths::home() {
    if (homeRef().empty()) setHome(defaultHome());
    return homeRef();
}

fs::path Paths::documents() { return home() / "Documents"; }
fs::path Paths::caches() { return home() / "Library/Caches"; }
fs::path Paths::preferences() { return home() / "Library/Preferences"; }

bool Paths::writeAtomically(const fs::path& file, const std::string& data) {
    fs::path tmp = file;
    tmp += ".tmp-" + Uuid::make();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = data.data();
    std::size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    std::error_code ec;
    if (ok) {
        fs::rename(tmp, file, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

bool Paths::readFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace platform
