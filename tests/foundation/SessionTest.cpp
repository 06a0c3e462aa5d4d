/*
 * Checks how the session keeps its sign-in state and how the app cache stores records and files.
 * Each Session test gets a fresh temporary home and a reset push service, so the defaults, cache
 * files, tags and alias all start empty. Session::signIn writes the store record through
 * QV_AppCache and the tags and alias to PushService. signOut and enterAsGuest then change these in
 * turn, and the cache tests read files back from under the home's documents folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/AddressVo.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/PushService.h"
#include "support/TempHome.h"

using Json = nlohmann::ordered_json;
using platform::PushService;

namespace {
struct SessionTest : ::testing::Test {
    support::TempHome home;
    SessionTest() { PushService::shared().reset(); }
};

// The reply carries a numeric store_id, which the store record keeps as the text "7".
Json signInReply() {
    return Json::parse(R"({"userid": 1024, "store_id": 7, "store_name": "禾岚宝贝·南山店",
                           "tags": ["vip", "mama"]})");
}
}  // namespace

TEST_F(SessionTest, SignInStoresTheStoreRecordTagsAliasAndMemberIdOnDisk) {
    Session::signIn(signInReply(), "1024");
    auto store = QV_AppCache::addressVo();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->communityId, "7");
    EXPECT_EQ(store->store_name, "禾岚宝贝·南山店");
    // Only the two store fields are kept; everything else decodes as nil.
    EXPECT_FALSE(store->area_info);
    EXPECT_FALSE(store->phoneNumber);
    EXPECT_EQ(PushService::shared().tags(), (std::set<std::string>{"vip", "mama"}));
    EXPECT_EQ(PushService::shared().alias(), "1024");
    // Written to disk at once: a fresh read of the defaults file sees it.
    platform::UserDefaults::reload();
    EXPECT_EQ(Session::userid(), "1024");
}

TEST_F(SessionTest, EmptyTagsGiveAnEmptySetButKeepTheMemberIdAsAlias) {
    Json reply = signInReply();
    reply["tags"] = Json::array();
    Session::signIn(reply, "1024");
    EXPECT_TRUE(PushService::shared().tags().empty());
    EXPECT_EQ(PushService::shared().alias(), "1024");
    // A missing or malformed tags value is no tags, not a crash.
    reply.erase("tags");
    Session::signIn(reply, "1024");
    EXPECT_TRUE(PushService::shared().tags().empty());
}

TEST_F(SessionTest, SignOutKeepsTheStoreRecordAndAGuestEntryOverwritesIt) {
    // The first-load flag and pay style are set before sign-in to show that sign-out leaves both
    // as they were.
    Session::setFirstLoad(true);
    Session::setPayStyle("ali");
    Session::signIn(signInReply(), "1024");
    Session::signOut();
    EXPECT_EQ(Session::userid(), "0");
    EXPECT_TRUE(Session::isSignedOut());
    EXPECT_TRUE(PushService::shared().tags().empty());
    EXPECT_EQ(PushService::shared().alias(), "");
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "7");
    EXPECT_TRUE(Session::isFirstLoad());
    EXPECT_EQ(Session::payStyle(), "ali");

    // A guest entry replaces the kept store record with store "1" and leaves the member id at "0".
    Session::enterAsGuest();
    EXPECT_EQ(QV_AppCache::addressVo()->communityId, "1");
    EXPECT_EQ(QV_AppCache::addressVo()->store_name, "禾岚宝贝");
    EXPECT_EQ(Session::userid(), "0");
}

TEST_F(SessionTest, AMissingMemberIdPassesTheLoginGate) {
    // With no member id written at all, userid has no value and the user does not count as signed
    // out; only the "0" left by signOut does.
    EXPECT_FALSE(Session::userid());
    EXPECT_FALSE(Session::isSignedOut());
}

TEST_F(SessionTest, CartBadgeShowsOnlyAPositiveCount) {
    EXPECT_FALSE(Session::cartBadge());
    // Zero, empty, non-numeric and negative counts give no badge; a positive count comes back as
    // the same text.
    struct Case { const char* num; std::optional<std::string> badge; } cases[] = {
        {"0", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"-2", std::nullopt},
        {"3", "3"}, {"12", "12"},
    };
    for (const auto& c : cases) {
        Session::writeCartTotals(c.num, "￥0.00");
        EXPECT_EQ(Session::cartBadge(), c.badge) << c.num;
    }
}

TEST_F(SessionTest, DeviceIsStoredWithTheIosType) {
    Session::storeDevice("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Session::device(), Json({{"device", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}, {"deviceType", "iOS"}}));
}

TEST_F(SessionTest, AnUnreadableStoreRecordReadsAsNone) {
    // Empty, cut-off, array and bare-string files each read as no record.
    for (const char* text : {"", "{", "[1]", "\"x\""}) {
        std::ofstream(platform::Paths::documents() / "registeredCommunity.data") << text;
        EXPECT_FALSE(QV_AppCache::addressVo()) << text;
    }
    QV_AppCache::removeAddressVo();
    EXPECT_FALSE(QV_AppCache::addressVo());
    // Unknown keys and non-text values in the file are passed over.
    std::ofstream(platform::Paths::documents() / "registeredCommunity.data")
        << R"({"communityId":"9","evil":"x","store_name":5})";
    auto store = QV_AppCache::addressVo();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->communityId, "9");
    EXPECT_FALSE(store->store_name);
}

// A field that comes as a list or dictionary stays unset, as a missing key leaves it.
TEST_F(SessionTest, AddressVoTakesOnlyItsOwnKeysFromADictionary) {
    auto vo = AddressVo::accountWithDict(Json::parse(
        R"({"nickName":"张三","phoneNumber":13800138000,"bogus":1,"area_info":[["浙江省"]],"prov_id":{"id":1}})"));
    EXPECT_EQ(vo->nickName, "张三");
    // A numeric phone number is turned into text; encode writes back only the two keys that were
    // set.
    EXPECT_EQ(vo->phoneNumber, "13800138000");
    EXPECT_EQ(vo->encode(), Json::parse(R"({"nickName":"张三","phoneNumber":"13800138000"})"));
}

TEST(AppCache, CacheFilesRefuseNamesThatLeaveTheirFolder) {
    support::TempHome home;
    // Empty names, dot names, names with a slash and absolute paths are each refused by the path
    // lookup and by both writers.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        EXPECT_FALSE(QV_AppCache::fullpathOfFilename(bad)) << bad;
        EXPECT_FALSE(QV_AppCache::cacheData("x", bad)) << bad;
        EXPECT_FALSE(QV_AppCache::saveUserFriendInfo(Json::object(), bad)) << bad;
    }
    EXPECT_TRUE(QV_AppCache::cacheData("hello", "notes"));
    EXPECT_EQ(QV_AppCache::dataForFile("notes"), "hello");
    EXPECT_TRUE(QV_AppCache::saveUserFriendInfo(Json{{"a", 1}}, "friend"));
    EXPECT_EQ(QV_AppCache::takeOutFriendInfo("friend"), Json({{"a", 1}}));
    EXPECT_TRUE(QV_AppCache::saveUserInfo(Json{{"name", "妈妈"}}));
    EXPECT_EQ(QV_AppCache::takeOutUserInfo(), Json({{"name", "妈妈"}}));
    // clearCache removes what cacheData wrote, so the notes file then reads as nothing.
    QV_AppCache::clearCache();
    EXPECT_FALSE(QV_AppCache::dataForFile("notes"));
}

TEST(AppCache, InformationIsStaleOnlyAfterSixtySeconds) {
    support::TempHome home;
    ASSERT_TRUE(QV_AppCache::cacheInformationItems(Json{{"items", Json::array()}}));
    EXPECT_EQ(QV_AppCache::getCacheInformationItems(), Json({{"items", Json::array()}}));
    auto file = *QV_AppCache::fullpathOfFilename("information");
    using namespace std::chrono;
    auto now = std::filesystem::file_time_type::clock::now();
    // File times are set back by hand: 58 seconds old is fresh and 61 is stale; exactly 60 is not
    // checked.
    std::filesystem::last_write_time(file, now - seconds(58));
    EXPECT_FALSE(QV_AppCache::isDynamicInformationItemsStale());
    std::filesystem::last_write_time(file, now - seconds(61));
    EXPECT_TRUE(QV_AppCache::isDynamicInformationItemsStale());
}
