/*
 * Checks the HTTP client against local test servers. It covers form, multipart and GET encoding,
 * exactly one callback per request for every way a store can fail, a client's lifetime while in
 * flight, and log lines that carry no values. It also covers how reads and promises differ in
 * connection reuse, in resending after a lost connection and in following redirects. Most tests
 * drive HttpClient through Outcome, which records both callbacks and pumps RunLoop::main until
 * they ran and no transfer is left. The HTTPS and HTTP/2 tests build one transfer with
 * TrustedRequest instead, so the test's own certificate can be trusted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Params.h"
#include "platform/net/Reachability.h"
#include "platform/net/Transfer.h"
#include "server/SelfSignedCertificate.h"
#include "support/Http2PictureServer.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

using namespace platform;
using support::Fault;
using support::Fields;
using Json = HttpClient::Json;

namespace {

// Paths relative to the store's base URL. The store keys each arrival by its act and op, so this
// one is replied to, faulted and looked up as "member_favorites/favorites_list".
const std::string kFavourites = "api/index.php?act=member_favorites&op=favorites_list";
// Used by the time-limit test, which redirects this address back to itself with an extra query
// field.
const std::string kCart = "api/index.php?act=member_cart&op=cart_list";

// What came back to a request's two callbacks.
struct Outcome {
    // Counts both callbacks together, so calls == 1 after await shows that exactly one of success
    // or failure ran.
    int calls = 0;
    std::optional<Json> json;
    std::optional<HttpError> error;

    // The returned callbacks capture this Outcome by pointer. It must outlive the request and must
    // not be copied or moved while one is in flight, so each test keeps it on the stack until
    // await returns.
    HttpClient::Success success() {
        return [this](const Json& reply) {
            ++calls;
            // Keeps the latest reply. A second success would overwrite it silently, which is why
            // calls is counted as well.
            json = reply;
        };
    }
    HttpClient::Failure failure() {
        return [this](const HttpError& e) {
            ++calls;
            error = e;
        };
    }
    // Waits for the first callback, then until no transfer is left in flight,
    // so a second callback would show.
    bool await(double seconds = 5.0) {
        // runUntil's result says whether a callback came within the limit, and that is what tests
        // assert. settle only drains what is left, so a late second callback still lands in calls
        // before the checks run.
        const bool called = RunLoop::main().runUntil([this] { return calls > 0; }, seconds);
        RunLoop::main().settle(seconds);
        return called;
    }
};

// Shared fixture for the HttpClient tests. Members are built in declaration order, home before
// store, and destroyed in reverse.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Captures every log line in console, so tests can count the lines and search them for
        // values that must not appear.
        Log::setSink([this](const std::string& line) { console.push_back(line); });
    }
    // Clears the sink before console is destroyed with the fixture. A sink left in place would
    // write into a freed vector at the next log call.
    void TearDown() override { Log::setSink(nullptr); }

    // Paths are given without a leading slash, so baseURL ends with one: url("api/index.php")
    // arrives with path "/api/index.php".
    std::string url(const std::string& path) const { return store.baseURL() + path; }

    support::TempHome home;
    support::StoreServer store;
    std::vector<std::string> console;
};

// Traces three rules of Params. An empty optional removes store_id, setting userid again changes
// its value but keeps it first, and a new key goes to the end, giving userid, curpage, goods.
// Encoding writes each UTF-8 byte as %XX and a space as %20 rather than +. It escapes & = + / and
// leaves ~ . _ - as they are.
TEST(Params, SettingAKeyAgainReplacesItInPlaceAndAMissingValueLeavesItOut) {
    Params params{{"userid", "7"}, {"store_id", "3"}, {"curpage", "1"}};
    params.set("store_id", std::optional<std::string>{});
    params.set("userid", "8");
    params.set("goods", std::optional<std::string>{"奶粉"});
    EXPECT_EQ(params.items(),
              (std::vector<Params::Item>{{"userid", "8"}, {"curpage", "1"}, {"goods", "奶粉"}}));
    EXPECT_EQ(params.encoded(), "userid=8&curpage=1&goods=%E5%A5%B6%E7%B2%89");
    EXPECT_EQ(Params::percentEncode("a b&c=d+e/~._-"), "a%20b%26c%3Dd%2Be%2F~._-");
}

TEST_F(HttpClientTest, FormPostArrivesWithItsFieldsInOrderAndIntact) {
    // The dump comparison below also checks that the reply's key order survives parsing: repCode
    // stays before listData.
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}, {"listData", {1, 2}}});
    // Each value carries something form encoding must escape: spaces, &, =, +, %, non-ASCII text,
    // and one empty value that must still arrive as a field.
    const Fields fields{{"userid", "1024"}, {"store_id", "5"},   {"goods_name", "婴儿 奶粉 & 尿布"},
                        {"expr", "a=b+c"},  {"note", "100% 纯"}, {"empty", ""}};
    Params params;
    // Fields are inserted in the order they appear in fields, so the store's form must match it
    // field for field.
    for (const auto& [key, value] : fields) params.set(key, value);

    Outcome outcome;
    // The client is a temporary; the request keeps itself alive, as a later test checks.
    HttpClient::create()->POST(url(kFavourites), params, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.await());

    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.json);
    EXPECT_EQ(outcome.json->dump(), R"({"repCode":"00","listData":[1,2]})");
    auto received = store.lastRequest("member_favorites/favorites_list");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "POST");
    // Only the path is compared here. act and op travel in the query, which the store already used
    // to key the request.
    EXPECT_EQ(received->path, "/api/index.php");
    EXPECT_EQ(received->contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received->form, fields);
}

// Each case gives a path, the query to add, and the fields the store must see, in order. Fields
// already in the address come first, a trailing ? with nothing after it adds nothing, and an empty
// query leaves the address's own fields alone.
TEST_F(HttpClientTest, GetAppendsTheQueryToWhatTheAddressAlreadyCarries) {
    struct Case {
        std::string path;
        Params query;
        Fields expected;
    };
    const std::vector<Case> cases{
        {"app/tag/getBaseTag.action",
         {{"reqCode", "0210"}, {"sign", ""}},
         {{"reqCode", "0210"}, {"sign", ""}}},
        {"app/product/getGoodsDetail.action?shop=2",
         {{"reqCode", "0202"}, {"goodsId", "中 文"}},
         {{"shop", "2"}, {"reqCode", "0202"}, {"goodsId", "中 文"}}},
        {"app/product/getGoodsList.action?", {{"reqCode", "0201"}}, {{"reqCode", "0201"}}},
        {"app/product/getGoodsList.action?pageNo=1", {}, {{"pageNo", "1"}}},
    };
    for (const Case& c : cases) {
        // Cleared per case, so requests() holds only this case's request and its size must be 1.
        store.clearLog();
        Outcome outcome;
        HttpClient::create()->GET(url(c.path), c.query, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.await()) << c.path;
        auto requests = store.requests();
        ASSERT_EQ(requests.size(), 1u) << c.path;
        EXPECT_EQ(requests[0].method, "GET");
        // find('?') gives npos for a path without a query, and substr then keeps the whole path.
        // For example, "app/product/getGoodsDetail.action?shop=2" gives
        // "/app/product/getGoodsDetail.action".
        EXPECT_EQ(requests[0].path, "/" + c.path.substr(0, c.path.find('?')));
        EXPECT_EQ(requests[0].query, c.expected) << c.path;
        // A GET must send nothing in a form body.
        EXPECT_TRUE(requests[0].form.empty());
    }
}

TEST_F(HttpClientTest, MultipartSendsFieldsFirstThenThePartsAsGiven) {
    store.reply("member_index/upheadimg", {{"repCode", "00"}, {"listData", "http://img/1.jpg"}});
    // The explicit length of 16 keeps the bytes after the embedded zero bytes. The constructor
    // that takes a plain C string would stop at the first one.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n--x", 16);
    auto client = HttpClient::create();
    Outcome outcome;
    // Two fields and two parts. The first part has no file name or type, the second has both, and
    // both carry the same bytes, so the store must see four parts with the fields first.
    client->POSTMultipart(url("api/index.php?act=member_index&op=upheadimg"),
                          {{"store_id", "5"}, {"userid", "1024"}},
                          {{"imgFile", "", "", jpeg}, {"imgFile", "iconImg.png", "imgFile", jpeg}},
                          outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.await());
    ASSERT_TRUE(outcome.json) << (outcome.error ? outcome.error->description : "");

    auto received = store.lastRequest("member_index/upheadimg");
    ASSERT_TRUE(received);
    // rfind from position 0 only tests whether the type starts with the prefix, since the test
    // does not fix the boundary itself.
    EXPECT_EQ(received->contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(received->parts.size(), 4u);
    const std::vector<support::UploadedPart> expected{{"store_id", "", "", "5"},
                                                      {"userid", "", "", "1024"},
                                                      {"imgFile", "", "", jpeg},
                                                      {"imgFile", "iconImg.png", "imgFile", jpeg}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received->parts[i].name, expected[i].name) << i;
        EXPECT_EQ(received->parts[i].fileName, expected[i].fileName) << i;
        EXPECT_EQ(received->parts[i].contentType, expected[i].contentType) << i;
        EXPECT_EQ(received->parts[i].data, expected[i].data) << i;
    }
    // Reads userid back through the store's own lookup as well as through the part list.
    EXPECT_EQ(received->field("userid"), "1024");
}

// A promise or a read alike: one callback, and the request arrives once
// whatever the store answered. Where it hung up in the middle of its reply, a
// read went once more, on a new connection, and was cut off again.
TEST_F(HttpClientTest, EveryFaultOfTheStoreEndsInExactlyOneCallbackAndOneArrival) {
    // One way the store misbehaves, the error kind that must result, and the HTTP status the error
    // carries. Status 0 stands where no reply status is expected.
    struct Case {
        const char* name;
        Fault fault;
        std::optional<HttpError::Kind> failure;  // none: success
        long status;
    };
    // Time-outs, hang-ups and bad statuses fail as such. A 200 whose body is not JSON, an empty
    // one included, is NotJson. A missing or text/plain type is refused, while text/html and a
    // mixed-case type with a charset parameter are accepted.
    const std::vector<Case> cases{
        {"time-out", Fault::hold(), HttpError::Kind::TimedOut, 0},
        {"hang-up", Fault::closeConnection(), HttpError::Kind::NoConnection, 0},
        {"server error", Fault::httpStatus(500), HttpError::Kind::BadStatus, 500},
        {"not found", Fault::httpStatus(404), HttpError::Kind::BadStatus, 404},
        {"not JSON", Fault::notJsonBody(), HttpError::Kind::NotJson, 200},
        {"empty body", Fault::emptyBody(), HttpError::Kind::NotJson, 200},
        {"text/plain", Fault::contentType("text/plain"), HttpError::Kind::BadContentType, 200},
        {"no type", Fault::contentType(""), HttpError::Kind::BadContentType, 200},
        {"JSON as text/html", Fault::jsonAsTextHtml(), std::nullopt, 0},
        {"type in capitals", Fault::contentType("Text/JavaScript; charset=UTF-8"), std::nullopt, 0},
    };
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}});
    // Every case runs once as a promise and once as a read, twenty requests in all, against the
    // one reply registered before the loop.
    for (const RequestKind kind : {RequestKind::Promise, RequestKind::Read})
    for (const Case& c : cases) {
        SCOPED_TRACE(kind == RequestKind::Read ? "read" : "promise");
        // Clearing the log lets requestCount below count this request and its resends alone.
        store.clearLog();
        store.fault("member_favorites/favorites_list", c.fault);
        auto client = HttpClient::create();
        client->kind = kind;
        // Only the held request runs into the time-out; the others answer however slow the machine.
        if (c.fault.kind == Fault::Kind::Hold) client->timeout = 0.5;
        Outcome outcome;
        client->POST(url(kFavourites), {{"userid", "1"}}, outcome.success(), outcome.failure());
        // await also settles the loop, so a duplicate callback caused by a resend would be counted
        // before the check.
        ASSERT_TRUE(outcome.await()) << c.name;
        EXPECT_EQ(outcome.calls, 1) << c.name;
        // A read whose connection was closed mid-reply goes once more, so it arrives twice. Every
        // other combination arrives once, a promise that was hung up on included.
        const bool readCutOff = kind == RequestKind::Read && c.fault.kind == Fault::Kind::CloseConnection;
        EXPECT_EQ(store.requestCount(), readCutOff ? 2u : 1u) << c.name;
        if (c.failure) {
            ASSERT_TRUE(outcome.error) << c.name;
            EXPECT_EQ(outcome.error->kind, *c.failure)
                << c.name << ": " << outcome.error->description;
            EXPECT_EQ(outcome.error->status, c.status) << c.name;
        } else {
            ASSERT_TRUE(outcome.json) << c.name << ": " << outcome.error->description;
            EXPECT_EQ((*outcome.json)["repCode"], "00") << c.name;
        }
        // Lets the held request finish at the store, so the time-out case leaves nothing waiting
        // for the next case.
        store.release("member_favorites/favorites_list");
    }
    // After twenty requests the main loop must hold no transfer, so none is left over from a
    // resend or a time-out.
    EXPECT_EQ(RunLoop::main().transfersInFlight(), 0u);
}

TEST_F(HttpClientTest, UnreachableServersFailWithNoConnection) {
    const std::string port = std::to_string(support::StoreServer::closedPort());
    // The first two addresses use closedPort with both schemes. The third reaches the live
    // plain-HTTP store over TLS, and the fourth uses a scheme the client does not speak. Each must
    // end in one NoConnection callback.
    const std::vector<std::string> addresses{
        "http://127.0.0.1:" + port + "/api/index.php?act=a&op=b",
        "https://127.0.0.1:" + port + "/api/index.php?act=a&op=b",
        // The loopback store speaks plain HTTP: no TLS handshake, no reply.
        "https://127.0.0.1:" + std::to_string(store.port()) + "/api/index.php?act=a&op=b",
        "ftp://127.0.0.1:" + port + "/",
    };
    // A fresh Outcome per address keeps one address's callback from counting toward the next.
    for (const std::string& address : addresses) {
        Outcome outcome;
        HttpClient::create()->POST(address, {}, outcome.success(), outcome.failure());
        ASSERT_TRUE(outcome.await()) << address;
        EXPECT_EQ(outcome.calls, 1) << address;
        ASSERT_TRUE(outcome.error) << address;
        EXPECT_EQ(outcome.error->kind, HttpError::Kind::NoConnection) << address;
    }
}

// The caller's only shared_ptr goes at the end of the block. weak shows the client still alive
// while the store holds the request, and gone once the callback has run.
TEST_F(HttpClientTest, TheRequestLivesOnAfterTheCallerLetGoUntilItsCallbackRan) {
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}});
    // Holding the reply keeps the request in flight long enough to look at weak both before and
    // after the request reached the store.
    store.fault("member_favorites/favorites_list", Fault::hold());
    Outcome outcome;
    std::weak_ptr<HttpClient> weak;
    {
        auto client = HttpClient::create();
        weak = client;
        client->POST(url(kFavourites), {}, outcome.success(), outcome.failure());
    }
    EXPECT_FALSE(weak.expired());
    // Waiting for the arrival shows the request is past sending, not merely queued, when its
    // liveness is checked again.
    ASSERT_TRUE(store.awaitRequests("member_favorites/favorites_list", 1));
    EXPECT_FALSE(weak.expired());
    store.release("member_favorites/favorites_list");
    ASSERT_TRUE(outcome.await());
    EXPECT_TRUE(outcome.json);
    // Expired right after await shows that whatever kept the client alive let it go once its
    // callback ran.
    EXPECT_TRUE(weak.expired());
}

// Two checks. A success callback that throws must neither turn into a failure callback nor end the
// loop. Log lines of requests carry the method and path but none of the query or form values.
TEST_F(HttpClientTest, ACallbackThatThrowsStaysInsideTheRequestAndTheConsoleKeepsNoValues) {
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}});
    int failures = 0;
    bool thrown = false;
    HttpClient::create()->POST(
        url(kFavourites), {{"userid", "secret-member-4711"}},
        [&](const Json&) {
            thrown = true;
            throw std::runtime_error("screen bug");
        },
        [&](const HttpError&) { ++failures; });
    // runUntil could not return true if the exception had left the loop, so reaching the next line
    // shows it was contained.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return thrown; }, 5.0));
    // The throw is not reported as a failure either.
    EXPECT_EQ(failures, 0);

    store.fault("member_favorites/favorites_list", Fault::httpStatus(500));
    Outcome outcome;
    // The secret goes into both the query and the body. The address's act= must not appear in the
    // log either, so a line may hold only the path.
    HttpClient::create()->POST(url(kFavourites) + "&userid=secret-member-4711",
                               {{"userid", "secret-member-4711"}}, outcome.success(),
                               outcome.failure());
    ASSERT_TRUE(outcome.await());
    // Two lines for the two requests, the one whose callback threw and this one, each naming
    // method and path.
    ASSERT_EQ(console.size(), 2u);
    EXPECT_NE(console[0].find("POST /api/index.php"), std::string::npos) << console[0];
    EXPECT_NE(console[1].find("POST /api/index.php"), std::string::npos) << console[1];
    for (const std::string& line : console) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("act="), std::string::npos) << line;
    }
}

// Two per-client settings: maxBodyBytes caps the reply, and acceptableContentTypes replaces the
// types that are accepted.
TEST_F(HttpClientTest, AReplyLargerThanTheBoundIsNotJsonAndTheUploadsOwnTypesApply) {
    // listData alone is 4096 bytes, four times the 1024-byte cap set below, so the body is over
    // the bound whatever else it holds.
    store.reply("member_favorites/favorites_list",
                {{"repCode", "00"}, {"listData", std::string(4096, 'x')}});
    auto client = HttpClient::create();
    client->maxBodyBytes = 1024;
    Outcome big;
    client->POST(url(kFavourites), {}, big.success(), big.failure());
    ASSERT_TRUE(big.await());
    ASSERT_TRUE(big.error);
    // An over-long body is reported as NotJson, not as a kind of its own.
    EXPECT_EQ(big.error->kind, HttpError::Kind::NotJson);

    store.fault("member_favorites/favorites_list", Fault::contentType("text/javascript"));
    auto upload = HttpClient::create();
    // text/javascript, which the defaults accepted in the type-in-capitals case, is not in this
    // list, so the reply with that type is refused.
    upload->acceptableContentTypes = {"text/json", "text/html", "application/json"};
    Outcome refused;
    // Sends no fields and no parts; only the reply's type matters here.
    upload->POSTMultipart(url(kFavourites), {}, {}, refused.success(), refused.failure());
    ASSERT_TRUE(refused.await());
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, HttpError::Kind::BadContentType);
}

TEST_F(HttpClientTest, RequestsInFlightTogetherEachGetTheirOwnReply) {
    // The first arrival is to get n=1 and the second n=2, whichever finishes first.
    store.replySequence("0202", {{{"repCode", "00"}, {"n", 1}}, {{"repCode", "00"}, {"n", 2}}});
    store.fault("0202", Fault::hold(), 1);  // the first is overtaken by the second
    Outcome first, second;
    HttpClient::create()->GET(url("app/product/getGoodsDetail.action"), {{"reqCode", "0202"}},
                              first.success(), first.failure());
    // The second request is sent only after the first has arrived, so their order at the store is
    // fixed.
    ASSERT_TRUE(store.awaitRequests("0202", 1));
    HttpClient::create()->GET(url("app/product/getGoodsDetail.action"), {{"reqCode", "0202"}},
                              second.success(), second.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return second.calls > 0; }, 5.0));
    // The first is still held when the second has completed, so they finish in the reverse of the
    // order they were sent in.
    EXPECT_EQ(first.calls, 0);
    store.release("0202");
    ASSERT_TRUE(first.await());
    // Each reply reached its own request, even though they completed in reverse order.
    EXPECT_EQ((*first.json)["n"], 1);
    EXPECT_EQ((*second.json)["n"], 2);
}

// How a test sends one request: a form POST, a multipart upload or a GET,
// as a promise or a read.
struct Sending {
    // Label used in SCOPED_TRACE.
    const char* name;
    enum class Method { Form, Upload, Get } method;
    RequestKind kind;

    // Creates a fresh client for each call, so no setting carries from one request to the next.
    // All three methods send pay_sn=P1, and the upload adds one part.
    void send(const std::string& address, Outcome& outcome) const {
        auto client = HttpClient::create();
        client->kind = kind;
        switch (method) {
            case Method::Form:
                client->POST(address, {{"pay_sn", "P1"}}, outcome.success(), outcome.failure());
                break;
            case Method::Upload:
                client->POSTMultipart(address, {{"pay_sn", "P1"}}, {{"imgFile", "a.png", "image/png", "png"}},
                                      outcome.success(), outcome.failure());
                break;
            case Method::Get:
                client->GET(address, {{"pay_sn", "P1"}}, outcome.success(), outcome.failure());
                break;
        }
    }
};

// The store read the promise, then let the connection go without a word of
// reply: whether it applied it the client cannot know, so it never sends it
// again on its own, whatever its method. The caller hears of a lost
// connection once; its next request goes once. A promise travels on a
// connection opened for it, never on one the store may have let go.
TEST_F(HttpClientTest, APromiseLostUnansweredIsNotSentAgainWhateverItsMethod) {
    // Key under which the store logs and faults this address.
    const std::string key = "member_order/checkstand_save";
    const std::string address = url("api/index.php?act=member_order&op=checkstand_save");
    store.reply(key, {{"repCode", "00"}});
    const Sending sendings[] = {{"form", Sending::Method::Form, RequestKind::Promise},
                                {"multipart", Sending::Method::Upload, RequestKind::Promise},
                                {"GET", Sending::Method::Get, RequestKind::Promise}};
    const std::pair<const char*, Fault> losses[] = {{"close", Fault::closeUnanswered()},
                                                    {"reset", Fault::resetUnanswered()}};
    // Six rounds: three ways of sending times two ways of losing the connection.
    for (const Sending& sending : sendings) {
        for (const auto& [name, fault] : losses) {
            SCOPED_TRACE(std::string(sending.name) + " " + name);
            store.clearLog();
            // Counted before the first send, so the difference below covers all three requests of
            // this round.
            const std::size_t connections = store.acceptedConnections();
            Outcome answered, lost, next;
            sending.send(address, answered);  // leaves its connection kept
            ASSERT_TRUE(answered.await());
            EXPECT_TRUE(answered.json);
            // Count 1: only the next arrival is lost, and the third request is answered normally.
            store.fault(key, fault, 1);
            sending.send(address, lost);
            ASSERT_TRUE(lost.await());
            EXPECT_EQ(lost.calls, 1);
            ASSERT_TRUE(lost.error);
            EXPECT_EQ(lost.error->kind, HttpError::Kind::NoConnection);
            // Two arrivals, the answered one and the lost one once, so no resend went out while
            // the caller waited.
            EXPECT_EQ(store.requestCount(key), 2u);
            sending.send(address, next);
            ASSERT_TRUE(next.await());
            EXPECT_TRUE(next.json);
            const auto sent = store.requestsFor(key);
            ASSERT_EQ(sent.size(), 3u);
            // None was sent on a kept connection, not even the request right after the loss.
            for (const auto& request : sent) EXPECT_FALSE(request.reusedConnection);
            // Three requests and three new connections: each promise opened its own.
            EXPECT_EQ(store.acceptedConnections() - connections, 3u);
        }
    }
}

// A read that got no reply because the store let its connection go goes
// once more, on a new connection, and only once, and the caller hears only
// of the reply: where it died on a kept connection (one the store had let
// go) and where the connection was new. libcurl's own repeat of it, on the
// connection it opened for it, costs that connection alone. Where the second
// copy dies too the read fails, once, even with kept connections left in the
// pool, which may have gone as the first did.
TEST_F(HttpClientTest, AReadLostUnansweredGoesOnceMoreOnANewConnectionAndOnlyOnce) {
    const std::string key = "member_cart/cart_list";
    const std::string address = url("api/index.php?act=member_cart&op=cart_list");
    store.reply(key, {{"repCode", "00"}});
    const Sending sendings[] = {{"form", Sending::Method::Form, RequestKind::Read},
                                {"GET", Sending::Method::Get, RequestKind::Read}};
    const std::pair<const char*, Fault> losses[] = {{"close", Fault::closeUnanswered()},
                                                    {"reset", Fault::resetUnanswered()}};
    for (const Sending& sending : sendings) {
        for (const auto& [name, fault] : losses) {
            SCOPED_TRACE(std::string(sending.name) + " " + name);
            // Closed first, so the answered read opens a connection and leaves it kept for the
            // faulted one.
            store.closeConnections();
            store.clearLog();
            Outcome answered, recovered;
            sending.send(address, answered);  // leaves its connection kept
            ASSERT_TRUE(answered.await());
            store.fault(key, fault, 1);
            // Counted after the answered read, so only connections opened for the faulted read
            // count.
            std::size_t connections = store.acceptedConnections();
            sending.send(address, recovered);
            ASSERT_TRUE(recovered.await());
            EXPECT_EQ(recovered.calls, 1);
            EXPECT_TRUE(recovered.json) << (recovered.error ? recovered.error->description : "");
            auto sent = store.requestsFor(key);
            // Three arrivals: the answered read, the lost copy on the kept connection, and its
            // single resend.
            ASSERT_EQ(sent.size(), 3u);
            EXPECT_TRUE(sent[1].reusedConnection);
            EXPECT_FALSE(sent[2].reusedConnection);
            // One new connection, the resend's; the lost copy rode the kept one.
            EXPECT_EQ(store.acceptedConnections() - connections, 1u);

            // On a new connection.
            store.closeConnections();
            store.clearLog();
            // With no connection kept, the faulted read opens one and loses it, and its resend
            // opens another.
            store.fault(key, fault, 1);
            Outcome again;
            sending.send(address, again);
            ASSERT_TRUE(again.await());
            EXPECT_TRUE(again.json);
            sent = store.requestsFor(key);
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_FALSE(sent[0].reusedConnection);
            EXPECT_FALSE(sent[1].reusedConnection);

            // Three kept connections, and every copy dies.
            store.closeConnections();
            // Held replies keep three reads busy at once, so each opens its own connection, and
            // all three are kept after the release.
            store.fault(key, Fault::hold());
            Outcome held[3];
            for (Outcome& outcome : held) sending.send(address, outcome);
            // Five, because the log still holds the two arrivals of the previous part plus these
            // three.
            ASSERT_TRUE(store.awaitRequests(key, 5));
            store.release(key);
            for (Outcome& outcome : held) ASSERT_TRUE(outcome.await());
            store.clearLog();
            // Six losses outnumber the copies a read may send, so every copy dies and the read
            // must give up.
            store.fault(key, fault, 6);
            connections = store.acceptedConnections();
            Outcome lost;
            sending.send(address, lost);
            ASSERT_TRUE(lost.await());
            EXPECT_EQ(lost.calls, 1);
            ASSERT_TRUE(lost.error);
            EXPECT_EQ(lost.error->kind, HttpError::Kind::NoConnection);
            sent = store.requestsFor(key);
            // Only two arrivals: the first copy on a kept connection and one resend on a new one.
            // The other two kept connections are not tried.
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_TRUE(sent[0].reusedConnection);
            EXPECT_FALSE(sent[1].reusedConnection);
            EXPECT_EQ(store.acceptedConnections() - connections, 1u);
            // Drops the losses left unused, so the next round starts without them.
            store.clearFault(key);
        }
    }
}

// A store that closed a kept connection, right after its reply or while it
// waited, costs the next read nothing: it goes once, on a new connection.
TEST_F(HttpClientTest, AKeptConnectionTheStoreClosedCostsTheNextReadNothing) {
    const std::string key = "member_cart/cart_list";
    store.reply(key, {{"repCode", "00"}});
    // Three ways a kept connection goes away. The store closes it after its reply, or resets it
    // after its reply, or, in the last case, the test closes it while it is idle.
    const std::function<void()> closings[] = {
        [&] { store.fault(key, Fault::closeAfterReply(), 1); },
        [&] { store.fault(key, Fault::resetAfterReply(), 1); },
        [&] {},  // the store lets the idle connection go below
    };
    const Sending read{"read", Sending::Method::Form, RequestKind::Read};
    for (std::size_t i = 0; i < std::size(closings); ++i) {
        SCOPED_TRACE(i);
        // Each round starts with no kept connection, so first opens one that next could try to
        // reuse.
        store.closeConnections();
        store.clearLog();
        closings[i]();
        Outcome first, next;
        read.send(url("api/index.php?act=member_cart&op=cart_list"), first);
        ASSERT_TRUE(first.await());
        EXPECT_TRUE(first.json);
        if (i < 2) {
            // Waits until the store has hung up, so next is sent after the connection is gone
            // rather than racing it.
            ASSERT_TRUE(store.awaitHangUps(1));
        } else {
            store.closeConnections();
        }
        read.send(url("api/index.php?act=member_cart&op=cart_list"), next);
        ASSERT_TRUE(next.await());
        EXPECT_TRUE(next.json) << (next.error ? next.error->description : "");
        // Two arrivals: next went once, not as a lost copy followed by a resend.
        ASSERT_EQ(store.requestCount(key), 2u);
        // It went on a new connection, so the closed one was not tried first.
        EXPECT_FALSE(store.requestsFor(key)[1].reusedConnection);
    }
}

// Connections are kept: reads one after another share one. A promise opens
// one of its own and closes it after the reply, so the reads keep theirs.
TEST_F(HttpClientTest, ReadsShareKeptConnectionsAndEachPromiseOpensOne) {
    store.reply("member_favorites/favorites_list", {{"repCode", "00"}});
    store.reply("member_favorites/favorites_add", {{"repCode", "00"}});
    const std::size_t before = store.acceptedConnections();
    // Ten reads, one after another, each from a new client. They still draw on the same pool, so
    // at most two connections are opened.
    for (int i = 0; i < 10; ++i) {
        Outcome outcome;
        auto client = HttpClient::create();
        client->kind = RequestKind::Read;
        client->POST(url(kFavourites), {{"curpage", std::to_string(i + 1)}}, outcome.success(),
                     outcome.failure());
        ASSERT_TRUE(outcome.await());
        ASSERT_TRUE(outcome.json) << i;
    }
    EXPECT_EQ(store.requestCount("member_favorites/favorites_list"), 10u);
    EXPECT_LE(store.acceptedConnections() - before, 2u);

    store.clearLog();
    // Counted after the reads, so only the connections of the mixed rounds count.
    const std::size_t reads = store.acceptedConnections();
    const Sending promise{"promise", Sending::Method::Form, RequestKind::Promise};
    const Sending read{"read", Sending::Method::Form, RequestKind::Read};
    // Three rounds of a promise and then a read. Three new connections means one per promise,
    // while each read goes back to a kept one.
    for (int i = 0; i < 3; ++i) {
        Outcome added, listed;
        promise.send(url("api/index.php?act=member_favorites&op=favorites_add"), added);
        ASSERT_TRUE(added.await());
        EXPECT_TRUE(added.json) << i;
        read.send(url(kFavourites), listed);
        ASSERT_TRUE(listed.await());
        EXPECT_TRUE(listed.json) << i;
    }
    EXPECT_EQ(store.acceptedConnections() - reads, 3u);
    for (const auto& r : store.requestsFor("member_favorites/favorites_add")) EXPECT_FALSE(r.reusedConnection);
    // Every read here reused a connection, including the one right after each promise, so no
    // promise took or dropped the reads' connection.
    for (const auto& r : store.requestsFor("member_favorites/favorites_list")) EXPECT_TRUE(r.reusedConnection);
}

// A request the store sends elsewhere. A 303, or a POST's 301 or 302, leads
// to the answer's page: a GET without the fields, which may go to another
// server. A body goes along only within its server. A promise is carried by
// a redirect that keeps its method once at most, within its store, and
// reaches no address twice: else it fails as a lost connection does, having
// arrived once. The follow-up of a promise goes on a connection of its own.
TEST_F(HttpClientTest, ARedirectKeepsTheBodyAtItsStoreAndThePromiseToOneArrivalPerAddress) {
    // A second store: the other server a redirect may lead to.
    support::StoreServer elsewhere;
    const std::string order = "api/index.php?act=member_buy&op=buy_step2";
    const std::string moved = "api/index.php?act=member_buy&op=buy_step2_moved";
    const std::string paid = "api/index.php?act=member_buy&op=paid";
    const std::string page = "api/index.php?act=member_buy&op=page";
    const std::string page2 = "api/index.php?act=member_buy&op=page2";
    // The same store reached by the name localhost. The case "a read's 308 to another host name"
    // expects this to count as a different host from the one url() gives.
    const std::string other = "http://localhost:" + std::to_string(store.port()) + "/" + order;
    store.reply("member_buy/buy_step2_moved", {{"repCode", "00"}, {"at", "moved"}});
    store.reply("member_buy/paid", {{"repCode", "00"}, {"at", "paid"}});
    elsewhere.reply("member_buy/buy_step2", {{"repCode", "00"}, {"at", "elsewhere"}});
    elsewhere.reply("member_buy/paid", {{"repCode", "00"}, {"at", "elsewhere"}});
    // One request as the store saw it, compared whole by the defaulted ==.
    struct Arrival {
        std::string key;
        std::string method;
        bool fields;  // the request's own pay_sn came along
        bool operator==(const Arrival&) const = default;
    };
    struct Case {
        const char* name;
        RequestKind kind;
        bool get;  // a GET, else a form POST
        std::vector<std::pair<std::string, Fault>> redirects;  // key, redirect (each once)
        std::optional<std::string> reachedAt;                  // the reply's "at"; none: it fails
        std::vector<Arrival> arrivals;                         // at the store
        std::size_t elsewhereArrivals = 0;
    };
    // Shorthand for Fault::redirect; the status decides whether the method and body carry over.
    const auto redirect = [](int status, const std::string& location) { return Fault::redirect(status, location); };
    const auto promise = RequestKind::Promise;
    const auto read = RequestKind::Read;
    // For example, in "303 to the answer" the POST arrives with pay_sn and the 303 makes it a GET
    // of paid without fields, so "at" is paid. "307 to itself" fails, because following it would
    // deliver the promise to buy_step2 a second time, so only the first arrival is listed.
    const std::vector<Case> cases{
        {"303 to the answer", promise, false, {{"member_buy/buy_step2", redirect(303, "/" + paid)}}, "paid",
         {{"member_buy/buy_step2", "POST", true}, {"member_buy/paid", "GET", false}}},
        {"302 of a POST", promise, false, {{"member_buy/buy_step2", redirect(302, url(paid))}}, "paid",
         {{"member_buy/buy_step2", "POST", true}, {"member_buy/paid", "GET", false}}},
        {"303 of a GET", promise, true, {{"member_buy/buy_step2", redirect(303, url(paid))}}, "paid",
         {{"member_buy/buy_step2", "GET", true}, {"member_buy/paid", "GET", false}}},
        {"one 307 within the store", promise, false, {{"member_buy/buy_step2", redirect(307, "/" + moved)}}, "moved",
         {{"member_buy/buy_step2", "POST", true}, {"member_buy/buy_step2_moved", "POST", true}}},
        {"one 308 within the store", promise, false, {{"member_buy/buy_step2", redirect(308, url(moved))}}, "moved",
         {{"member_buy/buy_step2", "POST", true}, {"member_buy/buy_step2_moved", "POST", true}}},
        {"one 302 of a GET", promise, true, {{"member_buy/buy_step2", redirect(302, url(moved) + "&pay_sn=P1")}},
         "moved", {{"member_buy/buy_step2", "GET", true}, {"member_buy/buy_step2_moved", "GET", true}}},
        {"a GET's 302, then a 303", promise, true,
         {{"member_buy/buy_step2", redirect(302, url(moved) + "&pay_sn=P1")},
          {"member_buy/buy_step2_moved", redirect(303, url(paid))}},
         "paid",
         {{"member_buy/buy_step2", "GET", true},
          {"member_buy/buy_step2_moved", "GET", true},
          {"member_buy/paid", "GET", false}}},
        {"a 303, then two 307s", promise, false,
         {{"member_buy/buy_step2", redirect(303, url(page))},
          {"member_buy/page", redirect(307, url(page2))},
          {"member_buy/page2", redirect(307, url(paid))}},
         "paid",
         {{"member_buy/buy_step2", "POST", true},
          {"member_buy/page", "GET", false},
          {"member_buy/page2", "GET", false},
          {"member_buy/paid", "GET", false}}},
        {"a 303, then a 307 to another store", promise, false,
         {{"member_buy/buy_step2", redirect(303, url(page))},
          {"member_buy/page", redirect(307, elsewhere.baseURL() + paid)}},
         "elsewhere", {{"member_buy/buy_step2", "POST", true}, {"member_buy/page", "GET", false}}, 1},
        {"307 to itself", promise, false, {{"member_buy/buy_step2", redirect(307, url(order))}}, std::nullopt,
         {{"member_buy/buy_step2", "POST", true}}},
        {"302 of a GET to itself", promise, true,
         {{"member_buy/buy_step2", redirect(302, url(order) + "&pay_sn=P1")}}, std::nullopt,
         {{"member_buy/buy_step2", "GET", true}}},
        {"303 of a GET to itself", promise, true,
         {{"member_buy/buy_step2", redirect(303, url(order) + "&pay_sn=P1")}}, std::nullopt,
         {{"member_buy/buy_step2", "GET", true}}},
        {"307 back where it went", promise, false,
         {{"member_buy/buy_step2", redirect(307, url(moved))}, {"member_buy/buy_step2_moved", redirect(307, url(order))}},
         std::nullopt, {{"member_buy/buy_step2", "POST", true}, {"member_buy/buy_step2_moved", "POST", true}}},
        {"a second 307", promise, false,
         {{"member_buy/buy_step2", redirect(307, url(moved))}, {"member_buy/buy_step2_moved", redirect(307, url(paid))}},
         std::nullopt, {{"member_buy/buy_step2", "POST", true}, {"member_buy/buy_step2_moved", "POST", true}}},
        {"307 to another store", promise, false, {{"member_buy/buy_step2", redirect(307, elsewhere.baseURL() + order)}},
         std::nullopt, {{"member_buy/buy_step2", "POST", true}}},
        // A read's body (a sign-in's password, a member's id) stays with its store.
        {"a read's 307 to another store", read, false,
         {{"member_buy/buy_step2", redirect(307, elsewhere.baseURL() + order)}}, std::nullopt,
         {{"member_buy/buy_step2", "POST", true}}},
        {"a read's 308 to another host name", read, false, {{"member_buy/buy_step2", redirect(308, other)}},
         std::nullopt, {{"member_buy/buy_step2", "POST", true}}},
        {"a read's two 307s within the store", read, false,
         {{"member_buy/buy_step2", redirect(307, url(moved))}, {"member_buy/buy_step2_moved", redirect(307, url(paid))}},
         "paid",
         {{"member_buy/buy_step2", "POST", true},
          {"member_buy/buy_step2_moved", "POST", true},
          {"member_buy/paid", "POST", true}}},
        {"a read's 302 to another store's page", read, false,
         {{"member_buy/buy_step2", redirect(302, elsewhere.baseURL() + paid)}}, "elsewhere",
         {{"member_buy/buy_step2", "POST", true}}, 1},
        {"a GET read's 307 to another store", read, true,
         {{"member_buy/buy_step2", redirect(307, elsewhere.baseURL() + order)}}, "elsewhere",
         {{"member_buy/buy_step2", "GET", true}}, 1},
    };
    // Each case faults its redirects, sends to the order address, and compares the callback, the
    // store's arrivals in order and the count at the other store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.clearLog();
        elsewhere.clearLog();
        // Count 1 makes each redirect answer only its first arrival at that key.
        for (const auto& [key, fault] : c.redirects) store.fault(key, fault, 1);
        const Sending sending{c.name, c.get ? Sending::Method::Get : Sending::Method::Form, c.kind};
        Outcome outcome;
        sending.send(url(order), outcome);
        ASSERT_TRUE(outcome.await());
        EXPECT_EQ(outcome.calls, 1);
        if (c.reachedAt) {
            EXPECT_TRUE(outcome.json) << outcome.error->description;
            // value_or gives an empty Json when no reply came, so the expectation fails instead of
            // throwing.
            EXPECT_EQ(outcome.json.value_or(Json())["at"], *c.reachedAt);
        } else {
            EXPECT_TRUE(outcome.error);
            // Cancelled is used only as a placeholder when no error came, so the expectation fails
            // instead of throwing.
            EXPECT_EQ(outcome.error.value_or(HttpError{HttpError::Kind::Cancelled}).kind, HttpError::Kind::NoConnection);
        }
        std::vector<Arrival> arrivals;
        // has() tells whether the request's own pay_sn arrived with it.
        for (const auto& r : store.requests()) arrivals.push_back({r.key, r.method, r.has("pay_sn")});
        EXPECT_EQ(arrivals.size(), c.arrivals.size());
        // Compared whole and in order. The size check above points to the count when only that
        // differs.
        EXPECT_TRUE(arrivals == c.arrivals);
        EXPECT_EQ(elsewhere.requestCount(), c.elsewhereArrivals);
        // No request at the other store may carry pay_sn, whichever case led there.
        for (const auto& r : elsewhere.requests()) EXPECT_FALSE(r.has("pay_sn"));
        // Clears this case's redirects, so one the case did not reach cannot answer the next case.
        for (const auto& [key, fault] : c.redirects) store.clearFault(key);
    }
}

// The promise's follow-up goes on a connection of its own, as the promise
// did, though the pool keeps the reads' connections to the store.
TEST_F(HttpClientTest, APromisesFollowUpGoesOnAConnectionOfItsOwn) {
    // A read first leaves a kept connection to the store, which both the promise and its follow-up
    // must pass over.
    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    store.reply("member_buy/buy_step2_moved", {{"repCode", "00"}});
    const Sending read{"read", Sending::Method::Form, RequestKind::Read};
    Outcome listed;
    read.send(url("api/index.php?act=member_cart&op=cart_list"), listed);
    ASSERT_TRUE(listed.await());
    // A 307, answered once, keeps the method and body, so the follow-up reaches buy_step2_moved as
    // a POST.
    store.fault("member_buy/buy_step2", Fault::redirect(307, "/api/index.php?act=member_buy&op=buy_step2_moved"), 1);
    const std::size_t before = store.acceptedConnections();
    const Sending promise{"promise", Sending::Method::Form, RequestKind::Promise};
    Outcome ordered;
    promise.send(url("api/index.php?act=member_buy&op=buy_step2"), ordered);
    ASSERT_TRUE(ordered.await());
    EXPECT_TRUE(ordered.json);
    // Two new connections, one for the promise and one for its follow-up. Reusing the read's
    // connection or the promise's own would give fewer.
    EXPECT_EQ(store.acceptedConnections() - before, 2u);
    ASSERT_TRUE(store.lastRequest("member_buy/buy_step2_moved"));
    EXPECT_FALSE(store.lastRequest("member_buy/buy_step2_moved")->reusedConnection);
}

// A tap's redirects share its one time limit: three slow redirects, each
// well inside the limit, together outlast it, and the tap hears the time-out
// when the limit ends, not when the last one would have answered.
TEST_F(HttpClientTest, ARequestsRedirectsShareItsOneTimeLimit) {
    // Each redirect answers after 0.6 s and points back to the cart with again=1. With the 1.0 s
    // limit, the first answer comes at 0.6 s and the second would come at 1.2 s, past the limit.
    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    store.fault("member_cart/cart_list", Fault::redirect(307, "/" + kCart + "&again=1", 0.6), 3);
    auto client = HttpClient::create();
    client->kind = RequestKind::Read;
    client->timeout = 1.0;
    Outcome outcome;
    client->GET(url(kCart), {}, outcome.success(), outcome.failure());
    // The wait is far above the client's 1.0 s limit, so the failure can only come from the
    // client's own time-out.
    ASSERT_TRUE(outcome.await(10.0));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpError::Kind::TimedOut);
    // Fewer than four arrivals: the three redirects and the final answer were not all reached.
    EXPECT_LT(store.requestCount(), 4u);
}

// One request to `address`, sent as HttpClient sends it (RequestSending on
// the main loop) but trusting `certificate`, the test's own.
struct TrustedRequest {
    // Members are initialised in declaration order, so easy exists before the constructor body
    // configures it, and fields exists before its c_str reaches libcurl.
    CURL* easy = curl_easy_init();
    ReplyBody reply;
    // libcurl does not copy CURLOPT_POSTFIELDS, so the body lives here for as long as the
    // transfer.
    std::string fields = "cart_id=11";
    // Built in the constructor once the handle is configured, from easy, kind, method, address and
    // the 10 s limit.
    std::unique_ptr<RequestSending> sending;
    // Empty until the transfer ends; await watches it.
    std::optional<CURLcode> result;
    // Set from the completion callback.
    bool refused = false;  // a redirect it may not follow

    TrustedRequest(const standin::SelfSignedCertificate& certificate, RequestKind kind, bool post,
                   const std::string& address) {
        // 1u << 16 is 65536 bytes, ample for the short JSON replies of these stores.
        reply.limit = 1u << 16;
        configureTransfer(easy, address, 10.0, reply);
        // Replaces libcurl's CA bundle with the test's certificate file, so the self-signed stores
        // pass verification.
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificate.file().c_str());
        if (post) {
            // The size is given before the data, so libcurl does not measure the body with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(fields.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, fields.c_str());
        }
        sending = std::make_unique<RequestSending>(easy, kind, post ? "POST" : "GET", address, 10.0);
        sendRequest(RunLoop::main(), RunLoop::TransferKind::Request, *sending, reply,
                    [this](CURLcode code, bool refusedRedirect) {
                        refused = refusedRedirect;
                        result = code;
                    });
    }
    ~TrustedRequest() {
        // Takes the transfer out of the loop before its handle is freed; the other order would
        // leave the loop holding a freed handle.
        RunLoop::main().removeTransfer(easy);
        curl_easy_cleanup(easy);
    }
    // Not copyable: the callback captures this, and the handle belongs to this object alone.
    TrustedRequest(const TrustedRequest&) = delete;
    TrustedRequest& operator=(const TrustedRequest&) = delete;

    // Fifteen seconds, above the transfer's own 10 s limit.
    bool await() { return RunLoop::main().runUntil([this] { return result.has_value(); }, 15.0); }
};

// Nothing is followed from https to http, a read without a body neither.
TEST(HttpsStore, NothingIsFollowedFromHttpsToHttp) {
    support::TempHome home;
    const standin::SelfSignedCertificate certificate;
    // Serves HTTPS with the test certificate, while plain serves HTTP.
    support::StoreServer secure(certificate);
    support::StoreServer plain;
    plain.reply("member_cart/cart_list", {{"repCode", "00"}});
    secure.reply("member_cart/cart_list", {{"repCode", "00"}});
    const std::string list = "api/index.php?act=member_cart&op=cart_list";
    // Each redirect status, answered once, points a bodyless GET read from https to http. Each
    // must be refused, and plain must see no request.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        secure.fault("member_cart/cart_list", Fault::redirect(status, plain.baseURL() + list), 1);
        TrustedRequest read(certificate, RequestKind::Read, false, secure.baseURL() + list);
        ASSERT_TRUE(read.await());
        EXPECT_TRUE(read.refused);
    }
    EXPECT_EQ(plain.requestCount(), 0u);
    // Within https it goes.
    secure.fault("member_cart/cart_list", Fault::redirect(302, secure.baseURL() + list + "&again=1"), 1);
    // A 302 to the same https store with again=1 is followed, ends in CURLE_OK and is not marked
    // refused.
    TrustedRequest read(certificate, RequestKind::Read, false, secure.baseURL() + list);
    ASSERT_TRUE(read.await());
    EXPECT_FALSE(read.refused);
    EXPECT_EQ(read.result, CURLE_OK);
}

// A store that speaks HTTP/2 over TLS, trusted through its certificate.
class Http2StoreTest : public ::testing::Test {
  protected:
    using Misbehaviour = support::Http2PictureServer::Misbehaviour;

    // What one request came to: its result and the store's log of it.
    struct Sent {
        // The transfer's libcurl result.
        CURLcode code;
        // Every request the store logged for this op name, in arrival order; a resend shows as a
        // second entry.
        std::vector<support::Http2PictureServer::Request> arrivals;
    };

    using Request = TrustedRequest;

    // Matches the whole path with its query, since each request here is named by its op.
    std::vector<support::Http2PictureServer::Request> arrivalsOf(const std::string& name) const {
        std::vector<support::Http2PictureServer::Request> of;
        for (const auto& r : store.requests())
            if (r.path == "/api/index.php?act=t&op=" + name) of.push_back(r);
        return of;
    }
    Sent send(RequestKind kind, bool post, const std::string& name) {
        Request request(certificate, kind, post, store.baseURL() + "api/index.php?act=t&op=" + name);
        EXPECT_TRUE(request.await()) << name;
        // A request that never finished counts as CURLE_OPERATION_TIMEDOUT, so the callers' checks
        // fail on it instead of reading an empty result.
        return {request.result.value_or(CURLE_OPERATION_TIMEDOUT), arrivalsOf(name)};
    }

    support::TempHome home;
    // Declared before store, which is built from it, since members are built in declaration order.
    const standin::SelfSignedCertificate certificate;
    // Every request gets this JSON with application/json unless the store is told to misbehave.
    support::Http2PictureServer store{certificate, 0.0, R"({"repCode":"00"})", "application/json"};
};

// Over HTTP/2 as over HTTP/1.1: a read whose connection or stream the store
// let go without its reply goes once more, on a new connection, and only
// once; a promise goes on a connection of its own and never again.
TEST_F(Http2StoreTest, AReadLostWithItsConnectionGoesOnceMoreOnANewOneAndAPromiseNever) {
    // Four ways a stream or connection is lost unanswered. Each is tried with a GET and a POST
    // read, eight rounds in all.
    const std::pair<const char*, Misbehaviour> losses[] = {
        {"GOAWAY at its stream", Misbehaviour::GoAwayUnanswered},
        {"closed unanswered", Misbehaviour::CloseUnanswered},
        {"stream reset", Misbehaviour::ResetStream},
        {"stream refused", Misbehaviour::RefuseStream},
    };
    // Gives every request in the test its own op name, so arrivalsOf counts only that request's
    // copies.
    int n = 0;
    for (const auto& [loss, misbehaviour] : losses) {
        for (const bool post : {false, true}) {
            SCOPED_TRACE(std::string(loss) + (post ? " POST" : " GET"));
            // A read answered leaves its connection in the pool.
            const Sent warmUp = send(RequestKind::Read, false, std::to_string(++n));
            ASSERT_EQ(warmUp.code, CURLE_OK);
            ASSERT_EQ(warmUp.arrivals.size(), 1u);
            // The warm-up's connection, kept for the faulted read to pick up.
            const std::size_t kept = warmUp.arrivals[0].connection;

            // Once: only the read's first copy is lost.
            store.misbehave(misbehaviour);
            const Sent read = send(RequestKind::Read, post, std::to_string(++n));
            EXPECT_EQ(read.code, CURLE_OK);
            ASSERT_EQ(read.arrivals.size(), 2u);
            EXPECT_EQ(read.arrivals[0].method, post ? "POST" : "GET");
            EXPECT_EQ(read.arrivals[1].method, read.arrivals[0].method);
            // Connection numbers grow as the store accepts connections, so a number above kept
            // means the resend took a new one.
            EXPECT_GT(read.arrivals[1].connection, kept);
            EXPECT_NE(read.arrivals[1].connection, read.arrivals[0].connection);

            // Twice: both copies die, and the read fails after exactly two arrivals.
            store.misbehave(misbehaviour, 2);
            const Sent lostTwice = send(RequestKind::Read, post, std::to_string(++n));
            EXPECT_NE(lostTwice.code, CURLE_OK);
            EXPECT_EQ(lostTwice.arrivals.size(), 2u);

            // Counted just before the promise, so a connection number above it shows the promise
            // opened its own.
            const std::size_t before = store.acceptedConnections();
            store.misbehave(misbehaviour);
            const Sent promise = send(RequestKind::Promise, post, std::to_string(++n));
            EXPECT_NE(promise.code, CURLE_OK);
            // The promise arrived once and was not sent again after its loss.
            ASSERT_EQ(promise.arrivals.size(), 1u);
            EXPECT_GT(promise.arrivals[0].connection, before);
        }
    }
}

// A store that lets each connection go after one reply (a GOAWAY naming that
// stream): the reads that shared it were refused and each goes once more,
// and every one loads.
TEST_F(Http2StoreTest, ReadsRefusedByAGoAwayAfterEachReplyAllLoad) {
    // The reads share the connection a first one left in the pool.
    ASSERT_EQ(send(RequestKind::Read, false, "first").code, CURLE_OK);
    // From here the store sends a GOAWAY after each reply, so of the reads sharing a connection
    // only one is answered on it.
    store.goAwayAfterEveryReply(true);
    std::vector<std::unique_ptr<Request>> reads;
    // Six reads started together, GET for even i and POST for odd i, so they are all in flight on
    // the kept connection at once.
    for (int i = 0; i < 6; ++i)
        reads.push_back(std::make_unique<Request>(certificate, RequestKind::Read, i % 2 == 1,
                                                  store.baseURL() + "api/index.php?act=t&op=r" + std::to_string(i)));
    // Each must load despite the GOAWAY that cut the others off its connection.
    for (auto& read : reads) {
        ASSERT_TRUE(read->await());
        EXPECT_EQ(*read->result, CURLE_OK);
    }
    // None went more than twice: a refusal leads to one resend, not a loop.
    for (int i = 0; i < 6; ++i) EXPECT_LE(arrivalsOf("r" + std::to_string(i)).size(), 2u);
    // Each connection answered one: the six could not all stay on the first.
    EXPECT_GE(store.acceptedConnections(), 6u);
}

// Whatever the server speaks, a promise opens a connection of its own, and
// the reads keep theirs.
TEST_F(Http2StoreTest, APromiseNeverSharesAConnection) {
    // A GET read a, a POST promise b and a POST read c. a and c share one connection and b has its
    // own, two connections in all.
    ASSERT_EQ(send(RequestKind::Read, false, "a").code, CURLE_OK);
    ASSERT_EQ(send(RequestKind::Promise, true, "b").code, CURLE_OK);
    ASSERT_EQ(send(RequestKind::Read, true, "c").code, CURLE_OK);
    const std::size_t read = arrivalsOf("a")[0].connection;
    EXPECT_NE(arrivalsOf("b")[0].connection, read);
    EXPECT_EQ(arrivalsOf("c")[0].connection, read);
    EXPECT_EQ(store.acceptedConnections(), 2u);
}

TEST(Reachability, TheLoopbackIsReachableAnAddressWithoutAHostIsNot) {
    EXPECT_TRUE(Reachability::isReachable("http://127.0.0.1:9/"));
    EXPECT_TRUE(Reachability::isReachable("http://localhost/api/index.php"));
    // An empty string and text that is no address have no host, so both are unreachable.
    EXPECT_FALSE(Reachability::isReachable(""));
    EXPECT_FALSE(Reachability::isReachable("not an address"));
    // A name that cannot resolve is unreachable. A label longer than 63
    // characters is refused by the resolver itself, so no name server is asked.
    EXPECT_FALSE(Reachability::isReachable("http://" + std::string(64, 'a') + ".invalid/"));
}

TEST(Reachability, AnOverrideDecidesUntilItIsCleared) {
    // setOverride is a static call, so its state is shared by every caller. false overrides the
    // loopback, and true overrides an empty address.
    Reachability::setOverride(false);
    EXPECT_FALSE(Reachability::isReachable("http://127.0.0.1/"));
    Reachability::setOverride(true);
    EXPECT_TRUE(Reachability::isReachable(""));
    // Clearing matters beyond this test, since later calls would otherwise still be decided by the
    // override; afterwards the empty address is unreachable again.
    Reachability::setOverride(std::nullopt);
    EXPECT_FALSE(Reachability::isReachable(""));
}

}  // namespace
