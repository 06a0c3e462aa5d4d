// A store request's round trip over the loopback: the shop's HTTP client
// driven by the main loop, beside bare libcurl doing the same exchange (the
// client's own cost is the difference; it must stay small next to the wire),
// and the same exchange with an https store, over kept connections as the
// client makes it and over a new connection for every request as it did
// before (the handshakes' cost is the difference).

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Params.h"
#include "platform/net/Transfer.h"
#include "server/KeptConnections.h"
#include "server/SelfSignedCertificate.h"

namespace {

const char* const kReply = R"({"repCode":"00","repMsg":"","listData":[{"goods_id":"1"}]})";
const char* const kOperation = "api/index.php?act=member_favorites&op=favorites_list";

// A store that answers every operation at once with the same small envelope,
// keeping connections as the sample store does, and counting those it accepted.
class MinimalStore {
  public:
    explicit MinimalStore(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        server_->set_tcp_nodelay(true);
        standin::serveKeptConnections(*server_, 8, [this] { ++accepted_; });
        server_->Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kReply, "application/json");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port for the benchmark store");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MinimalStore() {
        server_->stop();
        standin::shutDownConnections(port_);
        thread_.join();
    }
    std::string url() const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/" + kOperation;
    }
    std::size_t accepted() const { return accepted_; }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<std::size_t> accepted_{0};
};

MinimalStore& store() {
    static MinimalStore instance(std::make_unique<httplib::Server>(), "http");
    return instance;
}

// The https store's certificate, made for this run and removed at exit.
const standin::SelfSignedCertificate& certificate() {
    static standin::SelfSignedCertificate instance;
    return instance;
}

MinimalStore& tlsStore() {
    static MinimalStore instance(
        std::make_unique<httplib::SSLServer>(certificate().file().c_str(), certificate().key().c_str()),
        "https");
    return instance;
}

const platform::Params& fields() {
    static const platform::Params params{
        {"userid", "1024"}, {"store_id", "5"}, {"curpage", "1"}, {"goods_name", "婴儿奶粉"}};
    return params;
}

// The new connections the store accepted per request over the benchmark's
// iterations (a kept one carries a thousand requests before the store closes it).
void countConnections(benchmark::State& state, const MinimalStore& store, std::size_t before) {
    state.counters["connections_per_request"] = benchmark::Counter(
        static_cast<double>(store.accepted() - before), benchmark::Counter::kAvgIterations);
}

// A read, as the store's lists are, over the kept connections; kind:promise
// the same request as a promise, on a connection opened for each.
void BM_HttpClientPost(benchmark::State& state, platform::RequestKind kind) {
    const std::string url = store().url();
    const std::size_t before = store().accepted();
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        auto client = platform::HttpClient::create();
        client->kind = kind;
        client->POST(
            url, fields(),
            [&](const platform::HttpClient::Json& json) {
                ok = json.contains("repCode");
                done = true;
            },
            [&](const platform::HttpError&) { done = true; });
        loop.runUntil([&] { return done; }, 5.0);
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
    countConnections(state, store(), before);
}
BENCHMARK_CAPTURE(BM_HttpClientPost, read, platform::RequestKind::Read)->UseRealTime();
BENCHMARK_CAPTURE(BM_HttpClientPost, promise, platform::RequestKind::Promise)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same exchange with nothing around it: a fresh easy handle per request
// and one pool of connections for all of them, as the client has it.
void BM_BareCurlPost(benchmark::State& state) {
    const std::string url = store().url();
    const std::string body = fields().encoded();
    const std::size_t before = store().accepted();
    CURLSH* pool = curl_share_init();
    curl_share_setopt(pool, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    for (auto _ : state) {
        std::string reply;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_SHARE, pool);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
        const CURLcode code = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (code != CURLE_OK || reply.empty()) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    curl_share_cleanup(pool);
    countConnections(state, store(), before);
}
BENCHMARK(BM_BareCurlPost)->UseRealTime();

// The https exchange through the client's own transfer settings and a loop
// of its own (so its pool starts empty), the store's certificate trusted.
// kept:1 is the client as it is; kept:0 opens a new connection for every
// request and closes it after, as the client did before it kept them.
void BM_HttpsPost(benchmark::State& state) {
    const bool kept = state.range(0) == 1;
    MinimalStore& https = tlsStore();
    const std::string url = https.url();
    const std::string body = fields().encoded();
    const std::string authority = certificate().file();
    const std::size_t before = https.accepted();
    platform::RunLoop loop;
    for (auto _ : state) {
        platform::ReplyBody reply;
        reply.limit = 1u << 20;
        CURL* easy = curl_easy_init();
        platform::configureTransfer(easy, url, 5.0, reply);
        curl_easy_setopt(easy, CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        if (!kept) {
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        bool done = false;
        CURLcode code = CURLE_OK;
        loop.addTransfer(easy, platform::RunLoop::TransferKind::Request, url, [&](CURLcode result) {
            code = result;
            done = true;
        });
        loop.runUntil([&] { return done; }, 5.0);
        if (!done) loop.removeTransfer(easy);
        curl_easy_cleanup(easy);
        if (!done || code != CURLE_OK || reply.bytes.empty()) {
            state.SkipWithError(done ? curl_easy_strerror(code) : "request timed out");
            break;
        }
    }
    countConnections(state, https, before);
}
BENCHMARK(BM_HttpsPost)->ArgName("kept")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
