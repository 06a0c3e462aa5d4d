#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Transfer.h"
#include "server/SelfSignedCertificate.h"
#include "support/Http2PictureServer.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

// How the main loop shares a host among the client's transfers: six
// connections, whatever the host speaks, of which pictures hold four; what
// finds none waits in order; a connection comes back when its transfer ends
// or is taken back, never by one that waited; a request that finds none in
// time fails unsent; on HTTP/2 transfers share connections as far as the
// server's stream limit allows.

using namespace platform;
using support::Fault;
using Json = HttpClient::Json;

namespace {

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A transfer handed to the loop directly, as the image loader and the web
// view hand theirs.
struct Raw {
    CURL* easy = curl_easy_init();
    ReplyBody body;
    std::optional<CURLcode> result;
    Raw() { body.limit = 1u << 16; }
    ~Raw() {
        RunLoop::main().removeTransfer(easy);
        curl_easy_cleanup(easy);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
};

// What came back to a store request's two callbacks.
struct Outcome {
    int calls = 0;
    std::optional<Json> json;
    std::optional<HttpError> error;
};

class AdmissionTest : public ::testing::Test {
  protected:
    ~AdmissionTest() override { loop().setRequestWaitLimit(RunLoop::kRequestWaitLimit); }

    static RunLoop& loop() { return RunLoop::main(); }

    // A transfer of `kind` to `path` of `server`, held there until released.
    Raw& hold(RunLoop::TransferKind kind, const std::string& path) { return hold(kind, path, store); }
    Raw& hold(RunLoop::TransferKind kind, const std::string& path, support::StoreServer& server) {
        server.fault(path, Fault::hold());
        return add(kind, server.baseURL() + path);
    }
    Raw& add(RunLoop::TransferKind kind, const std::string& address) {
        Raw& raw = *raws.emplace_back(std::make_unique<Raw>());
        configureTransfer(raw.easy, address, 10.0, raw.body);
        loop().addTransfer(raw.easy, kind, address, [&raw](CURLcode code) { raw.result = code; });
        return raw;
    }
    // A store request of operation `act`/`op` through the client.
    Outcome& request(const std::string& act, const std::string& op, support::StoreServer& server,
                     double timeout = 10.0) {
        Outcome& outcome = outcomes.emplace_back();
        auto client = HttpClient::create();
        client->timeout = timeout;
        client->POST(
            server.baseURL() + "api/index.php?act=" + act + "&op=" + op, {},
            [&outcome](const Json& reply) {
                ++outcome.calls;
                outcome.json = reply;
            },
            [&outcome](const HttpError& error) {
                ++outcome.calls;
                outcome.error = error;
            });
        return outcome;
    }
    Outcome& request(const std::string& act, const std::string& op) { return request(act, op, store); }
    bool answered(const Outcome& outcome, double wait = 5.0) {
        return loop().runUntil([&] { return outcome.calls > 0; }, wait);
    }
    static std::string picture(int n) { return "img/" + std::to_string(n) + ".png"; }

