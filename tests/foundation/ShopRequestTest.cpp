/*
 * Checks how shop requests are built, sent and answered, against a local StoreServer that records
 * each request and replies with scripted bodies or faults. The fixture points the ServerBaseURL
 * setting at that server and gives each test a fresh home. signInAs puts a member id and store
 * record in place for the fields that requests add on their own. Sending is asynchronous: a test
 * waits with awaitRequests for the server to see the request, then runs the main loop so the reply
 * handler runs. sendStandard wraps a request with a screen's loading overlay, hints and alerts;
 * the Pager test checks page stepping on its own.
 */
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

using Json = nlohmann::ordered_json;
using support::Fault;
using support::StoreServer;

namespace {

// A screen that writes down what the standard reactions asked of it.
class RecordingScreen : public ReplyScreen {
public:
    // Each screen call in order, its text after a prefix, so a test can compare the whole sequence
    // at once.
    std::vector<std::string> events;
    void showLoading(const std::string& caption) override { events.push_back("hud:" + caption); }
    void hideHud() override { events.push_back("hideHud"); }
    void showHint(const std::string& text) override { events.push_back("hint:" + text); }
    void showServerMessage(const std::string& repMsg) override { events.push_back("alert:" + repMsg); }
    void showLoginPrompt() override { events.push_back("againLogin"); }
};

struct ShopRequestTest : ::testing::Test {
    support::TempHome home;
    StoreServer store;
    ShopRequestTest() {
        AppSettings::shared().reset({{"ServerBaseURL", store.baseURL()}});
        // The timeout is set in both the constructor and the destructor because the reactions test
        // lowers it for one case; either way, the next test starts from 10 seconds.
        platform::HttpClient::setDefaultTimeout(10.0);
    }
    ~ShopRequestTest() override { platform::HttpClient::setDefaultTimeout(10.0); }

    void signInAs(const std::string& id, const std::string& storeId) {
        Session::setUserid(id);
        AddressVo record;
        record.communityId = storeId;
        // Only communityId is set; it becomes the store_id field of api requests and the community
        // field of actions.
        QV_AppCache::save(record);
    }
    // Runs the loop until the request's reply has been handled.
    void settle() { platform::RunLoop::main().settle(5.0); }
};

TEST_F(ShopRequestTest, MainInterfacePostsTheMemberAndStoreBeforeTheOperationsFields) {
    signInAs("1024", "7");
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}, {"listData", Json::array()}});
    // The member and store fields come first, then the caller's fields in the order they were set.
    ShopRequest::api("member_favorites", "favorites_list").set("curpage", "1").send([](const Json&) {}, nullptr);
    ASSERT_TRUE(store.awaitRequests(1));
    settle();
    auto req = *store.lastRequest("member_favorites/favorites_list");
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/api/index.php");
    EXPECT_EQ(req.fieldNames(), (std::vector<std::string>{"userid", "store_id", "curpage"}));
    EXPECT_EQ(req.field("userid"), "1024");
    EXPECT_EQ(req.field("store_id"), "7");
}

TEST_F(ShopRequestTest, MissingMemberAndStoreRecordAreLeftOut) {
    // An unset optional value leaves its field out, just as the missing member and store do.
    ShopRequest::api("goods", "goods_list").set("keyword", std::optional<std::string>()).send(nullptr, nullptr);
    ASSERT_TRUE(store.awaitRequests(1));
    settle();
    EXPECT_TRUE(store.requests()[0].fieldNames().empty());
}

TEST_F(ShopRequestTest, SecondInterfaceSendsTheLaunchDeviceAndAnEmptySignLast) {
    signInAs("1024", "7");
    Session::storeDevice("UUID-OF-THIS-LAUNCH");
    // The caller's sign value is dropped: sign is always sent empty and last.
    ShopRequest::action("0202", true, true).set("goodsId", "88").set("sign", "ignored").send(nullptr, nullptr);
    ASSERT_TRUE(store.awaitRequests(1));
    settle();
    auto req = store.requests()[0];
    EXPECT_EQ(req.method, "GET");
    EXPECT_EQ(req.path, "/app/product/getGoodsDetail.action");
    EXPECT_EQ(req.key, "0202");
    EXPECT_EQ(req.fieldNames(),
              (std::vector<std::string>{"device", "deviceType", "reqCode", "community", "user", "goodsId", "sign"}));
    EXPECT_EQ(req.field("device"), "UUID-OF-THIS-LAUNCH");
    EXPECT_EQ(req.field("deviceType"), "iOS");
    EXPECT_EQ(req.field("sign"), "");
}

