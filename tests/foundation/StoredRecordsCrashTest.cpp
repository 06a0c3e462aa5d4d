#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "foundation/AddressVo.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "foundation/writer/StoredRecordRounds.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "support/ScratchFolder.h"

// The phone may end the app at any instant. Whatever instant that is, every
// record the app keeps on disk must still read back whole: the value written
// before or the one being written, never a mix, a cut-off file or nothing.
namespace {

using Json = nlohmann::ordered_json;
using platform::Paths;

using storedrounds::padding;

constexpr int kKills = 200;

// The writer program (writer/StoredRecordsWriter.cpp), started once: it
// starts the app on the home and kills it when asked, many times over in a
// fraction of the time a fork of this whole test program would take.
class Phone {
  public:
    explicit Phone(const std::filesystem::path& home) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::string program = HLBB_RECORD_WRITER, folder = home.string();
        char* argv[] = {program.data(), folder.data(), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        line_ = ends[0];
    }
    ~Phone() { end(); }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    // Starts the app, lets it run `pause` past its first whole round and
    // kills it: "killed" when it went so, else what went wrong.
    std::string startAndKill(std::chrono::microseconds pause) {
        if (pid_ < 0) return "the writer did not start: " HLBB_RECORD_WRITER;
        const std::string request = std::to_string(pause.count()) + "\n";
        if (::send(line_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return "the writer is gone";
        std::string answer;
        char c = 0;
        while (::read(line_, &c, 1) == 1 && c != '\n') answer += c;
        return c == '\n' ? answer : "the writer is gone";
    }
    // Ends the writer; its exit status (0: its sanitizers had nothing to say).
    int end() {
        if (line_ >= 0) ::close(line_);
        line_ = -1;
        int status = -1;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int line_ = -1;
};

// The round a record holds, when it holds one whole.
std::optional<long long> roundOf(const std::optional<Json>& info) {
    if (!info || !info->is_object()) return std::nullopt;
    const long long n = integerValue(valueAt(*info, "n"));
    if (textAt(*info, "pad") != padding(n)) return std::nullopt;
    return n;
}

struct Rounds {
    long long defaults, storeRecord, userInfo, friendInfo, cacheData, information;
};

// Reads every record as the app would at its next start; a record that is
// missing, empty or mixed fails the test.
Rounds readRecords() {
    Rounds r{};
    std::string text;
    EXPECT_TRUE(Paths::readFile(platform::UserDefaults::standard().file(), text));
    const Json defaults = Json::parse(text, nullptr, false);
    EXPECT_TRUE(defaults.is_object()) << "user defaults: " << text;
    platform::UserDefaults::reload();
    r.defaults = integerValueOf(Session::userid().value_or("-1"));
    // The cart totals are written just before the member id: the same round or the next.
    const long long cart = integerValueOf(Session::cartNum());
    EXPECT_TRUE(cart == r.defaults || cart == r.defaults + 1) << "cart " << cart << ", member " << r.defaults;
    EXPECT_EQ(Session::cartTotalAmount(), padding(cart));

    auto record = QV_AppCache::addressVo();
    EXPECT_TRUE(record) << "the store record is unreadable";
    r.storeRecord = record ? integerValueOf(record->communityId.value_or("-1")) : -1;
    if (record) {
        EXPECT_EQ(record->store_name, padding(r.storeRecord));
    }

    auto whole = [](const std::optional<Json>& info, const char* what) {
        auto n = roundOf(info);
        EXPECT_TRUE(n) << what << " is missing or mixed";
        return n.value_or(-1);
    };
    r.userInfo = whole(QV_AppCache::takeOutUserInfo(), "user_Info");
    r.friendInfo = whole(QV_AppCache::takeOutFriendInfo("friend"), "friendInfo/friend");
    r.information = whole(QV_AppCache::getCacheInformationItems(), "information");
    const std::string data = QV_AppCache::dataForFile("goods").value_or("");
    r.cacheData = integerValueOf(data);
    EXPECT_EQ(data, std::to_string(r.cacheData) + ":" + padding(r.cacheData)) << "AppCache/goods";
    return r;
}

// A home of its own in a scratch folder (in memory: 200 rounds of writes
// would otherwise wait on the disk).
class KillHome {
  public:
    KillHome() : path_(support::makeScratchFolder("hlbb-kill")) {
        Paths::setHome(path_);
        platform::UserDefaults::reload();
    }
    ~KillHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // Temporary files left behind: each is a write a kill cut short.
    int cutShortWrites() const {
        int n = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
            n += entry.path().filename().string().find(".tmp-") != std::string::npos;
        return n;
    }

  private:
    std::filesystem::path path_;
};

void expectNotOlder(long long now, long long before, const char* what) {
    EXPECT_GE(now, before) << what << " went back to an older value";
}

TEST(StoredRecordsCrashTest, EveryRecordReadsWholeAfterEachOfTwoHundredKills) {
    KillHome home;
    ASSERT_TRUE(home.ok());
    std::mt19937 random(20261212);  // fixed: a failure repeats the same moments
    std::uniform_int_distribution<int> pause(0, 3000);
    Rounds last{};
    Phone phone(home.path());
    for (int kill = 0; kill < kKills; ++kill) {
        // One whole round first, so every record exists; then the kill comes
        // at a random moment of the rounds that follow.
        ASSERT_EQ(phone.startAndKill(std::chrono::microseconds(pause(random))), "killed") << "kill " << kill + 1;

        const Rounds now = readRecords();
        expectNotOlder(now.defaults, last.defaults, "the user defaults");
        expectNotOlder(now.storeRecord, last.storeRecord, "the store record");
        expectNotOlder(now.userInfo, last.userInfo, "user_Info");
        expectNotOlder(now.friendInfo, last.friendInfo, "friendInfo");
        expectNotOlder(now.cacheData, last.cacheData, "AppCache/goods");
        expectNotOlder(now.information, last.information, "information");
        if (HasFailure()) FAIL() << "after kill " << kill + 1;
        last = now;
    }
    EXPECT_EQ(phone.end(), 0);
    std::cout << "kills inside a write: " << home.cutShortWrites() << " of " << kKills << "\n";
    // The next start clears away what they left, and every record still reads whole.
    ASSERT_TRUE(Paths::setHome(home.path()));
    EXPECT_EQ(home.cutShortWrites(), 0);
    expectNotOlder(readRecords().defaults, last.defaults, "the user defaults");
    // Each writer finished a round before it was killed: the values moved on.
    EXPECT_GE(last.defaults, kKills);
}

}  // namespace
