#include "server/SelfSignedCertificate.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace standin {

SelfSignedCertificate::SelfSignedCertificate() {
    std::string folder = (fs::temp_directory_path() / "hlbb-store-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        throw std::runtime_error("no folder for the certificate");
    // Set before `args` is built, because `key()` and `file()` derive their paths from `folder_`.
    folder_ = folder;
    std::vector<std::string> args{
        "openssl", "req", "-x509", "-newkey",       "rsa:2048", "-nodes",
        "-days",   "1",   "-subj", "/CN=127.0.0.1", "-addext",  "subjectAltName=IP:127.0.0.1",
        "-keyout", key(), "-out",  file()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Sends openssl's standard error to `/dev/null`, so its progress output does not mix with the
    // store's own log.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Starts nonzero, so a failed spawn, where `waitpid` never runs, still counts as a failure.
    int status = -1;
    if (posix_spawnp(&pid, "openssl", &quiet, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    if (status != 0) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        throw std::runtime_error("the openssl command could not make a certificate");
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

}  // namespace standin