TEST_F(ShopRequestTest, AddressesFollowTheBaseAddress) {
    // store.baseURL() ends in a slash, so the addresses append their path straight after it.
    EXPECT_EQ(apiURL("login", "aotu_login"), store.baseURL() + "api/index.php?act=login&op=aotu_login");
    EXPECT_EQ(actionURL("0210"), store.baseURL() + "app/tag/getBaseTag.action");
    // An unknown action code maps to no path.
    EXPECT_EQ(actionPath("9999"), "");
    AppSettings::shared().reset({{"ServerBaseURL", "https://shop.example/base"}});
    // This base has no trailing slash, so pageURL inserts one before the page's path.
    EXPECT_EQ(pageURL("api/index.php?act=login&op=about_body"),
              "https://shop.example/base/api/index.php?act=login&op=about_body");
}

// Every reply shape the store may send, and what the screen then shows.
TEST_F(ShopRequestTest, StandardReactionsForEveryKindOfReply) {
    const std::string key = "member_favorites/favorites_list";
    const std::string hint = std::string("hint:") + kNetworkFailureHint;
    // Only a repCode of the text "00" counts as success. A numeric 0 and a missing code are
    // refusals that alert with repMsg, which is empty when absent. "03" shows the login prompt
    // only when the options ask for it. Transport faults and bodies of the wrong kind give the
    // network hint and the failure callback, except JSON labelled text/html, which is still read.
    struct Case {
        const char* name;
        std::optional<Json> reply;
        std::optional<Fault> fault;
        std::optional<bool> handles03;  // nullopt: the default options
        std::vector<std::string> shows;  // after the loading overlay
        const char* outcome;
    } cases[] = {
        {"success", Json{{"repCode", "00"}, {"listData", {{"a", 1}}}}, {}, {}, {"hideHud"}, "success"},
        {"server message", Json{{"repCode", "05"}, {"repMsg", "库存不足"}}, {}, true,
         {"hideHud", "alert:库存不足"}, "refused"},
        {"session ended, screen handles it", Json{{"repCode", "03"}, {"repMsg", "请重新登录"}}, {}, true,
         {"hideHud", "againLogin"}, "refused"},
        {"session ended, by default an ordinary refusal", Json{{"repCode", "03"}, {"repMsg", "请重新登录"}}, {}, {},
         {"hideHud", "alert:请重新登录"}, "refused"},
        {"numeric code", Json{{"repCode", 0}, {"repMsg", "x"}}, {}, {}, {"hideHud", "alert:x"}, "refused"},
        {"no code at all", Json{{"listData", 1}}, {}, {}, {"hideHud", "alert:"}, "refused"},
        {"JSON labelled text/html", Json{{"repCode", "00"}}, Fault::jsonAsTextHtml(), {}, {"hideHud"}, "success"},
        {"array instead of envelope", Json::array({1, 2}), {}, {}, {"hideHud", hint}, "failed"},
        {"HTTP 500", Json{{"repCode", "00"}}, Fault::httpStatus(500), {}, {"hideHud", hint}, "failed"},
        {"not JSON", std::nullopt, Fault::notJsonBody(), {}, {"hideHud", hint}, "failed"},
        {"empty body", std::nullopt, Fault::emptyBody(), {}, {"hideHud", hint}, "failed"},
        {"text/plain", Json{{"repCode", "00"}}, Fault::contentType("text/plain"), {}, {"hideHud", hint}, "failed"},
        {"connection closed", std::nullopt, Fault::closeConnection(), {}, {"hideHud", hint}, "failed"},
        {"too slow", Json{{"repCode", "00"}}, Fault::hold(), {}, {"hideHud", hint}, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a clean server, so an earlier reply or fault does not carry over.
        store.reset();
        if (c.reply) store.reply(key, *c.reply);
        if (c.fault) store.fault(key, *c.fault);
        // Only the held reply runs into the time-out; the others answer however slow the machine.
        platform::HttpClient::setDefaultTimeout(c.fault && c.fault->kind == Fault::Kind::Hold ? 0.5 : 10.0);
        auto screen = std::make_shared<RecordingScreen>();
        std::string outcome;
        StandardOptions options;
        if (c.handles03) options.handlesSessionEnd = *c.handles03;
        bool sent = sendStandard(ShopRequest::api("member_favorites", "favorites_list"), screen, options,
                                 {[&](const Json&) { outcome = "success"; }, [&](const Json&) { outcome = "refused"; },
                                  [&] { outcome = "failed"; }});
        ASSERT_TRUE(sent);
        // Waits at most 5 seconds for any one of the three callbacks to set the outcome.
        platform::RunLoop::main().runUntil([&] { return !outcome.empty(); }, 5.0);
        // Every row first shows the loading overlay with kLoadingCaption.
        std::vector<std::string> expected{std::string("hud:") + kLoadingCaption};
        expected.insert(expected.end(), c.shows.begin(), c.shows.end());
        EXPECT_EQ(screen->events, expected);
        EXPECT_EQ(outcome, c.outcome);
        // Releases a held reply so the server is not stuck on it for the next row.
        store.release(key);
    }
}

TEST_F(ShopRequestTest, LoginGateStopsAGuestBeforeAnythingIsSent) {
    // A member id of "0" is a guest, which the gate stops.
    Session::setUserid("0");
    auto screen = std::make_shared<RecordingScreen>();
    StandardOptions options;
    options.loginGate = true;
    // sendStandard returns false and shows only the login prompt, with no loading overlay.
    EXPECT_FALSE(sendStandard(ShopRequest::api("member_favorites", "favorites_add"), screen, options, {}));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"againLogin"}));
    settle();
    EXPECT_EQ(store.requestCount(), 0u);
}