    support::TempHome home;
    support::StoreServer store;
    std::deque<Outcome> outcomes;
    std::vector<std::unique_ptr<Raw>> raws;
};

TEST_F(AdmissionTest, PicturesTakeFourPlacesOfTheirHostAndAStoreRequestGoesOutAtOnce) {
    for (int i = 1; i <= 6; ++i) hold(RunLoop::TransferKind::Picture, picture(i));
    ASSERT_TRUE(store.awaitRequests(4));
    EXPECT_EQ(loop().transfersWaiting(), 2u);

    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    const Outcome& cart = request("member_cart", "cart_list");
    ASSERT_TRUE(answered(cart));
    EXPECT_TRUE(cart.json);
    EXPECT_EQ(store.requestCount(), 5u);
    EXPECT_EQ(store.requestCount(picture(5)) + store.requestCount(picture(6)), 0u);
}

TEST_F(AdmissionTest, APictureThatEndsGivesItsPlaceToTheNextPicture) {
    for (int i = 1; i <= 5; ++i) hold(RunLoop::TransferKind::Picture, picture(i));
    ASSERT_TRUE(store.awaitRequests(4));
    EXPECT_EQ(store.requestCount(picture(5)), 0u);
    store.release(picture(1));
    ASSERT_TRUE(store.awaitRequests(picture(5), 1));
    EXPECT_EQ(raws[0]->result, CURLE_OK);
}

TEST_F(AdmissionTest, ATransferTakenBackWhileRunningGivesItsPlaceBack) {
    struct Case {
        RunLoop::TransferKind kind;
        int places;
    };
    for (const Case& c : {Case{RunLoop::TransferKind::Picture, 4}, Case{RunLoop::TransferKind::Request, 6}}) {
        SCOPED_TRACE(c.places);
        store.clearLog();
        raws.clear();
        for (int i = 1; i <= c.places + 1; ++i) hold(c.kind, picture(i));
        ASSERT_TRUE(store.awaitRequests(static_cast<std::size_t>(c.places)));
        EXPECT_EQ(loop().transfersWaiting(), 1u);
        loop().removeTransfer(raws.front()->easy);
        EXPECT_TRUE(store.awaitRequests(picture(c.places + 1), 1));
        EXPECT_FALSE(raws.front()->result);
        for (int i = 1; i <= c.places + 1; ++i) store.release(picture(i));
    }
}

TEST_F(AdmissionTest, AWaitingRequestGoesBeforeWaitingPicturesWhenARequestPlaceFrees) {
    for (int i = 1; i <= 6; ++i) hold(RunLoop::TransferKind::Picture, picture(i));
    ASSERT_TRUE(store.awaitRequests(4));
    store.fault("member_order/order_list", Fault::hold());
    request("member_order", "order_list");
    request("member_order", "order_list");
    ASSERT_TRUE(store.awaitRequests("member_order/order_list", 2));
    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    const Outcome& cart = request("member_cart", "cart_list");
    EXPECT_EQ(loop().transfersWaiting(), 3u);

    store.release("member_order/order_list");
    ASSERT_TRUE(answered(cart));
    EXPECT_TRUE(cart.json);
    EXPECT_EQ(loop().transfersWaiting(), 2u);  // the pictures still wait for a picture place
    EXPECT_EQ(store.requestCount(picture(5)) + store.requestCount(picture(6)), 0u);
}

// Pictures of other hosts that their hosts send on to the store are the
// store's pictures: four of its places at most, whatever host they were
// asked of, and a store request beside them goes out at once.
TEST_F(AdmissionTest, PicturesRedirectedIntoTheStoreHoldFourOfItsPlacesBesideAStoreRequest) {
    support::StoreServer hostA;
    support::StoreServer hostB;
    int arrived = 0;
    for (int i = 1; i <= 8; ++i) {
        support::StoreServer& host = i % 2 == 0 ? hostA : hostB;
        host.fault(picture(i), Fault::redirect(302, store.baseURL() + picture(i)));
        store.fault(picture(i), Fault::hold());
        ImageLoader::shared().loadImage(host.baseURL() + picture(i), [&arrived](const Image&) { ++arrived; });
    }
    ASSERT_TRUE(store.awaitRequests(4));
    loop().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(store.requestCount(), 4u);

    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    const Outcome& cart = request("member_cart", "cart_list");
    ASSERT_TRUE(answered(cart));
    EXPECT_TRUE(cart.json);
    for (int i = 1; i <= 8; ++i) store.release(picture(i));
    ASSERT_TRUE(loop().runUntil([&] { return arrived == 8; }, 20.0));
    EXPECT_EQ(store.requestCount(), 9u);
    EXPECT_LE(store.acceptedConnections(), static_cast<std::size_t>(RunLoop::kConnectionsPerHost));
    ImageLoader::shared().reset();
}

// A connection that frees lets exactly one waiting transfer go, however
// many wait: each one sent in a pass over the waiting holds its connection
// in the same pass.
TEST_F(AdmissionTest, OneConnectionFreedLetsExactlyOneWaitingTransferGo) {
    for (int i = 1; i <= 6; ++i) hold(RunLoop::TransferKind::Request, picture(i));
    ASSERT_TRUE(store.awaitRequests(6));
    for (int i = 7; i <= 9; ++i) hold(RunLoop::TransferKind::Request, picture(i));
    EXPECT_EQ(loop().transfersWaiting(), 3u);
    loop().removeTransfer(raws.front()->easy);
    ASSERT_TRUE(store.awaitRequests(7));
    loop().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(loop().transfersWaiting(), 2u);
    EXPECT_EQ(store.requestCount(), 7u);
    for (int i = 1; i <= 9; ++i) store.release(picture(i));
    EXPECT_TRUE(loop().settle(10.0));
}

// A transfer that waited and was taken back held no connection and frees
// none: the next picture waits as it did.
TEST_F(AdmissionTest, AWaitingTransferTakenBackNeverGoesOut) {
    for (int i = 1; i <= 5; ++i) hold(RunLoop::TransferKind::Picture, picture(i));
    ASSERT_TRUE(store.awaitRequests(4));
    loop().removeTransfer(raws.back()->easy);
    EXPECT_EQ(loop().transfersWaiting(), 0u);
    hold(RunLoop::TransferKind::Picture, picture(6));
    loop().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(loop().transfersWaiting(), 1u);
    EXPECT_EQ(store.requestCount(), 4u);
    for (int i = 1; i <= 6; ++i) store.release(picture(i));
    ASSERT_TRUE(loop().settle(10.0));
    EXPECT_EQ(store.requestCount(picture(5)), 0u);
    EXPECT_EQ(store.requestCount(picture(6)), 1u);
    EXPECT_FALSE(raws[4]->result);
}

// A request waiting for a place outlasts its own time-out, which counts from
// when it is sent.
TEST_F(AdmissionTest, ARequestsTimeOutCountsFromWhenItIsSent) {
    store.fault("member_order/order_list", Fault::hold());
    for (int i = 0; i < 6; ++i) request("member_order", "order_list");
    ASSERT_TRUE(store.awaitRequests(6));
    store.reply("member_cart/cart_list", {{"repCode", "00"}});
    const Outcome& late = request("member_cart", "cart_list", store, 0.5);
    EXPECT_FALSE(answered(late, 1.0));
    store.release("member_order/order_list");
    ASSERT_TRUE(answered(late));
    EXPECT_TRUE(late.json);
}

// Two stores on one address, told apart by their ports, each have the six
// places of their own.
TEST_F(AdmissionTest, EachPortOfAnAddressHasPlacesOfItsOwn) {
    support::StoreServer other;
    other.reply("member_cart/cart_list", {{"repCode", "00"}});
    store.fault("member_order/order_list", Fault::hold());
    for (int i = 0; i < 6; ++i) request("member_order", "order_list");
    ASSERT_TRUE(store.awaitRequests(6));
    const Outcome& cart = request("member_cart", "cart_list", other);
    ASSERT_TRUE(answered(cart));
    EXPECT_TRUE(cart.json);
}

// A request that finds no place in time fails with the network hint's
// time-out, never sent, however many wait; a picture waits on.
TEST_F(AdmissionTest, ARequestThatFindsNoPlaceWithinItsLimitFailsUnsent) {
    loop().setRequestWaitLimit(0.5);
    store.fault("member_order/order_list", Fault::hold());
    for (int i = 0; i < 6; ++i) request("member_order", "order_list");
    ASSERT_TRUE(store.awaitRequests(6));
    const double start = seconds();
    std::vector<Outcome*> late;
    for (int i = 0; i < 3; ++i) late.push_back(&request("member_cart", "cart_list"));
    Raw& waitingPicture = hold(RunLoop::TransferKind::Picture, picture(1));
    ASSERT_TRUE(loop().runUntil([&] { return late.back()->calls > 0; }, 10.0));
    EXPECT_GE(seconds() - start, 0.5);
    for (const Outcome* outcome : late) {
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind, HttpError::Kind::TimedOut);
    }
    EXPECT_EQ(loop().transfersWaiting(), 1u);

