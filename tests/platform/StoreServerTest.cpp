#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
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

// A connection to the store on `port` that carries one request and then
// stays open, as the client's pool keeps it.
int keptConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string request =
        "GET /api/index.php?act=member_cart&op=cart_list HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // A failure shows as a request that never arrives.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

// Whether the other end closed `fd` within two seconds, once what it sent was read.
bool closedByStore(int fd) {
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0) return false;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return true;
    }
}

// The client keeps up to six connections to the store between requests, and
// a test may hold requests on others: the store must go on taking new ones
// beside them, and end at once with them still open.
TEST(StoreServerConnections, KeptConnectionsNeitherHoldBackANewOneNorTheStoresEnd) {
    support::TempHome home;
    auto store = std::make_unique<support::StoreServer>();
    store->reply("member_cart/cart_list", Json{{"page", 1}});
    std::vector<int> kept;
    for (std::size_t i = 1; i <= 12; ++i) {
        kept.push_back(keptConnection(store->port()));
        ASSERT_TRUE(store->waitForRequests(i));
    }

    std::optional<std::string> answer;
    auto client = HttpClient::create();
    client->timeout = 5;
    client->POST(
        store->baseURL() + kCart, {}, [&](const Json& json) { answer = json.dump(); },
        [&](const HttpError& e) { answer = "failure " + e.description; });
    RunLoop::main().runUntil([&] { return answer.has_value(); }, 15.0);
    EXPECT_EQ(answer, R"({"page":1})");

    // The store keeps an idle connection for a minute; its end must not wait for that.
    const auto start = std::chrono::steady_clock::now();
    store.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    for (int fd : kept) {
        EXPECT_TRUE(closedByStore(fd));
        ::close(fd);
    }
}

}  // namespace
