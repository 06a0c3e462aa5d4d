#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

using namespace platform;
using support::Fault;
using Json = HttpClient::Json;

namespace {

// The loopback store as the tests of every screen will lean on it.
class StoreServerTest : public ::testing::Test {
  protected:
    // The reply (or the failure's kind) of one request, sent through the real client.
    std::string ask(const std::string& path, const Params& fields = {}, bool get = false) {
        std::optional<std::string> answer;
        auto done = [&](const Json& json) { answer = json.dump(); };
        auto failed = [&](const HttpError& e) {
            answer = "failure " + std::to_string(static_cast<int>(e.kind));
        };
        auto client = HttpClient::create();
        if (get) {
            client->GET(store.baseURL() + path, fields, done, failed);
        } else {
            client->POST(store.baseURL() + path, fields, done, failed);
        }
        RunLoop::main().runUntil([&] { return answer.has_value(); }, 15.0);
        return answer.value_or("no callback");
    }

    support::TempHome home;
    support::StoreServer store;
};

const std::string kCart = "api/index.php?act=member_cart&op=cart_list";
const std::string kFailure =
    "failure " + std::to_string(static_cast<int>(HttpError::Kind::NoConnection));

TEST_F(StoreServerTest, ASequenceAnswersInOrderAndRepeatsItsLastReply) {
    store.replySequence("member_cart/cart_list", {Json{{"page", 1}}, Json{{"page", 2}}});
    EXPECT_EQ(ask(kCart), R"({"page":1})");
    EXPECT_EQ(ask(kCart), R"({"page":2})");
    EXPECT_EQ(ask(kCart), R"({"page":2})");
    store.reply("member_cart/cart_list", Json{{"page", 9}});
    EXPECT_EQ(ask(kCart), R"({"page":9})");
}

TEST_F(StoreServerTest, AnUnscriptedOperationSaysSoInItsReply) {
    EXPECT_EQ(ask("api/index.php?act=member_cart&op=cart_edit_quantity"),
              R"({"repCode":"99","repMsg":"未配置 member_cart/cart_edit_quantity"})");
    store.defaultReply(Json{{"repCode", "00"}});
    EXPECT_EQ(ask(kCart), R"({"repCode":"00"})");
    store.defaultReply(std::nullopt);
    EXPECT_EQ(ask(kCart), R"({"repCode":"99","repMsg":"未配置 member_cart/cart_list"})");
}

TEST_F(StoreServerTest, AFaultForSomeRequestsLeavesTheScriptToTheRequestsAfterThem) {
    store.replySequence("member_cart/cart_list", {Json{{"page", 1}}, Json{{"page", 2}}});
    // A hang-up says nothing, so the first reply is still waiting for the retry.
    store.fault("member_cart/cart_list", Fault::closeConnection(), 2);
    EXPECT_EQ(ask(kCart), kFailure);
    EXPECT_EQ(ask(kCart), kFailure);
    EXPECT_EQ(ask(kCart), R"({"page":1})");
    store.fault("member_cart/cart_list", Fault::closeConnection());
    EXPECT_EQ(ask(kCart), kFailure);
    store.clearFault("member_cart/cart_list");
    EXPECT_EQ(ask(kCart), R"({"page":2})");
    EXPECT_EQ(store.requestCount("member_cart/cart_list"), 5u);
}

TEST_F(StoreServerTest, SecondInterfaceRequestsAreKeyedByTheirCodeOrElseByTheirPath) {
    store.reply("0202", Json{{"goods", "奶粉"}});
    store.reply("app/tag/getBaseTag.action", Json{{"tags", Json::array()}});
    EXPECT_EQ(ask("app/product/getGoodsDetail.action", {{"reqCode", "0202"}}, true),
              R"({"goods":"奶粉"})");
    EXPECT_EQ(ask("app/tag/getBaseTag.action", {{"reqCode", "0210"}}, true), R"({"tags":[]})");

    auto detail = store.lastRequest("0202");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->path, "/app/product/getGoodsDetail.action");
    EXPECT_EQ(store.requestsFor("app/tag/getBaseTag.action").size(), 1u);
    EXPECT_EQ(store.lastRequest("0210")->field("reqCode"), "0210");
    EXPECT_FALSE(store.lastRequest("0210")->has("sign"));
}

TEST_F(StoreServerTest, PagesAreServedByExactAddressOrByPath) {
    store.page("api/index.php?act=login&op=about_body", R"({"about":"关于我们"})");
    store.page("help.html", R"({"help":1})", "text/plain");
    const std::string badType =
        "failure " + std::to_string(static_cast<int>(HttpError::Kind::BadContentType));
    EXPECT_EQ(ask("api/index.php?act=login&op=about_body", {}, true), R"({"about":"关于我们"})");
    EXPECT_EQ(ask("help.html", {{"x", "1"}}, true), badType);  // served as text/plain
    // The same address with another query is an operation like any other.
    EXPECT_EQ(ask("api/index.php?act=login&op=help_body"),
              R"({"repCode":"99","repMsg":"未配置 login/help_body"})");
    EXPECT_EQ(store.requests().size(), 3u);
    // A page meets its operation's fault, as a scripted reply does.
    store.fault("login/about_body", Fault::closeConnection(), 1);
    EXPECT_EQ(ask("api/index.php?act=login&op=about_body", {}, true), kFailure);
    EXPECT_EQ(ask("api/index.php?act=login&op=about_body", {}, true), R"({"about":"关于我们"})");
}

TEST_F(StoreServerTest, AHeldRequestAnswersOnlyOnceReleasedAndLaterOnesAtOnce) {
    store.reply("member_cart/cart_list", Json{{"page", 1}});
    store.fault("member_cart/cart_list", Fault::hold());
    std::optional<std::string> held;
    HttpClient::create()->POST(
        store.baseURL() + kCart, {}, [&](const Json& json) { held = json.dump(); },
        [&](const HttpError&) { held = "failure"; });
    ASSERT_TRUE(store.awaitRequests("member_cart/cart_list", 1));
    EXPECT_FALSE(held);
    store.release("member_cart/cart_list");
    RunLoop::main().runUntil([&] { return held.has_value(); }, 15.0);
    EXPECT_EQ(held, R"({"page":1})");
    EXPECT_EQ(ask(kCart), R"({"page":1})");
}

TEST_F(StoreServerTest, WaitingFromAnotherThreadSeesRequestsAsTheyArrive) {
    EXPECT_FALSE(store.waitForRequests(1, 0.05));
    bool arrived = false;
    std::thread waiter([&] { arrived = store.waitForRequests(1, 5.0); });
    ask(kCart);
    waiter.join();
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(store.awaitRequests("member_cart/cart_list", 1, 0.1));
    store.clearLog();
    EXPECT_EQ(store.requestCount(), 0u);
    EXPECT_FALSE(store.awaitRequests(1, 0.05));
}

}  // namespace