TEST_F(ShopRequestTest, AClosedScreenGetsItsReplyOnlyWhenTheReplyKeepsItAlive) {
    store.reply("index/index", {{"repCode", "00"}});
    for (bool keep : {false, true}) {
        int handled = 0;
        auto screen = std::make_shared<RecordingScreen>();
        std::weak_ptr<RecordingScreen> weak = screen;
        StandardOptions options;
        options.keepScreenAlive = keep;
        sendStandard(ShopRequest::api("index", "index"), screen, options, {[&](const Json&) { ++handled; }, {}, {}});
        // The test drops its own reference at once, so only the request can still hold the screen.
        screen.reset();
        // With keepScreenAlive the request holds the screen; without it, the weak pointer expires
        // right away.
        EXPECT_EQ(weak.expired(), !keep);
        store.clearLog();
        ASSERT_TRUE(store.awaitRequests(1));
        settle();
        // The handler runs only for the kept screen; for the closed one the reply is dropped.
        EXPECT_EQ(handled, keep ? 1 : 0);
        EXPECT_TRUE(weak.expired());  // released once the reply ran
    }
}

TEST_F(ShopRequestTest, ImageUploadSendsThePictureTwiceUnderImgFile) {
    signInAs("1024", "7");
    store.reply("member_index/upheadimg", {{"repCode", "00"}, {"listData", "http://img/1.jpg"}});
    // The explicit length of 14 keeps the embedded zero byte, so the upload must send the bytes
    // whole.
    const std::string jpeg("\xFF\xD8\xFF\xE0jpegdata\0\x01", 14);
    Json reply;
    ShopRequest::api("member_index", "upheadimg").upload(jpeg, [&](const Json& r) { reply = r; }, nullptr);
    platform::RunLoop::main().runUntil([&] { return !reply.is_null(); }, 5.0);
    EXPECT_EQ(reply["listData"], "http://img/1.jpg");
    auto req = *store.lastRequest("member_index/upheadimg");
    // The member and store fields come first, then the picture twice: once with no file name, once
    // as iconImg.png with content type imgFile.
    ASSERT_EQ(req.parts.size(), 4u);
    EXPECT_EQ(req.parts[0].name, "userid");
    EXPECT_EQ(req.parts[1].name, "store_id");
    EXPECT_EQ(req.parts[2].name, "imgFile");
    EXPECT_EQ(req.parts[2].fileName, "");
    EXPECT_EQ(req.parts[2].data, jpeg);
    EXPECT_EQ(req.parts[3].name, "imgFile");
    EXPECT_EQ(req.parts[3].fileName, "iconImg.png");
    EXPECT_EQ(req.parts[3].contentType, "imgFile");
    EXPECT_EQ(req.parts[3].data, jpeg);
}

TEST(Pager, PagesStepAndMergeAsTheListsExpect) {
    Pager pager;
    std::vector<int> rows;
    pager.merge(rows, {1, 2});
    // Starting from page "1", loadMore raises the page before the next pull, here to "2".
    pager.loadMore();
    EXPECT_EQ(pager.page, "2");
    pager.merge(rows, {3});
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    // An empty page keeps the rows and the raised page; the next pull asks for the one after.
    pager.loadMore();
    pager.merge(rows, {});
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    // The page goes from "3" to "4".
    pager.loadMore();
    EXPECT_EQ(pager.page, "4");
    // A failed page 4 steps back to 3; a failed page 1 stays 1.
    pager.stepBack();
    EXPECT_EQ(pager.page, "3");
    // A pull-down with an empty page keeps the old rows; a non-empty one replaces them.
    pager.loadNew();
    pager.merge(rows, {});
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    pager.merge(rows, {9});
    EXPECT_EQ(rows, (std::vector<int>{9}));
    pager.stepBack();
    EXPECT_EQ(pager.page, "1");
    // The page after a refresh is appended, not another refresh.
    pager.loadMore();
    EXPECT_EQ(pager.page, "2");
    // After loadMore, merge appends again.
    pager.merge(rows, {10});
    EXPECT_EQ(rows, (std::vector<int>{9, 10}));
}

}  // namespace