    store.release("member_order/order_list");
    store.release(picture(1));
    ASSERT_TRUE(loop().settle(10.0));
    EXPECT_EQ(waitingPicture.result, CURLE_OK);
    EXPECT_EQ(store.requestCount("member_cart/cart_list"), 0u);
    for (const Outcome* outcome : late) EXPECT_EQ(outcome->calls, 1);
}

// The loop wakes for a waiting request's limit, however long it would
// otherwise wait for the network: the tap is answered when the limit ends.
TEST_F(AdmissionTest, TheLoopWakesWhenAWaitingRequestsLimitEnds) {
    loop().setRequestWaitLimit(0.5);
    store.fault("member_order/order_list", Fault::hold());
    for (int i = 0; i < 6; ++i) request("member_order", "order_list", store, 120.0);
    ASSERT_TRUE(store.awaitRequests(6));
    const Outcome& late = request("member_cart", "cart_list");
    const double start = seconds();
    while (late.calls == 0 && seconds() - start < 60) loop().runOnce(60.0);
    EXPECT_LT(seconds() - start, 20.0);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->kind, HttpError::Kind::TimedOut);
    store.release("member_order/order_list");
    EXPECT_TRUE(loop().settle(10.0));
}

// An HTTP/1.1 store whose picture was redirected to an HTTP/2 host is still
// held to its four picture connections.
TEST_F(AdmissionTest, ARedirectToAnHttp2HostLeavesTheStoreItsOwnLimit) {
    const standin::SelfSignedCertificate certificate;
    support::Http2PictureServer host(certificate, 0.0, std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
    store.fault("img/moved.png", Fault::redirect(302, host.baseURL() + "img/moved.png"));
    Raw& moved = add(RunLoop::TransferKind::Picture, store.baseURL() + "img/moved.png");
    curl_easy_setopt(moved.easy, CURLOPT_CAINFO, certificate.file().c_str());
    ASSERT_TRUE(loop().runUntil([&] { return moved.result.has_value(); }, 10.0));
    ASSERT_EQ(moved.result, CURLE_OK);
    long version = 0;
    curl_easy_getinfo(moved.easy, CURLINFO_HTTP_VERSION, &version);
    ASSERT_EQ(version, static_cast<long>(CURL_HTTP_VERSION_2_0));

    store.clearLog();
    for (int i = 1; i <= 6; ++i) hold(RunLoop::TransferKind::Picture, picture(i));
    ASSERT_TRUE(store.awaitRequests(4));
    loop().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(store.requestCount(), 4u);
    EXPECT_EQ(loop().transfersWaiting(), 2u);
    for (int i = 1; i <= 6; ++i) store.release(picture(i));
    EXPECT_TRUE(loop().settle(10.0));
}

// libcurl does not keep a connection whose reply was cut off by taking the
// transfer back: the next request never reads the rest of that reply.
TEST_F(AdmissionTest, APictureTakenBackLeavesNoConnectionThatStillCarriesItsReply) {
    Raw& taken = hold(RunLoop::TransferKind::Picture, picture(1));
    ASSERT_TRUE(store.awaitRequests(1));
    loop().removeTransfer(taken.easy);
    EXPECT_EQ(loop().transfersInFlight(), 0u);
    store.reply("member_cart/cart_list", {{"repCode", "00"}, {"n", 1}});
    const Outcome& cart = request("member_cart", "cart_list");
    // A kept connection would carry the request to the store's held thread.
    loop().runUntil([&] { return cart.calls > 0; }, 0.3);
    store.release(picture(1));
    ASSERT_TRUE(answered(cart));
    ASSERT_TRUE(cart.json) << cart.error->description;
    EXPECT_EQ((*cart.json)["n"], 1);
    EXPECT_FALSE(store.lastRequest("member_cart/cart_list")->reusedConnection);
    ASSERT_TRUE(loop().settle(5.0));
    EXPECT_FALSE(taken.result);
}

// An HTTP/2 picture host carries every picture on one connection: none
// waits for one of the four picture places. 40 pictures of half a second
// each come in under 2 s, where four at a time would take five.
TEST(Http2Admission, FortyPicturesOfHalfASecondShareOneConnectionAndComeInUnderTwoSeconds) {
    support::TempHome home;
    const standin::SelfSignedCertificate certificate;
    support::Http2PictureServer host(certificate, 0.5, std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
    std::vector<std::unique_ptr<Raw>> pictures;
    const double start = seconds();
    for (int i = 0; i < 40; ++i) {
        Raw& raw = *pictures.emplace_back(std::make_unique<Raw>());
        const std::string address = host.baseURL() + "img/" + std::to_string(i) + ".png";
        configureTransfer(raw.easy, address, 10.0, raw.body);
        curl_easy_setopt(raw.easy, CURLOPT_CAINFO, certificate.file().c_str());
        RunLoop::main().addTransfer(raw.easy, RunLoop::TransferKind::Picture, address,
                                    [&raw](CURLcode code) { raw.result = code; });
    }
    ASSERT_TRUE(RunLoop::main().settle(10.0));
    const double took = seconds() - start;
    for (const auto& raw : pictures) {
        EXPECT_EQ(raw->result, CURLE_OK);
        long version = 0;
        curl_easy_getinfo(raw->easy, CURLINFO_HTTP_VERSION, &version);
        EXPECT_EQ(version, static_cast<long>(CURL_HTTP_VERSION_2_0));
    }
    EXPECT_EQ(host.requestCount(), 40u);
    EXPECT_EQ(host.acceptedConnections(), 1u);
    EXPECT_LT(took, 2.0);
}

// Pictures from an HTTP/2 host on the main loop, trusting the test certificate.
struct PictureBatch {
    std::vector<std::unique_ptr<Raw>> raws;

    Raw& add(const standin::SelfSignedCertificate& certificate, const std::string& address,
             RunLoop::TransferKind kind = RunLoop::TransferKind::Picture) {
        Raw& raw = *raws.emplace_back(std::make_unique<Raw>());
        configureTransfer(raw.easy, address, 10.0, raw.body);
        curl_easy_setopt(raw.easy, CURLOPT_CAINFO, certificate.file().c_str());
        RunLoop::main().addTransfer(raw.easy, kind, address, [&raw](CURLcode code) { raw.result = code; });
        return raw;
    }
    void addPictures(const standin::SelfSignedCertificate& certificate, const std::string& base, int count) {
        for (int i = 0; i < count; ++i) add(certificate, base + "img/" + std::to_string(raws.size()) + ".png");
    }
    // Whether every transfer ended well, over `version`.
    void expectAllLoaded(long version) const {
        for (const auto& raw : raws) {
            EXPECT_EQ(raw->result, CURLE_OK);
            long used = 0;
            curl_easy_getinfo(raw->easy, CURLINFO_HTTP_VERSION, &used);
            EXPECT_EQ(used, version);
        }
    }
};

// On a host first heard over HTTP/2, the connection's streams count as
// connections of their own until one has its reply's status: until then the
// server may yet refuse them, each to go again on a connection of its own.
// Four pictures go; the rest wait in the loop for that first reply.
TEST(Http2Admission, OnAFreshHostPicturesBeyondFourWaitForTheFirstReply) {
    support::TempHome home;
    const standin::SelfSignedCertificate certificate;
    support::Http2PictureServer host(certificate, 1.5, std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
    PictureBatch batch;
    batch.addPictures(certificate, host.baseURL(), 10);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return host.requestCount() >= 4; }, 10.0));
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(host.requestCount(), 4u);
    EXPECT_EQ(RunLoop::main().transfersWaiting(), 6u);
    ASSERT_TRUE(RunLoop::main().settle(30.0));
    batch.expectAllLoaded(CURL_HTTP_VERSION_2_0);
}

