#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "foundation/AddressVo.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "support/ScratchFolder.h"

// The phone may end the app at any instant. Whatever instant that is, every
// record the app keeps on disk must still read back whole: the value written
// before or the one being written, never a mix, a cut-off file or nothing.
namespace {

using Json = nlohmann::ordered_json;
using platform::Paths;

constexpr int kKills = 200;

// Round n's values differ in length as well as content, so a file made of
// two rounds cannot pass for either.
std::string padding(long long n) { return std::string(static_cast<std::size_t>(n % 509) + 1, 'a' + n % 26); }

Json infoOf(long long n) { return Json{{"n", n}, {"pad", padding(n)}}; }

// Writes round after round, each one after the last it finds on disk, and
// tells the parent after every finished round. Never returns.
[[noreturn]] void writeRecordsForever(int done) {
    platform::UserDefaults::reload();
    long long n = integerValueOf(Session::userid().value_or("0"));
    for (;;) {
        ++n;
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
        const char byte = 1;
        if (::write(done, &byte, 1) != 1) ::_exit(1);
    }
}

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
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeRecordsForever(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // One whole round first, so every record exists; then the kill comes
        // at a random moment of the rounds that follow.
        char byte = 0;
        ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1) << "the writer stopped before its first round";
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";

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
    std::cout << "kills inside a write: " << home.cutShortWrites() << " of " << kKills << "\n";
    // The next start clears away what they left, and every record still reads whole.
    ASSERT_TRUE(Paths::setHome(home.path()));
    EXPECT_EQ(home.cutShortWrites(), 0);
    expectNotOlder(readRecords().defaults, last.defaults, "the user defaults");
    // Each writer finished a round before it was killed: the values moved on.
    EXPECT_GE(last.defaults, kKills);
}

}  // namespace
