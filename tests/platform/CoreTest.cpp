/*
 * Tests of the core platform pieces: the main loop's virtual clock and posted work, timers the
 * loop keeps alive, notifications that stop with their observation, user defaults kept as a JSON
 * file, the start-time cleanup of files left by killed writes, and the form of made UUIDs. Every
 * test but the UUID one first sets up a `support::TempHome`, so the files each one writes and
 * reads stay in that home. The write-cleanup test forks real processes to hold writes open, and
 * calls `Paths::setHome` again to act as the next start.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Uuid.h"
#include "support/TempHome.h"

using namespace platform;

TEST(RunLoop, TimersFireInDateOrderWhenTheVirtualClockAdvances) {
    support::TempHome home;
    auto& loop = RunLoop::main();
    std::vector<std::string> fired;
    double t0 = loop.now();
    // Each label records the loop's clock minus t0 when the timer runs, so "a@1" shows that
    // `now()` equals the timer's own date while it fires, not the 1.5 the clock was advanced to.
    loop.schedule(t0 + 2, [&] { fired.push_back("b@" + std::to_string(int(loop.now() - t0))); });
    loop.schedule(t0 + 1, [&] { fired.push_back("a@" + std::to_string(int(loop.now() - t0))); });
    loop.schedule(t0 + 2, [&] { fired.push_back("c"); });  // same date: scheduling order
    loop.advance(1.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1"}));
    loop.advance(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1", "b@2", "c"}));
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST(RunLoop, PostedWorkRunsInOrderOnTheLoop) {
    support::TempHome home;
    std::vector<int> order;
    RunLoop::main().post([&] {
        order.push_back(1);
        // Posted from inside the first job, this one goes behind job 2, which was already queued,
        // giving the order 1, 2, 3.
        RunLoop::main().post([&] { order.push_back(3); });
    });
    RunLoop::main().post([&] { order.push_back(2); });
    EXPECT_TRUE(RunLoop::main().settle(1.0));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Timer, RepeatingTimerTicksEverySecondUntilInvalidated) {
    support::TempHome home;
    int ticks = 0;
    // Only a weak pointer is held here; without the invalidate on the third tick, advancing by 10
    // s would give ten ticks.
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(1.0, true, [&](Timer& t) {
        if (++ticks == 3) t.invalidate();
    });
    // The loop keeps the timer alive although nobody else holds it.
    EXPECT_FALSE(weak.expired());
    RunLoop::main().advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(weak.expired());
}

TEST(Timer, OneShotFiresOnceAndInvalidateBeforeFiringStopsIt) {
    support::TempHome home;
    int a = 0, b = 0;
    auto once = Timer::scheduledTimer(2.0, false, [&](Timer&) { ++a; });
    auto never = Timer::scheduledTimer(2.0, false, [&](Timer&) { ++b; });
    // Invalidated before its 2 s are up, so advancing 5 s never runs it.
    never->invalidate();
    RunLoop::main().advance(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(once->isValid());
}

TEST(NotificationCenter, DeliversByNameAndStopsWhenTheObservationIsDestroyed) {
    support::TempHome home;
    auto& center = NotificationCenter::defaultCenter();
    int paid = 0, other = 0;
    {
        // Both observations end with this block, so the second post finds no observer for the
        // name.
        Observation o1 = center.addObserver(nullptr, "aliPaySuccess", [&](const Notification&) { ++paid; });
        Observation o2 = center.addObserver(nullptr, "wechatPaySuccess", [&](const Notification&) { ++other; });
        center.post("aliPaySuccess");
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(other, 0);
    }
    center.post("aliPaySuccess");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(center.observerCount("aliPaySuccess"), 0u);
}

TEST(NotificationCenter, AnObserverMayRemoveAnotherDuringDelivery) {
    support::TempHome home;
    auto& center = NotificationCenter::defaultCenter();
    int second = 0;
    Observation o2;
    // `o2` was registered when the post began, yet its handler must not run once `o1` resets it
    // during the same delivery.
    Observation o1 = center.addObserver(nullptr, "n", [&](const Notification&) { o2.reset(); });
    o2 = center.addObserver(nullptr, "n", [&](const Notification&) { ++second; });
    center.post("n");
    EXPECT_EQ(second, 0);
}

TEST(UserDefaults, SynchronizeWritesAJsonFileThatANewInstanceReads) {
    support::TempHome home;
    auto& d = UserDefaults::standard();
    d.setString("userid", "1024");
    d.setBool("isFirstLoad", true);
    d.setObject("cartNumAndTotalPrice", {{"cartNum", "3"}, {"totalAmount", "￥9.90"}});
    ASSERT_TRUE(d.synchronize());
    UserDefaults::reload();
    auto& again = UserDefaults::standard();
    EXPECT_EQ(again.stringForKey("userid").value_or(""), "1024");
    EXPECT_TRUE(again.boolForKey("isFirstLoad"));
    EXPECT_FALSE(again.boolForKey("isMessageRemind"));  // absent reads as NO
    EXPECT_FALSE(again.stringForKey("payStyle").has_value());
    ASSERT_TRUE(again.dictionaryForKey("cartNumAndTotalPrice").has_value());
    EXPECT_EQ((*again.dictionaryForKey("cartNumAndTotalPrice"))["totalAmount"], "￥9.90");
    // No temporary file is left beside the defaults.
    int files = 0;
    // Exactly one entry shows that `synchronize` leaves only the defaults file, with no temporary
    // file beside it.
    for (auto& e : std::filesystem::directory_iterator(Paths::preferences())) (void)e, ++files;
    EXPECT_EQ(files, 1);
}

TEST(UserDefaults, ADamagedFileStartsEmptyInsteadOfFailing) {
    support::TempHome home;
    // Broken JSON, a top-level array, an empty file and a bare string must each read back as an
    // empty dictionary.
    for (const char* text : {"{not json", "[1,2]", "", "\"text\""}) {
        std::ofstream(Paths::preferences() / "defaults.json") << text;
        UserDefaults::reload();
        EXPECT_EQ(UserDefaults::standard().dictionaryRepresentation().size(), 0u) << text;
        EXPECT_FALSE(UserDefaults::standard().stringForKey("userid").has_value());
    }
}

namespace {

// A writer in a process of its own, stopped half-way through a write of
// `file` until it is killed; answers its pid and the temporary file it holds.
std::pair<pid_t, std::filesystem::path> writerStoppedHalfWay(const std::filesystem::path& file) {
    int ends[2];
    // A pid of -1 tells the test the pipe could not be made; the test asserts the pid is above
    // zero.
    if (::pipe(ends) != 0) return {-1, {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        PendingWrite write(file);
        if (!write.isOpen() || !write.write("{\"half")) ::_exit(1);
        const std::string name = write.temporaryFile().string();
        if (::write(ends[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) ::_exit(1);
        ::close(ends[1]);
        // The child never returns, so its pending write stays open with the temporary file on disk
        // until SIGKILL ends it.
        for (;;) ::pause();
    }
    ::close(ends[1]);
    std::string name;
    char buffer[512];
    // Reads until end of file, which comes only once the child has closed its write end and the
    // parent has closed its own copy.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) name.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    return {child, name};
}

// Reaping the child makes sure it is gone before the test simulates the next start.
void killAndWait(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace

TEST(Paths, AStartRemovesWhatKilledWritesLeftAndKeepsTheWritesStillUnderWay) {
    support::TempHome home;
    const auto record = Paths::documents() / "registeredCommunity.data";
    const auto defaults = Paths::preferences() / "defaults.json";
    ASSERT_TRUE(Paths::writeAtomically(record, "{\"whole\":1}"));
    // Not a write's: a name that only looks like one.
    std::ofstream(Paths::documents() / "notes.tmp-1") << "mine";

    // The first writer is killed before the restart and the second is left running, so the restart
    // must tell a dead write's file from a live one.
    auto [killed, killedFile] = writerStoppedHalfWay(record);
    auto [live, liveFile] = writerStoppedHalfWay(defaults);
    ASSERT_GT(killed, 0);
    ASSERT_GT(live, 0);
    ASSERT_TRUE(std::filesystem::exists(killedFile)) << killedFile;
    ASSERT_TRUE(std::filesystem::exists(liveFile)) << liveFile;
    killAndWait(killed);

    // Calling `setHome` again acts as a new start, running the cleanup of temporary files left by
    // killed writes.
    ASSERT_TRUE(Paths::setHome(home.path()));  // the next start
    EXPECT_FALSE(std::filesystem::exists(killedFile));
    EXPECT_TRUE(std::filesystem::exists(liveFile)) << "a write still under way keeps its file";
    EXPECT_TRUE(std::filesystem::exists(Paths::documents() / "notes.tmp-1"));
    std::string text;
    ASSERT_TRUE(Paths::readFile(record, text));
    EXPECT_EQ(text, "{\"whole\":1}");

    killAndWait(live);
    // Once its writer is killed too, the next start removes that write's temporary file as well.
    ASSERT_TRUE(Paths::setHome(home.path()));
    EXPECT_FALSE(std::filesystem::exists(liveFile));
}

TEST(Uuid, IsUpperCaseWithHyphensAndUnique) {
    // The expected form is 36 characters, a hyphen at index 8 and only upper-case hex digits or
    // hyphens, with two calls giving different values.
    std::string a = Uuid::make(), b = Uuid::make();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_NE(a, b);
    for (char c : a) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-');
}