// A host whose connections carry few streams at once (the server's stream
// limit) gets no more connections for it: pictures keep four busy at most,
// a store request finds one at once beside them, and the host never has
// more than six open (libcurl may open one where an idle one stays, and
// closes the idle one at six).
TEST(Http2Admission, AStreamLimitOpensNoMoreThanTheHostsConnections) {
    support::TempHome home;
    const standin::SelfSignedCertificate certificate;
    for (const unsigned streams : {1u, 4u}) {
        SCOPED_TRACE(streams);
        support::Http2PictureServer host(certificate, 0.1, std::string("\x89PNG\r\n\x1a\n", 8) + "picture",
                                         "image/png", streams);
        PictureBatch batch;
        batch.addPictures(certificate, host.baseURL(), 24);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return host.requestCount() >= 1; }, 10.0));
        const std::size_t waiting = RunLoop::main().transfersWaiting();
        EXPECT_GT(waiting, 0u);
        batch.add(certificate, host.baseURL() + "api/index.php?act=member_cart&op=cart_list",
                  RunLoop::TransferKind::Request);
        EXPECT_EQ(RunLoop::main().transfersWaiting(), waiting);
        ASSERT_TRUE(RunLoop::main().settle(30.0));
        batch.expectAllLoaded(CURL_HTTP_VERSION_2_0);
        EXPECT_EQ(host.requestCount(), 25u);
        EXPECT_LE(host.peakConnections(), static_cast<std::size_t>(RunLoop::kConnectionsPerHost));
        EXPECT_LE(host.peakBusyConnections(), static_cast<std::size_t>(RunLoop::kPictureConnectionsPerHost + 1));
    }
}

// A host heard over HTTP/2 that comes back speaking HTTP/1.1 only (after a
// restart or a GOAWAY) is held to four picture connections like any other.
TEST(Http2Admission, AHostBackOnHttp11IsHeldToItsPictureConnections) {
    support::TempHome home;
    const standin::SelfSignedCertificate certificate;
    support::Http2PictureServer host(certificate, 0.1, std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
    PictureBatch first;
    first.addPictures(certificate, host.baseURL(), 1);
    ASSERT_TRUE(RunLoop::main().settle(10.0));
    first.expectAllLoaded(CURL_HTTP_VERSION_2_0);

    host.speakOnlyHttp11();
    PictureBatch then;
    then.addPictures(certificate, host.baseURL(), 16);
    ASSERT_TRUE(RunLoop::main().settle(30.0));
    then.expectAllLoaded(CURL_HTTP_VERSION_1_1);
    EXPECT_LE(host.peakBusyConnections(), static_cast<std::size_t>(RunLoop::kPictureConnectionsPerHost));
    EXPECT_LE(host.peakConnections(), static_cast<std::size_t>(RunLoop::kConnectionsPerHost));
}

}  // namespace
