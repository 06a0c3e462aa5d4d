// The phone, for the kill test: it starts the app on a home, lets it write
// its records and ends it with a kill at a chosen moment.
//
//   stored_records_writer HOME
//
// Each line on standard input asks for one start: the microseconds the app
// runs on past its first whole round. The app reads the records as the last
// kill left them, then writes every record round after round, each round
// after the last one it found. Each start is answered with one line on
// standard output: "killed" when the kill is what ended the app, else what
// went wrong.
//
// A start is a fork of this small program: a fork of the whole test program,
// or loading this one and its sanitizers anew, costs many times the app's
// own work.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "foundation/AddressVo.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "foundation/writer/StoredRecordRounds.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"

// A fork notes the call stack of each allocation the app makes in the
// sanitizer's stack store, whose pages it copies one fault at a time: with
// thirty frames to a stack, most of a start went there. Two frames still name
// an allocation's place in a report.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

namespace {

using storedrounds::infoOf;
using storedrounds::padding;

void writeRound(long long n) {
    const std::string text = std::to_string(n);
    Session::writeCartTotals(text, padding(n));
    Session::setUserid(text);
    AddressVo record;
    record.communityId = text;
    record.store_name = padding(n);
    QV_AppCache::save(record);
    QV_AppCache::saveUserInfo(infoOf(n));
    QV_AppCache::saveUserFriendInfo(infoOf(n), "friend");
    QV_AppCache::cacheData(text + ":" + padding(n), "goods");
    QV_AppCache::cacheInformationItems(infoOf(n));
}

// The app from its start: it reads the records as the last kill left them,
// then writes round after round, with one byte on `finished` after each.
[[noreturn]] void runTheApp(int finished) {
    platform::UserDefaults::reload();
    long long n = integerValueOf(Session::userid().value_or("0"));
    for (;;) {
        writeRound(++n);
        const char byte = 1;
        if (::write(finished, &byte, 1) != 1) ::_exit(1);
    }
}

std::string startAndKill(long pause) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return "no pipe for the app's rounds";
    const pid_t app = ::fork();
    if (app == 0) {
        ::close(ends[0]);
        runTheApp(ends[1]);
    }
    ::close(ends[1]);
    if (app < 0) {
        ::close(ends[0]);
        return "the app could not be started";
    }
    char byte = 0;
    const bool finishedARound = ::read(ends[0], &byte, 1) == 1;
    if (finishedARound) std::this_thread::sleep_for(std::chrono::microseconds(pause));
    ::kill(app, SIGKILL);
    int status = 0;
    const bool ended = ::waitpid(app, &status, 0) == app;
    ::close(ends[0]);
    if (!ended) return "the app's end was not seen";
    if (!finishedARound) return "the app stopped before its first round";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "the app ended on its own";
    return "killed";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " HOME\n";
        return 2;
    }
    // The home is set once, as the test left it: what the kills cut short
    // stays for the test to see.
    if (!platform::Paths::setHome(argv[1])) return 2;
    std::string pause;
    while (std::getline(std::cin, pause)) std::cout << startAndKill(std::strtol(pause.c_str(), nullptr, 10)) << std::endl;
    return 0;
}
